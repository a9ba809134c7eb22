/*
 * Works out where the application keeps its data and gives the device a stable identifier, read
 * back from a file or created on first use.
 */
#include "engine/platform/app_info.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/platform/safe_file.h"

namespace engine {

std::filesystem::path AppInfo::DefaultPersistentDataPath(const std::string& product) {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / product;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / product;
  return std::filesystem::path(product + "-data");
}

std::string DeviceUniqueIdentifier(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "device_id";
  {
    std::ifstream in(file);
    std::string id;
    // Reading with >> stops at the newline written below. Any other length, as from a cut-off
    // file, leads to a new identifier.
    if (in >> id && id.size() == 32) return id;
  }
  // First launch (or an unreadable file): a new random identifier, written atomically.
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  // Each digit carries 4 random bits, so 32 digits make 128.
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string text = id + "\n";
  ReplaceFileAtomically(file,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return id;
}

}  // namespace engine
