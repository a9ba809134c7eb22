#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/persistent_sync.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's URI form of a path, for opening with query parameters.
std::string UriOf(const fs::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[static_cast<unsigned char>(c) >> 4];
      uri += hex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Renames without ever replacing an existing entry; false with errno EEXIST when `to` exists.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails the same way.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// WAL needs shared memory, which the browser's file system lacks; there the store keeps a
// rollback journal (each commit is still atomic).
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE;";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL;";
#endif
}  // namespace

struct PreferenceStore::Impl {
  fs::path file;
  Logger* log = nullptr;
  Mode mode = Mode::ReadWrite;
  Status status = Status::Ok;
  std::string error;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  // Mirror of the table: reads never touch the disk, every write goes through to it.
  std::map<std::string, Entry, std::less<>> cache;

  // Why a step of opening failed: SQLite's primary result code and its message.
  struct Failure {
    int code = SQLITE_OK;
    std::string message;
  };

  ~Impl() { Close(); }

  void Close() {
    if (upsert) sqlite3_finalize(upsert);
    if (remove) sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  void Error(const std::string& text) const {
    if (log) log->Error(text);
  }

  bool Failed(Failure& f, int code) {
    f.code = code & 0xff;
    f.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    Close();
    return false;
  }

  bool Exec(const char* sql, std::string* err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
      if (err) *err = msg ? msg : sqlite3_errstr(rc);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }

  bool Exec(const char* sql, Failure& f) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Failed(f, rc);
  }

  // Checks the database and loads every row into the cache.
  bool Load(Failure& f) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    rc = sqlite3_step(q);
    std::string check = rc == SQLITE_ROW && sqlite3_column_text(q, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0))
                            : "";
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return Failed(f, rc);
    if (check != "ok") {
      Close();
      f.code = SQLITE_CORRUPT;
      f.message = "integrity check failed: " + check;
      return false;
    }
    cache.clear();
    rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs;", -1, &q,
                            nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      Entry e;
      e.key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      int type = sqlite3_column_int(q, 1);
      e.type = type == 1 ? Type::Float : type == 2 ? Type::String : Type::Int;
      e.intValue = sqlite3_column_int(q, 2);
      e.floatValue = static_cast<float>(sqlite3_column_double(q, 3));
      if (const unsigned char* text = sqlite3_column_text(q, 4))
        e.stringValue = reinterpret_cast<const char*>(text);
      cache[e.key] = std::move(e);
    }
    sqlite3_finalize(q);
    return rc == SQLITE_DONE || Failed(f, rc);
  }

  bool TryOpenReadWrite(const std::string& path, Failure& f) {
    std::error_code ec;
    const bool created = !fs::exists(path, ec) || fs::file_size(path, ec) == 0;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    sqlite3_busy_timeout(db, 2000);
    // A store made just now holds nothing a power cut could lose, so it is switched to the
    // write-ahead log and given its table without syncing (four syncs in the first frames of a
    // first launch otherwise); a crash meanwhile leaves a file that is set aside on the next
    // open. Then every later commit keeps WAL with NORMAL syncing: a killed process loses
    // no committed value, and only checkpoints and a log's restart sync.
    if (created && !Exec("PRAGMA synchronous=OFF;", f)) return false;
    if (!Exec(kJournalMode, f) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT);",
              f) ||
        !Exec("PRAGMA synchronous=NORMAL;", f) || !Load(f))
      return false;
    rc = sqlite3_prepare_v2(db,
                            "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                            "VALUES(?1, ?2, ?3, ?4, ?5);",
                            -1, &upsert, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr);
    return rc == SQLITE_OK || Failed(f, rc);
  }

  bool TryOpenReadOnly(Failure& f) {
    // Without a write-ahead log beside it (the last writer closed cleanly) the file holds
    // every value, and opening it as immutable keeps SQLite from creating the log and its
    // index next to it. With a log (a writer is running, or was killed), the log is read too.
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    std::string uri = UriOf(file) + (fs::exists(wal, ec) ? "" : "?immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs';", -1, &q,
                            nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    rc = sqlite3_step(q);
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(q, 0) > 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return Failed(f, rc);
    // A store killed before its table was made holds nothing yet.
    bool ok = hasTable ? Load(f) : true;
    Close();
    return ok;
  }

  static Status Classify(int code) {
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Status::Corrupt;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Status::Busy;
    return Status::Failed;
  }

  // Moves the damaged file (and its write-ahead log) to the first free "<file>.corrupt[.N]".
  bool MoveAside(fs::path& aside, std::string& why) {
    for (int n = 0;; ++n) {
      aside = file;
      aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
      if (RenameNoReplace(file, aside)) break;
      if (errno != EEXIST || n >= 999) {
        why = std::strerror(errno);
        return false;
      }
    }
    fs::path wal = file, shm = file, walAside = aside;
    wal += "-wal";
    shm += "-shm";
    walAside += "-wal";
    // The log must not stay: SQLite would replay it into the fresh store.
    if (!RenameNoReplace(wal, walAside) && errno == EEXIST) ::unlink(wal.c_str());
    ::unlink(shm.c_str());
    return true;
  }

  void Open() {
    Failure f;
    if (mode == Mode::ReadOnly) {
      std::error_code ec;
      if (!fs::exists(file, ec)) {
        status = Status::Missing;
      } else if (!TryOpenReadOnly(f)) {
        status = Classify(f.code);
        error = f.message;
      }
      return;
    }
    if (TryOpenReadWrite(file.string(), f)) return;
    status = Classify(f.code);
    error = f.message;
    if (status == Status::Corrupt) {
      fs::path aside;
      std::string why;
      if (!MoveAside(aside, why)) {
        Error("Preference store '" + file.string() + "' is damaged (" + error +
              ") and cannot be moved aside (" + why + "); values will not be kept after this run.");
      } else {
        Error("Preference store '" + file.string() + "' is unreadable (" + error +
              "); moved aside to '" + aside.string() + "' and starting a fresh store.");
        if (TryOpenReadWrite(file.string(), f)) return;
        Error("Preference store '" + file.string() + "' cannot be created (" + f.message +
              "); values will not be kept after this run.");
      }
    } else if (status == Status::Busy) {
      Error("Preference store '" + file.string() + "' is locked by another process (" + error +
            "); nothing was changed, and values will not be kept after this run.");
    } else {
      Error("Preference store '" + file.string() + "' cannot be opened (" + error +
            "); values will not be kept after this run.");
    }
    // A store for this run only, so the game plays on; the file is left as it was.
    Failure ignored;
    TryOpenReadWrite(":memory:", ignored);
  }

  void Write(const Entry& e) {
    if (!upsert) return;
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, e.type == Type::Int ? 0 : e.type == Type::Float ? 1 : 2);
    sqlite3_bind_int(upsert, 3, e.intValue);
    sqlite3_bind_double(upsert, 4, static_cast<double>(e.floatValue));
    sqlite3_bind_text(upsert, 5, e.stringValue.data(), static_cast<int>(e.stringValue.size()),
                      SQLITE_TRANSIENT);
    if (sqlite3_step(upsert) != SQLITE_DONE)
      Error("Preference store: cannot write '" + e.key + "': " + sqlite3_errmsg(db));
    sqlite3_reset(upsert);
    SyncPersistentData();
  }

  // A read-only store only shows what is on disk.
  bool ReadOnlyRefuses(std::string_view key) const {
    if (mode != Mode::ReadOnly) return false;
    Error("Preference store '" + file.string() + "' is open read-only; not changing '" +
          std::string(key) + "'.");
    return true;
  }

  void Set(std::string_view key, Entry e) {
    if (ReadOnlyRefuses(key)) return;
    e.key = std::string(key);
    Write(e);
    cache[e.key] = std::move(e);
  }
};

