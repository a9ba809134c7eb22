/*
 * Turns JSON asset files into AdConfiguration objects with their clips opened. Both loaders go
 * through ReadAsset for a size-limited parse, check the "$type" value, and let FromJson build the
 * result. Failures are logged and give an empty result instead of an exception from these checks,
 * so callers must expect nullptr or a shorter list.
 */
#include "sdk/monetisation/ad_configuration.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/media/file_io.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace TessalySDKSlim {
namespace fs = std::filesystem;

namespace {
// Asset files are small; anything larger is not one of ours.
constexpr std::size_t k_MaxAssetBytes = 64 * 1024;

// A missing key and a value of another type both give an empty string: an IOSAppID written as the
// number 1612345678 instead of a quoted string is read as empty.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only a JSON true counts; 1 or "true" gives false.
bool Flag(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::optional<nlohmann::json> ReadAsset(const fs::path& file, engine::Logger& log) {
  engine::FileReadResult read = engine::ReadFileLimited(file, k_MaxAssetBytes);
  if (!read.ok()) {
    log.Error("AdConfiguration: " + read.message);
    return std::nullopt;
  }
  nlohmann::json j = engine::ParseJson(read.data);
  if (j.is_discarded() || !j.is_object()) {
    log.Error("AdConfiguration: " + file.string() + " is not a JSON object");
    return std::nullopt;
  }
  return j;
}

std::shared_ptr<const AdConfiguration> FromJson(const nlohmann::json& j, const fs::path& file,
                                                engine::Logger& log) {
  auto ad = std::make_shared<AdConfiguration>();
  ad->name = file.stem().string();
  ad->IOS = Flag(j, "IOS");
  ad->IOSAppID = Text(j, "IOSAppID");
  ad->Android = Flag(j, "Android");
  ad->AndroidAppID = Text(j, "AndroidAppID");
  const fs::path clip(Text(j, "PromoClip"));
  // The check compares whole path components, so "clips/a.mp4" and "a..b.mp4" pass, while
  // "../a.mp4", an absolute path or an absent PromoClip is refused.
  bool inside = !clip.empty() && clip.is_relative() &&
                std::none_of(clip.begin(), clip.end(), [](const fs::path& p) { return p == ".."; });
  if (!inside) {
    log.Error("AdConfiguration: " + file.string() +
              ": PromoClip must name a clip file in the asset's folder");
    return nullptr;
  }
  auto video = engine::VideoClip::FromMp4(file.parent_path() / clip, ad->name);
  if (!video) {
    log.Error("AdConfiguration: " + file.string() + ": cannot read the clip " + clip.string());
    return nullptr;
  }
  ad->PromoClip = std::make_shared<const engine::VideoClip>(std::move(*video));
  return ad;
}
}  // namespace

std::shared_ptr<const AdConfiguration> LoadAdConfiguration(const fs::path& file,
                                                           engine::Logger& log) {
  auto j = ReadAsset(file, log);
  if (!j) return nullptr;
  // A file without "$type" reads as an empty string here and is refused like one of another type.
  if (Text(*j, "$type") != AdConfiguration::k_AssetType) {
    log.Error("AdConfiguration: " + file.string() + " is not an AdConfiguration asset");
    return nullptr;
  }
  return FromJson(*j, file, log);
}

std::vector<std::shared_ptr<const AdConfiguration>> LoadAdConfigurations(const fs::path& folder,
                                                                         engine::Logger& log) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code argument, a folder that cannot be opened gives an empty iteration instead
  // of throwing, and the result is an empty list.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      files.push_back(entry.path());
  if (ec) log.Error("AdConfiguration: cannot read the folder " + folder.string());
  // Directory iteration has no specified order; sorting makes the list the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<const AdConfiguration>> out;
  for (const auto& file : files) {
    auto j = ReadAsset(file, log);
    // Unreadable or malformed files were already logged by ReadAsset; a valid object of another
    // type passes without a line.
    if (!j || Text(*j, "$type") != AdConfiguration::k_AssetType) continue;
    // A bad clip drops only its own entry; the remaining files still load.
    if (auto ad = FromJson(*j, file, log)) out.push_back(std::move(ad));
  }
  return out;
}

}  // namespace TessalySDKSlim
