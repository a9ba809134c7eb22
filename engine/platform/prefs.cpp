#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <map>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {

struct PreferenceStore::Impl {
  std::filesystem::path file;
  Logger* log = nullptr;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  // Mirror of the table: reads never touch the disk, every write goes through to it.
  std::map<std::string, Entry, std::less<>> cache;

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

  // Opens `path` and loads every row; false with a reason when the database is unusable.
  bool TryOpen(const std::string& path, std::string* err) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
      *err = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      Close();
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    if (!Exec("PRAGMA journal_mode=WAL;", err) || !Exec("PRAGMA synchronous=NORMAL;", err) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT);",
              err)) {
      Close();
      return false;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr) != SQLITE_OK) {
      *err = sqlite3_errmsg(db);
      Close();
      return false;
    }
    bool ok = sqlite3_step(q) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
    if (!ok) {
      *err = "integrity check failed";
      Close();
      return false;
    }
    cache.clear();
    if (sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs;", -1, &q,
                           nullptr) != SQLITE_OK) {
      *err = sqlite3_errmsg(db);
      Close();
      return false;
    }
    int step;
    while ((step = sqlite3_step(q)) == SQLITE_ROW) {
      Entry e;
      e.key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      int type = sqlite3_column_int(q, 1);
      e.type = type == 1 ? Type::Float : type == 2 ? Type::String : Type::Int;
      e.intValue = sqlite3_column_int(q, 2);
      e.floatValue = static_cast<float>(sqlite3_column_double(q, 3));
      if (const unsigned char* s = sqlite3_column_text(q, 4))
        e.stringValue = reinterpret_cast<const char*>(s);
      cache[e.key] = std::move(e);
    }
    sqlite3_finalize(q);
    if (step != SQLITE_DONE) {
      *err = sqlite3_errmsg(db);
      Close();
      return false;
    }
    if (sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                           "VALUES(?1, ?2, ?3, ?4, ?5);",
                           -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr) !=
            SQLITE_OK) {
      *err = sqlite3_errmsg(db);
      Close();
      return false;
    }
    return true;
  }

  void Open() {
    std::string err;
    if (TryOpen(file.string(), &err)) return;
    // Unreadable: keep the old file for inspection and start a fresh store.
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, ec);
    }
    Error("Preference store '" + file.string() + "' is unreadable (" + err +
          "); moved aside to '" + aside.string() + "' and starting a fresh store.");
    std::string err2;
    if (TryOpen(file.string(), &err2)) return;
    Error("Preference store '" + file.string() + "' cannot be created (" + err2 +
          "); values will not be kept after this run.");
    TryOpen(":memory:", &err2);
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
  }

  void Set(std::string_view key, Entry e) {
    e.key = std::string(key);
    Write(e);
    cache[e.key] = std::move(e);
  }
};

PreferenceStore::PreferenceStore(std::filesystem::path file, Logger* log)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->log = log;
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
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return;
  if (impl_->remove) {
    sqlite3_reset(impl_->remove);
    sqlite3_bind_text(impl_->remove, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    if (sqlite3_step(impl_->remove) != SQLITE_DONE)
      impl_->Error("Preference store: cannot delete '" + std::string(key) +
                   "': " + sqlite3_errmsg(impl_->db));
    sqlite3_reset(impl_->remove);
  }
  impl_->cache.erase(it);
}

void PreferenceStore::DeleteAll() {
  std::string err;
  if (impl_->db && !impl_->Exec("DELETE FROM prefs;", &err))
    impl_->Error("Preference store: cannot delete all keys: " + err);
  impl_->cache.clear();
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
  std::vector<Entry> out;
  out.reserve(impl_->cache.size());
  for (auto& [k, e] : impl_->cache) out.push_back(e);
  return out;
}

const std::filesystem::path& PreferenceStore::path() const { return impl_->file; }

}  // namespace engine
