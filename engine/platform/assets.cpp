/*
 * Loads JSON assets by type. LoadAll gathers the files afresh on each call, then passes them and
 * the assets given to Add through one filter that also applies the overrides, so SetOverrides
 * affects only later loads.
 */
#include "engine/platform/assets.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace engine {

AssetStore::AssetStore(std::filesystem::path resources, Logger* log)
    : folder_(std::move(resources)), log_(log) {}

std::vector<nlohmann::json> AssetStore::LoadAll(std::string_view type) const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overloads keep file system failures from throwing; a missing folder just leaves
  // the in-memory assets.
  if (std::filesystem::is_directory(folder_, ec)) {
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
  }
  // Directory iteration order is unspecified, so sorting keeps the result the same between runs
  // and machines.
  std::sort(files.begin(), files.end());
  std::vector<nlohmann::json> out;
  auto take = [&](const nlohmann::json& asset) {
    if (!asset.is_object() || asset.value("$type", std::string()) != type) return;
    nlohmann::json copy = asset;
    auto o = overrides_.find(std::string(type));
    // A merge patch replaces only the keys it names and removes those set to null: {"speed": 5}
    // leaves the other fields alone.
    if (o != overrides_.end()) copy.merge_patch(*o);
    out.push_back(std::move(copy));
  };
  for (auto& f : files) {
    std::ifstream in(f);
    nlohmann::json j = ParseJson(in);
    if (j.is_discarded()) {
      if (log_) log_->Error("Asset file '" + f.string() + "' is not valid JSON; skipped.");
      continue;
    }
    take(j);
  }
  for (auto& a : extra_) take(a);
  return out;
}

void AssetStore::Add(nlohmann::json asset) {
  extra_.push_back(std::move(asset));
}

void AssetStore::SetOverrides(nlohmann::json overrides) {
  overrides_ = overrides.is_object() ? std::move(overrides) : nlohmann::json::object();
}

}  // namespace engine
