#pragma once
// Data assets loaded by type from the resources folder. An asset is a JSON file whose object
// carries "$type": the asset's type name. Overrides (the --config file) are merge patches keyed
// by type name, applied to every asset of that type as it is loaded.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Logger;

class AssetStore {
 public:
  AssetStore(std::filesystem::path resources, Logger* log);

  /// Every asset of `type`, in path order, with the overrides applied. Files that are not
  /// readable JSON are skipped with an error line.
  std::vector<nlohmann::json> LoadAll(std::string_view type) const;
  /// Adds an in-memory asset (tests, generated content); it comes after the files.
  void Add(nlohmann::json asset);
  /// Sets the overrides: an object {"TypeName": {merge patch}, ...}.
  void SetOverrides(nlohmann::json overrides);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  Logger* log_;
  std::vector<nlohmann::json> extra_;
  nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace engine
