#pragma once
// Configuration data assets with one instance per world, loaded lazily from the resources
// folder: every JSON file there whose "$type" is T's asset type. The first one found is read
// over a default-constructed T (fields it lacks keep their defaults) and kept for the whole
// run. While none exists every access tries again; the missing asset is reported once per
// world, at the first access, so a game without it (its managers ask for it at every start-up
// step) gets one line instead of one per access.
//
// T provides `static constexpr const char* k_FullName` (for the error lines),
// `static constexpr const char* k_AssetType` (the "$type" value) and a from_json found by ADL.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "sdk/base/asset_fields.h"
#include "sdk/base/exception_log.h"

namespace TessalySDKSlim {

template <class T>
class SingletonAsset {
 public:
  virtual ~SingletonAsset() = default;

  /// The asset, loaded on first use; nullptr while the resources hold none (with an error line
  /// at the first such access of the world).
  static T* Instance();

 private:
  static inline engine::WorldLocal<std::unique_ptr<T>> _instance;
  static inline engine::WorldLocal<bool> s_ReportedMissing;
};

template <class T>
T* SingletonAsset<T>::Instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  std::unique_ptr<T>& slot = *_instance;
  if (slot) return slot.get();

  const std::string fullName(T::k_FullName);
  std::vector<nlohmann::json> found = world->assets().LoadAll(T::k_AssetType);
  if (!found.empty()) {
    auto asset = std::make_unique<T>();
    try {
      AssetFields::PathScope scope{std::string(T::k_AssetType)};
      from_json(found.front(), *asset);
    } catch (const std::exception& e) {
      // The field readers do not throw; this only guards against a broken reader.
      LogException("SingletonAsset", "Instance", e);
    }
    slot = std::move(asset);
  }
  if (found.size() > 1) {
    world->log().Error("You have more than 1 object of type - " + fullName + ". Choosing first.");
  } else if (found.empty() && !*s_ReportedMissing) {
    *s_ReportedMissing = true;
    world->log().Error("Something is wrong. Can't find the object - " + fullName +
                       ". Make sure it's on the Resources folder.");
  }
  return slot.get();
}

}  // namespace TessalySDKSlim
