#pragma once
// Writing files so that a kill loses nothing already written and nothing planted in a folder
// (a symbolic link, a hard link to a file elsewhere, a file under a name we were about to use)
// can redirect a write: whole files are replaced by a temporary file made beside them with
// O_EXCL|O_NOFOLLOW under a random name, synced and renamed over the old entry; record files
// (one line per record) are opened for appending with a torn last line cut off.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

/// Replaces the entry `path` with a new file holding `bytes`: written to a fresh temporary
/// file in the same folder, synced, then renamed over `path` (a link at `path` is replaced,
/// never followed). The folder must exist. Returns an empty string on success, else the reason.
std::string ReplaceFileAtomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes);

/// Copies the regular file `from` to the entry `to` the same way (so a hard or symbolic link
/// at `to` is replaced, never written through); with `overwrite` false an existing `to` is
/// left alone (also one that appears during the copy). Empty string on success, else the reason.
std::string CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                               bool overwrite);

/// Opens the record file `path` for appending (creating it, never following a link at it).
/// A last line without its newline, left by a process killed mid-write, is cut off first, so
/// the next record starts a line of its own. Null on failure, with the reason in `error`.
std::FILE* OpenRecordFileForAppend(const std::filesystem::path& path, std::string& error);

}  // namespace engine