PreferenceStore::PreferenceStore(std::filesystem::path file, Logger* log, Mode mode)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->log = log;
  impl_->mode = mode;
  impl_->Open();
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == Type::Int ? it->second.intValue
                                                                  : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == Type::Float ? it->second.floatValue
                                                                    : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->cache.find(key);
  return it != impl_->cache.end() && it->second.type == Type::String ? it->second.stringValue
                                                                     : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Entry e;
  e.type = Type::Int;
  e.intValue = value;
  impl_->Set(key, std::move(e));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Entry e;
  e.type = Type::Float;
  e.floatValue = value;
  impl_->Set(key, std::move(e));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Entry e;
  e.type = Type::String;
  e.stringValue = std::string(value);
  impl_->Set(key, std::move(e));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return impl_->cache.find(key) != impl_->cache.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (impl_->ReadOnlyRefuses(key)) return;
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return;
  if (impl_->remove) {
    sqlite3_reset(impl_->remove);
    sqlite3_bind_text(impl_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(impl_->remove) != SQLITE_DONE)
      impl_->Error("Preference store: cannot delete '" + std::string(key) +
                   "': " + sqlite3_errmsg(impl_->db));
    sqlite3_reset(impl_->remove);
    SyncPersistentData();
  }
  impl_->cache.erase(it);
}

void PreferenceStore::DeleteAll() {
  if (impl_->ReadOnlyRefuses("*")) return;
  std::string err;
  if (impl_->db && !impl_->Exec("DELETE FROM prefs;", &err))
    impl_->Error("Preference store: cannot delete all keys: " + err);
  impl_->cache.clear();
  SyncPersistentData();
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
  std::vector<Entry> out;
  out.reserve(impl_->cache.size());
  for (auto& [k, e] : impl_->cache) out.push_back(e);
  return out;
}

const std::filesystem::path& PreferenceStore::path() const {
  return impl_->file;
}

PreferenceStore::Status PreferenceStore::status() const {
  return impl_->status;
}

const std::string& PreferenceStore::error() const {
  return impl_->error;
}

}  // namespace engine
