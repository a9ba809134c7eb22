#pragma once
// The entries of the persistent data folder are outside input: another program, a bad disk or a
// hostile user can leave a symbolic link, a FIFO, a device or a folder where a file is expected.
// These open every entry as what it must be (a regular file, a real folder), never through a
// link and never waiting on a FIFO, and put aside what is not, so the game neither hangs nor
// writes anywhere but the folder it was given.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What an entry of a folder is, seen without following a link at it.
enum class EntryKind { Missing, File, Folder, Link, Other };

/// The kind of the entry `path` itself (a link is a Link, whatever it points to).
EntryKind EntryAt(const std::filesystem::path& path);

/// "a symbolic link", "a folder", "a FIFO", ...: the entry at `path`, for a message.
std::string DescribeEntry(const std::filesystem::path& path);

/// Opens `path` only when it is a regular file: never through a link at it (O_NOFOLLOW), never
/// waiting on a FIFO or a device (O_NONBLOCK, then fstat). `flags` as open(2) takes them; the
/// descriptor returned is close-on-exec and blocking. -1 with `error` set otherwise (errno is
/// ENOENT when nothing is there and `flags` do not create).
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& error,
                    mode_t mode = 0644);

/// The whole regular file `path` when it holds at most `maxBytes`; nullopt otherwise, with
/// `error` empty when nothing is there and the reason when something else is.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

/// Renames the entry `path` (file, link, FIFO or folder alike; a link is moved, not followed)
/// to the first free "<path>.corrupt[.N]", never replacing anything. The new name, or empty
/// with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

/// Makes `folder` a real folder: kept when it is one, created when missing (its parent must
/// exist), and anything else there (a link, a file, a FIFO) moved aside first, which `note`
/// then says in one sentence. False with `error` when no folder can be had.
bool EnsureRealFolder(const std::filesystem::path& folder, std::string& error,
                      std::string* note = nullptr);

/// Whether this process may create and write entries in `folder` (false on a read-only disk or
/// without the right). Where the whole data folder cannot be written, the store says once that
/// nothing will be kept, and the other writers stay quiet about the same cause.
bool FolderWritable(const std::filesystem::path& folder);

/// The files SQLite keeps beside the database `file`: its write-ahead log, its shared-memory
/// index and its rollback journal.
std::vector<std::filesystem::path> DatabaseCompanions(const std::filesystem::path& file);

/// Moves the damaged database `file` aside (MoveAside) with its write-ahead log beside it
/// (SQLite would replay a log left behind into the fresh database) and drops its index. The
/// new name, or empty with `error` set.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error);

/// The name to hand SQLite for the database `file`, with SQLITE_OPEN_NOFOLLOW: its folder
/// resolved to the real path (that folder may be reached through links the user chose), so
/// SQLite refuses a link at the file itself. Empty with `error` when the folder is missing.
std::string SqliteFileName(const std::filesystem::path& file, std::string& error);

}  // namespace engine
