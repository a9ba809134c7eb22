/*
 * Reads files under a size limit, replaces files whole, and converts between paths and file
 * addresses. Failures it detects come back as values: an error code with a message from the read,
 * a reason string from the write, nullopt from the address parser. The two address functions are a
 * pair: PathToFileUrl escapes what FileUrlToPath decodes, so a change to one must be matched in
 * the other.
 */
#include "engine/media/file_io.h"

#include <fstream>
#include <system_error>

#include "engine/platform/safe_file.h"
#include "engine/platform/persistent_sync.h"

namespace engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

FileReadResult ReadFailure(FileReadError e, std::string message) {
  FileReadResult r;
  r.error = e;
  r.message = std::move(message);
  return r;
}

}  // namespace

FileReadResult ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(path, ec);
  // A failed status query, such as one inside a folder that may not be searched, is also reported
  // as NotFound.
  if (ec || !fs::exists(status))
    return ReadFailure(FileReadError::NotFound, "file not found: " + path.string());
  if (!fs::is_regular_file(status))
    return ReadFailure(FileReadError::NotAFile, "not a regular file: " + path.string());
  auto size = fs::file_size(path, ec);
  // Only an early exit: when the size cannot be had, reading goes on and the loop below enforces
  // the limit.
  if (!ec && size > maxBytes)
    return ReadFailure(FileReadError::TooLarge,
                       "file larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadFailure(FileReadError::ReadFailed, "cannot open file: " + path.string());
  // The size on disk may change while we read, so the limit is enforced on what is read,
  // never more than one byte past it.
  FileReadResult r;
  constexpr std::size_t kChunk = 64 * 1024;
  char buffer[kChunk];
  for (;;) {
    // The subtraction cannot wrap, because data longer than maxBytes returns within the same pass.
    // Asking for one byte beyond the room tells a file of exactly maxBytes from a larger one: with
    // a limit of 10, want is 11, so 10 bytes end the loop as a short read while 11 fail.
    std::size_t room = maxBytes - r.data.size();
    std::size_t want = room < kChunk ? room + 1 : kChunk;
    in.read(buffer, static_cast<std::streamsize>(want));
    auto got = static_cast<std::size_t>(in.gcount());
    r.data.append(buffer, got);
    if (r.data.size() > maxBytes)
      return ReadFailure(FileReadError::TooLarge, "file larger than " + std::to_string(maxBytes) +
                                                      " bytes: " + path.string());
    // A short read means end of file or an error; the stream's bad bit tells them apart, hence the
    // check after the loop.
    if (got < want) break;
  }
  if (in.bad()) return ReadFailure(FileReadError::ReadFailed, "cannot read file: " + path.string());
  return r;
}

std::string WriteFileReplacing(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create folder " + path.parent_path().string() + ": " + ec.message();
  }
  std::string error = ReplaceFileAtomically(path, bytes);
  if (error.empty()) SyncPersistentData();  // the browser's copy of the folder is written back
  return error;
}

std::string WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileReplacing(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()));
}

bool IsFileUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  return true;
}

std::optional<std::filesystem::path> FileUrlToPath(std::string_view url) {
  if (!IsFileUrl(url)) return std::nullopt;
  std::string_view rest = url.substr(7);
  constexpr std::string_view kLocalhost = "localhost/";
  // Keeps the slash, so "localhost/abs/x" becomes the absolute "/abs/x".
  if (rest.substr(0, kLocalhost.size()) == kLocalhost) rest.remove_prefix(kLocalhost.size() - 1);
  if (rest.empty()) return std::nullopt;
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    // A '%' without two hex digits after it is kept as an ordinary character.
    if (c == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      char d = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      // An encoded separator or NUL would let the address mean a different path than it shows.
      if (d == '\0' || d == '/') return std::nullopt;
      path += d;
      // Steps over both digits, so decoded text is not decoded again: "%2541" gives "%41".
      i += 2;
    } else {
      if (c == '\0') return std::nullopt;
      path += c;
    }
  }
  return std::filesystem::path(path);
}

std::string PathToFileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code ec;
  std::filesystem::path full = path.is_absolute() ? path : std::filesystem::absolute(path, ec);
  // If no absolute path can be formed, the address carries the path as given.
  if (ec) full = path;
  std::string url = "file://";
  // Unsigned, so that bytes from 0x80 up still give table indexes of 0 to 15 below; 0xC3 becomes
  // "%C3".
  for (unsigned char c : full.generic_string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

}  // namespace engine
