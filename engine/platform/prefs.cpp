#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <system_error>

#include "engine/platform/data_folder.h"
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
  // Keys whose latest value (or removal) has not reached the file: a write refused for want of
  // space stays here and goes with the next write, so a full disk loses nothing that fits later.
  std::set<std::string, std::less<>> pending;
  bool clearPending = false;
  bool writesFailing = false;  // said once, until a write succeeds again
  bool hasTable = false;       // what Check found

  // Why a step of opening failed: SQLite's result code (extended where it has one) and message.
  struct Failure {
    int code = SQLITE_OK;
    std::string message;
  };

  ~Impl() {
    Flush();
    if (db && (!pending.empty() || clearPending))
      Error("Preference store '" + file.string() + "': " + std::to_string(pending.size()) +
            " changes of this run could not be written and are lost.");
    Close();
  }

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
    f.code = db ? sqlite3_extended_errcode(db) : code;
    if ((f.code & 0xff) != (code & 0xff)) f.code = code;
    f.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    Close();
    return false;
  }

  bool Exec(const char* sql, Failure& f) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Failed(f, rc);
  }

  // Checks the database before anything is written to it: a damaged file or another
  // program's database (a table of this name with other columns) is left as it was found.
  bool Check(Failure& f) {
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
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs';", -1, &q,
                            nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    rc = sqlite3_step(q);
    hasTable = rc == SQLITE_ROW && sqlite3_column_int(q, 0) > 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return Failed(f, rc);
    if (!hasTable) return true;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs LIMIT 0;", -1,
                            &q, nullptr);
    sqlite3_finalize(q);
    if (rc == SQLITE_ERROR) {
      f.message = std::string("not a preference store: ") + sqlite3_errmsg(db);
      Close();
      f.code = SQLITE_NOTADB;
      return false;
    }
    return rc == SQLITE_OK || Failed(f, rc);
  }

  // Loads every row into the cache.
  bool Load(Failure& f) {
    sqlite3_stmt* q = nullptr;
    int rc = SQLITE_OK;
    cache.clear();
    rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs;", -1, &q,
                            nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    int keyless = 0;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      // A row without a key (a table made by hand may allow one) has nothing to be found by.
      if (sqlite3_column_type(q, 0) == SQLITE_NULL) {
        ++keyless;
        continue;
      }
      Entry e;
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 0)));
      int type = sqlite3_column_int(q, 1);
      e.type = type == 1 ? Type::Float : type == 2 ? Type::String : Type::Int;
      e.intValue = sqlite3_column_int(q, 2);
      e.floatValue = static_cast<float>(sqlite3_column_double(q, 3));
      if (const unsigned char* text = sqlite3_column_text(q, 4))
        e.stringValue.assign(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(q, 4)));
      std::string k = e.key;
      cache[std::move(k)] = std::move(e);
    }
    sqlite3_finalize(q);
    if (keyless > 0 && mode == Mode::ReadWrite && log)
      log->Warning("Preference store '" + file.string() + "': ignoring " + std::to_string(keyless) +
                   " rows without a key.");
    return rc == SQLITE_DONE || Failed(f, rc);
  }

  bool TryOpenReadWrite(const std::string& name, Failure& f) {
    std::error_code ec;
    const bool created = EntryAt(file) == EntryKind::Missing || fs::file_size(file, ec) == 0;
    // NOFOLLOW: a link planted where the store or its log should be is refused by SQLite itself.
    int rc =
        sqlite3_open_v2(name.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    // The one wait for another program's lock: a write that still finds it locked switches the
    // store to this run's memory, so no later write waits again.
    sqlite3_busy_timeout(db, 2000);
    // A store made just now holds nothing a power cut could lose, so it is switched to the
    // write-ahead log and given its table without syncing (four syncs in the first frames of a
    // first launch otherwise); a crash meanwhile leaves a file that is set aside on the next
    // open. Then every later commit keeps WAL with NORMAL syncing: a killed process loses
    // no committed value, and only checkpoints and a log's restart sync.
    if (!created && !Check(f)) return false;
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

  // Reads the store without writing anything beside it. Without a write-ahead log (the last
  // writer closed cleanly) the file holds every value, and opening it as immutable keeps
  // SQLite from creating the log and its index next to it. With a log (a writer is running, or
  // was killed), the log is read too, unless `immutable` (a folder where no index can be made).
  bool TryOpenReadOnly(const std::string& name, Failure& f, bool immutable = false) {
    fs::path wal = file;
    wal += "-wal";
    std::string uri =
        UriOf(name) + (immutable || EntryAt(wal) == EntryKind::Missing ? "?immutable=1" : "");
    int rc = sqlite3_open_v2(
        uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return Failed(f, rc);
    sqlite3_busy_timeout(db, 2000);
    if (!Check(f)) return false;
    // A store killed before its table was made holds nothing yet.
    bool ok = hasTable ? Load(f) : true;
    Close();
    return ok;
  }

  static Status Classify(int code) {
    if (code == SQLITE_CANTOPEN_SYMLINK) return Status::Corrupt;
    code &= 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Status::Corrupt;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Status::Busy;
    return Status::Failed;
  }

  // What SQLite must never open: the store's entry when it is no regular file (a link, a
  // FIFO, a folder), and a log, index or journal beside it that is none. The latter are no
  // files SQLite made, so ReadWrite moves them aside at once and the store loses nothing.
  bool CheckEntries() {
    for (const fs::path& c : DatabaseCompanions(file)) {
      const EntryKind kind = EntryAt(c);
      if (kind == EntryKind::Missing || kind == EntryKind::File) continue;
      const std::string what = DescribeEntry(c);
      if (mode == Mode::ReadOnly) {
        status = Status::Corrupt;
        error = c.filename().string() + " beside it is " + what + ", not a file of the store";
        return false;
      }
      std::string why;
      const fs::path aside = MoveAside(c, why);
      if (aside.empty()) {
        status = Status::Failed;
        error = c.string() + " is " + what + " and cannot be moved aside (" + why + ")";
        return false;
      }
      Error("Preference store: '" + c.string() + "' was " + what +
            ", not a file of the store; moved aside to '" + aside.string() + "'.");
    }
    const EntryKind kind = EntryAt(file);
    if (kind == EntryKind::Missing || kind == EntryKind::File) return true;
    status = Status::Corrupt;
    error = "it is " + DescribeEntry(file) + ", not a regular file";
    return false;
  }

  void OpenReadOnly() {
    if (EntryAt(file) == EntryKind::Missing) {
      status = Status::Missing;
      return;
    }
    if (!CheckEntries()) return;
    Failure f;
    const std::string name = SqliteFileName(file, error);
    if (name.empty()) {
      status = Status::Failed;
    } else if (!TryOpenReadOnly(name, f)) {
      status = Classify(f.code);
      error = f.message;
    }
  }

  void Open() {
    if (mode == Mode::ReadOnly) return OpenReadOnly();
    Failure f;
    std::string name;
    if (CheckEntries()) {
      name = SqliteFileName(file, error);
      if (name.empty()) {
        status = Status::Failed;
      } else if (TryOpenReadWrite(name, f)) {
        return;
      } else {
        status = Classify(f.code);
        error = f.message;
      }
    }
    if (status == Status::Corrupt) {
      std::string why;
      const fs::path aside = MoveDatabaseAside(file, why);
      if (aside.empty()) {
        Error("Preference store '" + file.string() + "' is damaged (" + error +
              ") and cannot be moved aside (" + why + "); values will not be kept after this run.");
      } else {
        Error("Preference store '" + file.string() + "' is unreadable (" + error +
              "); moved aside to '" + aside.string() + "' and starting a fresh store.");
        if (TryOpenReadWrite(name.empty() ? SqliteFileName(file, why) : name, f)) return;
        Error("Preference store '" + file.string() + "' cannot be created (" + f.message +
              "); values will not be kept after this run.");
      }
    } else if (status == Status::Busy) {
      Error("Preference store '" + file.string() + "' is locked by another process (" + error +
            "); nothing was changed, and values will not be kept after this run.");
    } else if (!name.empty() && EntryAt(file) == EntryKind::File &&
               (TryOpenReadOnly(name, f) || TryOpenReadOnly(name, f, /*immutable=*/true))) {
      // A store that cannot be written (a read-only folder or disk) is still read: the player
      // plays with what was stored, and this run's changes live in memory.
      Error("Preference store '" + file.string() + "' cannot be written (" + error +
            "); its values are read, but nothing will be kept after this run.");
    } else {
      Error("Preference store '" + file.string() + "' cannot be opened (" + error +
            "); values will not be kept after this run.");
    }
    // The store then lives in the cache only, so the game plays on; the file stays as it was.
  }

  // Writes what is pending, in one transaction when there is more than one change.
  void Flush() {
    if (!db || (pending.empty() && !clearPending)) return;
    const bool many = pending.size() + (clearPending ? 1 : 0) > 1;
    int rc = many ? sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) : SQLITE_OK;
    if (rc == SQLITE_OK && clearPending)
      rc = sqlite3_exec(db, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
      auto found = cache.find(*it);
      rc = found != cache.end() ? Upsert(found->second) : Remove(*it);
    }
    if (rc == SQLITE_OK && many) rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db);
      if (many) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
      return WriteFailed(rc, why);
    }
    pending.clear();
    clearPending = false;
    SyncPersistentData();
    if (writesFailing) {
      writesFailing = false;
      if (log)
        log->Info("Preference store '" + file.string() +
                  "' is written again; the values kept in memory are stored.");
    }
  }

  int Upsert(const Entry& e) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, e.type == Type::Int ? 0 : e.type == Type::Float ? 1 : 2);
    sqlite3_bind_int(upsert, 3, e.intValue);
    sqlite3_bind_double(upsert, 4, static_cast<double>(e.floatValue));
    sqlite3_bind_text(upsert, 5, e.stringValue.data(), static_cast<int>(e.stringValue.size()),
                      SQLITE_TRANSIENT);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Remove(std::string_view key) {
    sqlite3_reset(remove);
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(remove);
    sqlite3_reset(remove);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void WriteFailed(int rc, const std::string& why) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
      // Waited once already; waiting at every write would stall every frame that stores.
      Error("Preference store '" + file.string() + "' is locked by another process (" + why +
            "); this run's values stay in memory and will not be kept after this run.");
      status = Status::Busy;
      error = why;
      pending.clear();
      clearPending = false;
      Close();
      return;
    }
    if (writesFailing) return;
    writesFailing = true;
    Error("Preference store '" + file.string() + "' cannot be written (" + why +
          "); this run's values are kept in memory and written as soon as it can take them.");
  }

  // A change for the file; with no file (it could not be opened) it lives in the cache only.
  void Changed(std::string_view key) {
    if (!db) return;
    pending.emplace(key);
    Flush();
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
    cache[e.key] = std::move(e);
    Changed(key);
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
  impl_->cache.erase(it);
  impl_->Changed(key);
}

void PreferenceStore::DeleteAll() {
  if (impl_->ReadOnlyRefuses("*")) return;
  impl_->cache.clear();
  if (!impl_->db) return;
  impl_->pending.clear();
  impl_->clearPending = true;
  impl_->Flush();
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
