#include "sdk/services/analytics_queue.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <system_error>

namespace engine::services {

struct AnalyticsQueue::Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close(db);
  }

  bool Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
      error = msg ? msg : sqlite3_errmsg(db);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }
};

namespace {

// WAL needs shared memory, which the browser's file system lacks; there the queue keeps a
// rollback journal (each commit is still atomic).
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE;";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL;";
#endif

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void Text(int i, std::string_view s) {
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  std::string ColumnText(int i) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

AnalyticsQueue::AnalyticsQueue() = default;
AnalyticsQueue::~AnalyticsQueue() = default;

bool AnalyticsQueue::isOpen() const {
  return db_ && db_->db;
}

bool AnalyticsQueue::Open(const std::filesystem::path& file, std::string& error, bool readOnly) {
  db_.reset();
  auto db = std::make_unique<Db>();
  if (!readOnly) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // A reader opens read-write too, only without creating anything: a read-only connection to a
  // database in WAL mode fails when it cannot create the shared-memory file itself.
  int flags = readOnly ? SQLITE_OPEN_READWRITE : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(file.c_str(), &db->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db->db ? sqlite3_errmsg(db->db) : sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db->db, 2000);
  if (!readOnly &&
      (!db->Exec(kJournalMode, error) || !db->Exec("PRAGMA synchronous=NORMAL;", error) ||
       !db->Exec("CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "service TEXT NOT NULL, event_id TEXT NOT NULL, queued_ms INTEGER NOT NULL, "
                 "payload TEXT NOT NULL);"
                 "CREATE INDEX IF NOT EXISTS events_by_service ON events(service, seq);",
                 error)))
    return false;
  db_ = std::move(db);
  return true;
}

std::int64_t AnalyticsQueue::Push(std::string_view service, std::vector<QueuedEvent>& events,
                                  std::int64_t maxEvents, std::int64_t maxBytes,
                                  std::string& error) {
  if (!isOpen()) {
    error = "the queue is not open";
    return -1;
  }
  if (!db_->Exec("BEGIN IMMEDIATE;", error)) return -1;
  auto fail = [&] {
    error = sqlite3_errmsg(db_->db);
    std::string ignored;
    db_->Exec("ROLLBACK;", ignored);
    return std::int64_t{-1};
  };
  {
    Statement insert(db_->db,
                     "INSERT INTO events(service, event_id, queued_ms, payload) "
                     "VALUES(?1, ?2, ?3, ?4);");
    if (!insert) return fail();
    for (QueuedEvent& e : events) {
      sqlite3_reset(insert.get());
      insert.Text(1, service);
      insert.Text(2, e.eventId);
      insert.Int(3, e.queuedMs);
      insert.Text(4, e.payload);
      if (sqlite3_step(insert.get()) != SQLITE_DONE) return fail();
      e.seq = sqlite3_last_insert_rowid(db_->db);
    }
  }
  // The cap: count and size, then drop from the oldest until both fit.
  std::int64_t count = 0, bytes = 0;
  {
    Statement total(db_->db,
                    "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(payload AS BLOB))), 0) FROM events "
                    "WHERE service = ?1;");
    if (!total) return fail();
    total.Text(1, service);
    if (sqlite3_step(total.get()) != SQLITE_ROW) return fail();
    count = sqlite3_column_int64(total.get(), 0);
    bytes = sqlite3_column_int64(total.get(), 1);
  }
  std::int64_t dropped = 0;
  if (count > maxEvents || bytes > maxBytes) {
    Statement oldest(db_->db,
                     "SELECT seq, LENGTH(CAST(payload AS BLOB)) FROM events WHERE service = ?1 "
                     "ORDER BY seq;");
    if (!oldest) return fail();
    oldest.Text(1, service);
    std::int64_t lastDropped = 0;
    while ((count > maxEvents || bytes > maxBytes) && sqlite3_step(oldest.get()) == SQLITE_ROW) {
      lastDropped = sqlite3_column_int64(oldest.get(), 0);
      bytes -= sqlite3_column_int64(oldest.get(), 1);
      --count;
      ++dropped;
    }
    sqlite3_reset(oldest.get());
    Statement remove(db_->db, "DELETE FROM events WHERE service = ?1 AND seq <= ?2;");
    if (!remove) return fail();
    remove.Text(1, service);
    remove.Int(2, lastDropped);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) return fail();
  }
  if (!db_->Exec("COMMIT;", error)) return fail();
  return dropped;
}

std::vector<QueuedEvent> AnalyticsQueue::Peek(std::string_view service, std::size_t maxEvents,
                                              std::size_t maxBytes, bool* more) {
  std::vector<QueuedEvent> out;
  if (more) *more = false;
  if (!isOpen()) return out;
  Statement q(db_->db,
              "SELECT seq, event_id, queued_ms, payload FROM events WHERE service = ?1 "
              "ORDER BY seq LIMIT ?2;");
  if (!q) return out;
  q.Text(1, service);
  q.Int(2, static_cast<std::int64_t>(maxEvents) + 1);  // one more: is anything behind?
  std::size_t bytes = 0;
  while (sqlite3_step(q.get()) == SQLITE_ROW) {
    if (out.size() == maxEvents) {
      if (more) *more = true;
      break;
    }
    QueuedEvent e;
    e.seq = sqlite3_column_int64(q.get(), 0);
    e.eventId = q.ColumnText(1);
    e.queuedMs = sqlite3_column_int64(q.get(), 2);
    e.payload = q.ColumnText(3);
    if (!out.empty() && bytes + e.payload.size() > maxBytes) {
      if (more) *more = true;
      break;
    }
    bytes += e.payload.size();
    out.push_back(std::move(e));
  }
  return out;
}

bool AnalyticsQueue::RemoveThrough(std::string_view service, std::int64_t lastSeq,
                                   std::string& error) {
  if (!isOpen()) {
    error = "the queue is not open";
    return false;
  }
  Statement remove(db_->db, "DELETE FROM events WHERE service = ?1 AND seq <= ?2;");
  if (!remove) {
    error = sqlite3_errmsg(db_->db);
    return false;
  }
  remove.Text(1, service);
  remove.Int(2, lastSeq);
  if (sqlite3_step(remove.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(db_->db);
    return false;
  }
  return true;
}

std::vector<QueueSummary> AnalyticsQueue::Summaries(const std::vector<std::string>& services) {
  std::map<std::string, QueueSummary> byName;
  for (const std::string& s : services) byName[s].service = s;
  if (isOpen()) {
    Statement q(db_->db,
                "SELECT service, COUNT(*), COALESCE(SUM(LENGTH(CAST(payload AS BLOB))), 0), "
                "MIN(queued_ms) FROM events GROUP BY service;");
    while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
      QueueSummary s;
      s.service = q.ColumnText(0);
      s.events = sqlite3_column_int64(q.get(), 1);
      s.bytes = sqlite3_column_int64(q.get(), 2);
      s.oldestMs = sqlite3_column_int64(q.get(), 3);
      byName[s.service] = s;
    }
  }
  std::vector<QueueSummary> out;
  for (auto& [name, s] : byName) out.push_back(std::move(s));
  return out;
}

}  // namespace engine::services
