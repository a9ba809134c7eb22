#pragma once
// Small file operations for downloads and media: bounded reads, whole-file replacement that
// never leaves a half-written file behind, and "file://" addresses.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadError { None, NotFound, NotAFile, TooLarge, ReadFailed };

struct FileReadResult {
  FileReadError error = FileReadError::None;
  std::string data;     // the whole file when error == None
  std::string message;  // readable reason when it failed

  bool ok() const { return error == FileReadError::None; }
};

/// Reads a whole file of at most `maxBytes` bytes; a larger file fails with TooLarge without
/// being read in full.
FileReadResult ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes);

/// Replaces `path` with `bytes` (ReplaceFileAtomically: a fresh temporary file beside it,
/// synced, renamed over it), creating missing parent folders. Empty string on success, else
/// the reason.
std::string WriteFileReplacing(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes);
std::string WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

/// True when the address starts with "file://" (any letter case).
bool IsFileUrl(std::string_view url);
/// The local path of a "file://" address: "file:///abs/x", "file://localhost/abs/x" and, as
/// addresses are often built by joining "file://" and a folder, "file://rel/x" (relative).
/// %XX escapes are decoded; an escape of NUL or "/" is refused (nullopt), as is a non-file
/// address.
std::optional<std::filesystem::path> FileUrlToPath(std::string_view url);
/// The "file://" address of `path` (made absolute) that FileUrlToPath reads back as `path`:
/// every character but letters, digits, "-._~" and "/" is %XX-escaped ('%' above all).
std::string PathToFileUrl(const std::filesystem::path& path);

}  // namespace engine
