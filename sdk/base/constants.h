#pragma once
// Fixed texts shared across the SDK, and the game's own place for constants.

namespace TessalySDKSlim {

class Constants {
 public:
  /// Where the Android manifest lives in the project (manifest tooling).
  static constexpr const char* k_AndroidManifestPath = "Assets/Plugins/Android/AndroidManifest.xml";
  /// The default label of analytics events.
  static constexpr const char* k_None = "None";
};

/// Reserved for the game's constants.
class GameConstants {};

}  // namespace TessalySDKSlim
