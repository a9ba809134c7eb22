#include "engine/platform/app_info.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/safe_file.h"

namespace engine {

namespace {

std::string NewDeviceId() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  return id;
}

// For a folder where no id can be stored: an id made from the machine's own identifier and the
// folder, so it is still the same at every launch; a random one where the machine has none.
// Hashed, so the machine's identifier itself is never sent anywhere.
std::string FallbackDeviceId(const std::filesystem::path& folder) {
  std::string error;
  std::optional<std::string> machine = ReadRegularFile("/etc/machine-id", 256, error);
  if (!machine) machine = ReadRegularFile("/var/lib/dbus/machine-id", 256, error);
  if (!machine || machine->size() < 16) return NewDeviceId();
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
  const std::string text = "device-id:" + *machine + ":" + (ec ? folder : real).string();
  static const char* hex = "0123456789abcdef";
  std::string id;
  // Two FNV-1a hashes with different starting points make the 128 bits.
  for (std::uint64_t h : {14695981039346656037ull, 1099511628211ull * 7919}) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    for (int shift = 60; shift >= 0; shift -= 4) id += hex[(h >> shift) & 15];
  }
  return id;
}

}  // namespace

std::filesystem::path AppInfo::DefaultPersistentDataPath(const std::string& product) {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / product;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / product;
  return std::filesystem::path(product + "-data");
}

std::filesystem::path AppInfo::DefaultContentPath() {
#ifdef __EMSCRIPTEN__
  return "/content";
#else
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path() / "content";
  return "content";
#endif
}

std::string DeviceUniqueIdentifier(const std::filesystem::path& folder, Logger* log) {
  const std::filesystem::path file = folder / "device_id";
  std::string error;
  if (auto text = ReadRegularFile(file, 4096, error)) {
    std::string id = text->substr(0, text->find_first_of(" \t\r\n"));
    if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
  } else if (!error.empty() && EntryAt(file) != EntryKind::Missing &&
             EntryAt(file) != EntryKind::File) {
    // Not a file: set aside, so the id made now is kept and stays the same from now on.
    const std::string what = DescribeEntry(file);
    std::string why;
    const std::filesystem::path aside = MoveAside(file, why);
    if (log)
      log->Error(aside.empty() ? "Device id: " + file.string() + " is " + what +
                                     " and cannot be moved aside (" + why +
                                     "); using an id made from this machine and folder"
                               : "Device id: " + file.string() + " was " + what +
                                     ", not a file; moved aside to " + aside.string() +
                                     " and keeping a new id");
    if (aside.empty()) return FallbackDeviceId(folder);
  }
  // First launch (or a damaged file): a new random identifier, written atomically.
  const std::string id = NewDeviceId();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string text = id + "\n";
  const std::string failed = ReplaceFileAtomically(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (failed.empty()) return id;
  if (log)
    log->Error("Device id: cannot store it (" + failed +
               "); using an id made from this machine and folder");
  return FallbackDeviceId(folder);
}

}  // namespace engine
