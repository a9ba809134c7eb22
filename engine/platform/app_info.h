#pragma once
// What the application knows about itself and its device.
#include <filesystem>
#include <string>

namespace engine {

struct AppInfo {
  /// The device's persistent data folder (preference store, downloads, service logs).
  std::filesystem::path persistentDataPath;
  /// The shipped content folder (scenes' data, resources, media).
  std::filesystem::path dataPath;
  /// Where data assets are loaded by type from; normally dataPath / "resources".
  std::filesystem::path resourcesPath;
  bool isEditor = false;  // the "running in the editor" switch
  bool isPlaying = true;
  /// The game's name (analytics, the default data folder) and its store identifier; the
  /// game sets both through WorldOptions.
  std::string productName = "Untitled Game";
  std::string identifier = "com.example.untitledgame";
  std::string version = "0.1.0";
  std::string platform = "Linux";

  /// $XDG_DATA_HOME/<product>, else ~/.local/share/<product>, else ./<product>-data.
  static std::filesystem::path DefaultPersistentDataPath(const std::string& product);
  /// The folder "content" beside the running program (where a game ships its content; the
  /// build links it there), "/content" in the browser's bundle, else "content" here.
  static std::filesystem::path DefaultContentPath();
};

class Logger;

/// The device's unique identifier: generated once (128 random bits, hex), stored in
/// `folder`/device_id and the same on every later launch. Something other than a file there (a
/// folder, a link, a FIFO) is never read: it is moved aside so the new id is kept, and `log`
/// (when given) says so in one line, as it does when the id cannot be stored (a read-only
/// folder): then the id is made from the machine's identifier and the folder, the same at
/// every launch (random where the machine has none).
std::string DeviceUniqueIdentifier(const std::filesystem::path& folder, Logger* log = nullptr);

}  // namespace engine
