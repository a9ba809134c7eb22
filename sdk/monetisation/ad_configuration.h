#pragma once
// A promoted game of the cross-promotion window: its store ids and its promotion clip. The
// assets are JSON files (`"$type": "AdConfiguration"`) beside their clips:
//
//   {"$type": "AdConfiguration", "IOS": true, "IOSAppID": "1612345678", "Android": true,
//    "AndroidAppID": "com.tessaly.taptaptower", "PromoClip": "tap_tap_tower.mp4"}
//
// PromoClip names an MP4 file in the asset's own folder (a relative path that stays inside it).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/video_clip.h"

namespace engine {
class Logger;
}

namespace TessalySDKSlim {

struct AdConfiguration {
  static constexpr const char* k_AssetType = "AdConfiguration";

  /// The asset's name (its file name without extension).
  std::string name;
  /// Not consulted: which stores the game is on.
  bool IOS = false;
  /// The App Store id.
  std::string IOSAppID;
  bool Android = false;
  /// The Google Play package id.
  std::string AndroidAppID;
  std::shared_ptr<const engine::VideoClip> PromoClip;
};

/// Reads one asset; nullptr with an error line when the file is not an AdConfiguration or its
/// clip cannot be read.
std::shared_ptr<const AdConfiguration> LoadAdConfiguration(const std::filesystem::path& file,
                                                           engine::Logger& log);
/// Every AdConfiguration in `folder` (its *.json files of that type, in name order); files of
/// other types are skipped silently.
std::vector<std::shared_ptr<const AdConfiguration>> LoadAdConfigurations(
    const std::filesystem::path& folder, engine::Logger& log);

}  // namespace TessalySDKSlim
