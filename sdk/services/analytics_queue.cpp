/*
 * Keeps events waiting for upload in a SQLite table, each row tagged with its service, so they
 * outlast the process when the queue lives in a file. Open vets the entries beside the file, the
 * file itself and its contents before writing to it, and sorts a failure into damaged, locked or
 * other; only a damaged file is moved aside and replaced. OpenInMemory is the substitute when no
 * file can be used. Push then adds events and enforces the cap in one transaction, Peek reads the
 * oldest without removing them, and RemoveThrough deletes up to a sequence number once the caller
 * is done with them. The methods share the one connection and the flags that the last attempt left
 * behind.
 */
#include "sdk/services/analytics_queue.h"

#include <sqlite3.h>
#include <algorithm>
#include <map>
#include <system_error>

#include "engine/platform/data_folder.h"

namespace engine::services {

// Owns the connection. Every statement made on it must be finalised before Close, because
// sqlite3_close refuses to close a connection that still has some, and the pointer is cleared
// regardless.
struct AnalyticsQueue::Db {
  sqlite3* db = nullptr;
  ~Db() { Close(); }
  void Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Writes to error only on failure, so text from an earlier step survives a successful call. The
  // message SQLite allocated is copied before it is freed.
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
  // A failed prepare leaves the statement null, so callers test the object before binding; the
  // reason is still on the connection.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void Text(int i, std::string_view s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call. The
    // explicit length matters because a string_view has no guaranteed terminator.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  std::string ColumnText(int i) const {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A NULL column becomes an empty string.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// Constructor and destructor are defined here because destroying db_ needs the complete Db type.
AnalyticsQueue::AnalyticsQueue() = default;
AnalyticsQueue::~AnalyticsQueue() = default;

bool AnalyticsQueue::isOpen() const {
  return db_ && db_->db;
}

namespace {

// AUTOINCREMENT keeps a deleted seq from being handed out again, so a late removal up to an old
// number cannot catch newer events. The index serves the per-service reads in seq order.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "service TEXT NOT NULL, event_id TEXT NOT NULL, queued_ms INTEGER NOT NULL, "
    "payload TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_service ON events(service, seq);";

// What opening one file found.
enum class Found { Ok, Damaged, Locked, Failed };

// Turns a SQLite result code into what Open should do about it. The symlink code is tested first
// because masking would reduce it to the plain "cannot open" code, which counts as Failed. The
// mask folds extended codes into their primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is
// 5, SQLITE_BUSY, hence Locked.
Found Classify(int code) {
  if (code == SQLITE_CANTOPEN_SYMLINK) return Found::Damaged;
  code &= 0xff;
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Found::Damaged;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Found::Locked;
  return Found::Failed;
}

// Checks, before anything is written to it, that `db` is a queue (or an empty database): a
// damaged file, or another program's database, is left as it was found.
Found CheckQueue(sqlite3* db, std::string& error) {
  // Prefers the connection's extended code, which is more precise, and falls back to rc when the
  // connection reports none.
  auto fail = [&](int rc) {
    error = sqlite3_errmsg(db);
    return Classify(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc);
  };
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(q);
  const auto* text = rc == SQLITE_ROW ? sqlite3_column_text(q, 0) : nullptr;
  const std::string check = text ? reinterpret_cast<const char*>(text) : "";
  // The text belongs to the statement, so it was copied into check before this call. Only the
  // first row is read: a sound database answers with the single row "ok", anything else is the
  // first problem found.
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW) return fail(rc);
  if (check != "ok") {
    error = "integrity check failed: " + check;
    return Found::Damaged;
  }
  rc = sqlite3_prepare_v2(
      db,
      "SELECT count(*), count(CASE WHEN name = 'events' THEN 1 END) FROM sqlite_master "
      "WHERE type = 'table' AND name NOT LIKE 'sqlite_%';",
      -1, &q, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(q);
  const int tables = rc == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
  const int events = rc == SQLITE_ROW ? sqlite3_column_int(q, 1) : 0;
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW) return fail(rc);
  if (tables == 0) return Found::Ok;  // a queue killed before its table was made
  // Some other program's database ends here: with three tables, none called events, the query
  // gives tables = 3 and events = 0. An events table among other tables passes on to the column
  // check.
  if (events == 0) {
    error = "not an upload queue: it holds other tables";
    return Found::Damaged;
  }
  // Preparing the statement is enough to prove that the columns exist, so it is never stepped. A
  // missing column gives SQLITE_ERROR, which means a foreign table; other codes, such as a lock,
  // go through Classify.
  rc = sqlite3_prepare_v2(db,
                          "SELECT seq, service, event_id, queued_ms, payload FROM events LIMIT 0;",
                          -1, &q, nullptr);
  sqlite3_finalize(q);
  if (rc == SQLITE_ERROR) {
    error = std::string("not an upload queue: ") + sqlite3_errmsg(db);
    return Found::Damaged;
  }
  return rc == SQLITE_OK ? Found::Ok : fail(rc);
}

// The queue's entry and the files SQLite keeps beside it must be regular files: a link would
// be written through, a FIFO waited on. Beside it, ReadWrite moves such entries aside (they
// are no files SQLite made, so nothing queued is lost); the entry itself counts as damaged.
Found CheckEntries(const std::filesystem::path& file, bool readOnly, std::string& error,
                   std::string& note) {
  // Missing companions are normal. A reader changes nothing on disk and reports the odd entry as
  // damage, while a writer moves it aside and adds to note; if the move fails the result is
  // Failed, not Damaged, so Open does not go on to move the queue itself.
  for (const auto& c : engine::DatabaseCompanions(file)) {
    const engine::EntryKind kind = engine::EntryAt(c);
    if (kind == engine::EntryKind::Missing || kind == engine::EntryKind::File) continue;
    const std::string what = engine::DescribeEntry(c);
    if (readOnly) {
      error = c.filename().string() + " beside it is " + what + ", not a file of the queue";
      return Found::Damaged;
    }
    std::string why;
    const auto aside = engine::MoveAside(c, why);
    if (aside.empty()) {
      error = c.string() + " is " + what + " and cannot be moved aside (" + why + ")";
      return Found::Failed;
    }
    note += (note.empty() ? "" : "; ") + c.string() + " was " + what + ", moved aside to " +
            aside.string();
  }
  const engine::EntryKind kind = engine::EntryAt(file);
  if (kind == engine::EntryKind::Missing || kind == engine::EntryKind::File) return Found::Ok;
  error = "it is " + engine::DescribeEntry(file) + ", not a regular file";
  return Found::Damaged;
}

}  // namespace

bool AnalyticsQueue::Open(const std::filesystem::path& file, std::string& error, bool readOnly) {
  // The old connection is closed and the flags cleared first, so after a failed Open the queue is
  // closed and the flags describe this attempt alone.
  db_.reset();
  recovery_.clear();
  damaged_ = false;
  locked_ = false;
  if (!readOnly) {
    // The data folder may be reached through links its user chose; the queue's own folder in
    // it must be a real one, or the queue would be written wherever a planted link points.
    std::error_code ec;
    if (file.parent_path().has_parent_path())
      std::filesystem::create_directories(file.parent_path().parent_path(), ec);
    std::string note;
    if (!engine::EnsureRealFolder(file.parent_path(), error, &note)) return false;
    recovery_ = note;
  }
  std::string note;
  Found found = CheckEntries(file, readOnly, error, note);
  if (readOnly && engine::EntryAt(file.parent_path()) != engine::EntryKind::Folder) {
    // Read through a link in place of the folder, even a reader would leave SQLite's index
    // wherever the link points.
    error = "its folder is " + engine::DescribeEntry(file.parent_path()) + ", not a folder";
    // Replaces whatever CheckEntries found, so the file is not opened. With readOnly set nothing
    // is moved aside either; the caller only sees damaged().
    found = Found::Damaged;
  }
  if (!note.empty()) recovery_ += (recovery_.empty() ? "" : "; ") + note;
  auto db = std::make_unique<Db>();
  auto tryOpen = [&](const std::string& name) {
    // A reader opens read-write too, only without creating anything: a read-only connection to
    // a database in WAL mode fails when it cannot create the shared-memory file itself.
    // NOFOLLOW: SQLite itself refuses a link at the queue's name.
    const int flags =
        (readOnly ? SQLITE_OPEN_READWRITE : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) |
        SQLITE_OPEN_NOFOLLOW;
    // SQLite can hand back a connection even when opening fails. It is needed for the error text
    // and code, and must then be closed.
    int rc = sqlite3_open_v2(name.c_str(), &db->db, flags, nullptr);
    if (rc != SQLITE_OK) {
      error = db->db ? sqlite3_errmsg(db->db) : sqlite3_errstr(rc);
      const int code = db->db ? sqlite3_extended_errcode(db->db) : rc;
      db->Close();
      return Classify(code);
    }
    // The one wait for another program's lock: the caller then keeps this run's events in
    // memory (OpenInMemory), so no later write waits again.
    sqlite3_busy_timeout(db->db, 2000);
    // Runs before the journal mode and schema are set, because those write to the file. A reader
    // stops after this check.
    Found checked = CheckQueue(db->db, error);
    if (checked == Found::Ok && !readOnly &&
        (!db->Exec(kJournalMode, error) || !db->Exec("PRAGMA synchronous=NORMAL;", error) ||
         !db->Exec(kSchema, error)))
      checked = Classify(sqlite3_extended_errcode(db->db));
    // Closing here releases the file before it may be moved aside, and leaves db empty for a
    // second tryOpen.
    if (checked != Found::Ok) db->Close();
    return checked;
  };
  std::string name;
  if (found == Found::Ok) {
    name = engine::SqliteFileName(file, error);
    found = name.empty() ? Found::Failed : tryOpen(name);
  }
  // Locked and Failed do not come this way: a queue that another program holds is intact and must
  // stay in place.
  if (found == Found::Damaged && !readOnly) {
    std::string why;
    const auto aside = engine::MoveDatabaseAside(file, why);
    if (aside.empty()) {
      error = "it is damaged (" + error + ") and cannot be moved aside (" + why + ")";
      return false;
    }
    recovery_ += (recovery_.empty() ? "" : "; ") +
                 ("the upload queue " + file.string() + " was unreadable (" + error +
                  "); moved aside to " + aside.string() + " and starting a fresh queue");
    name = engine::SqliteFileName(file, error);
    // One retry only. If the fresh file fails too, its result decides the flags and Open returns
    // false.
    found = name.empty() ? Found::Failed : tryOpen(name);
  }
  damaged_ = found == Found::Damaged;
  locked_ = found == Found::Locked;
  if (found != Found::Ok) return false;
  db_ = std::move(db);
  return true;
}

// Makes an empty queue that lasts as long as the connection. The recovery text and the damaged and
// locked flags keep what the last Open set.
bool AnalyticsQueue::OpenInMemory(std::string& error) {
  db_.reset();
  auto db = std::make_unique<Db>();
  if (sqlite3_open(":memory:", &db->db) != SQLITE_OK || !db->Exec(kSchema, error)) {
    if (error.empty()) error = "cannot make a queue in memory";
    return false;
  }
  db_ = std::move(db);
  return true;
}

const std::string& AnalyticsQueue::recovery() const {
  return recovery_;
}

bool AnalyticsQueue::damaged() const {
  return damaged_;
}

bool AnalyticsQueue::locked() const {
  return locked_;
}

// Returns how many events the cap dropped, or -1 with error set. Inserts and drops share one
// transaction, so a failure stores none of the new events and loses none of the old.
std::int64_t AnalyticsQueue::Push(std::string_view service, std::vector<QueuedEvent>& events,
                                  std::int64_t maxEvents, std::int64_t maxBytes, std::string& error,
                                  const std::function<bool(std::string_view)>& dropFirst) {
  if (!isOpen()) {
    error = "the queue is not open";
    return -1;
  }
  locked_ = false;
  // IMMEDIATE takes the write lock at once, so another program's lock shows up here, before
  // anything has been inserted.
  if (!db_->Exec("BEGIN IMMEDIATE;", error)) {
    locked_ = Classify(sqlite3_extended_errcode(db_->db)) == Found::Locked;
    return -1;
  }
  // Error text and code are read before the ROLLBACK, which would overwrite them on the
  // connection.
  auto fail = [&] {
    error = sqlite3_errmsg(db_->db);
    locked_ = Classify(sqlite3_extended_errcode(db_->db)) == Found::Locked;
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
      // A stepped statement must be reset before it can be bound again.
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
    // The cast makes LENGTH count bytes instead of characters: "é" is one character but two bytes
    // in UTF-8. Peek measures payloads in bytes too. COALESCE turns the NULL sum of no rows into
    // 0.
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
    // Two passes from the oldest: first the events the caller would rather lose, then any.
    std::vector<std::int64_t> doomed;
    // Without dropFirst only the second pass runs. Example: seq 1 to 5 are queued, maxEvents is 3
    // and dropFirst accepts only 4. Pass 0 dooms 4, leaving a count of 4; pass 1 dooms 1, leaving
    // 3, and dropped is 2. Events just inserted can be doomed like older ones.
    for (int pass = dropFirst ? 0 : 1; pass < 2 && (count > maxEvents || bytes > maxBytes);
         ++pass) {
      Statement oldest(db_->db,
                       pass == 0 ? "SELECT seq, LENGTH(CAST(payload AS BLOB)), payload FROM events "
                                   "WHERE service = ?1 ORDER BY seq;"
                                 : "SELECT seq, LENGTH(CAST(payload AS BLOB)) FROM events "
                                   "WHERE service = ?1 ORDER BY seq;");
      if (!oldest) return fail();
      oldest.Text(1, service);
      while ((count > maxEvents || bytes > maxBytes) && sqlite3_step(oldest.get()) == SQLITE_ROW) {
        const std::int64_t seq = sqlite3_column_int64(oldest.get(), 0);
        if (pass == 0 && !dropFirst(oldest.ColumnText(2))) continue;
        // Nothing is deleted until both passes are over, so this pass meets the rows of the first
        // again and must not count them twice.
        if (pass == 1 && std::find(doomed.begin(), doomed.end(), seq) != doomed.end()) continue;
        doomed.push_back(seq);
        bytes -= sqlite3_column_int64(oldest.get(), 1);
        --count;
        ++dropped;
      }
    }
    Statement remove(db_->db, "DELETE FROM events WHERE service = ?1 AND seq = ?2;");
    if (!remove) return fail();
    for (std::int64_t seq : doomed) {
      sqlite3_reset(remove.get());
      remove.Text(1, service);
      remove.Int(2, seq);
      if (sqlite3_step(remove.get()) != SQLITE_DONE) return fail();
    }
  }
  if (!db_->Exec("COMMIT;", error)) return fail();
  return dropped;
}

// Returns the oldest events in seq order and leaves them queued. An unopened queue or a failed
// prepare gives an empty list with more false.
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
    // The first event is taken whatever its size, or one larger than maxBytes would block the
    // queue for good. With maxBytes 100 and payloads of 60, 30 and 20 bytes, the first two make
    // 90; the third would make 110, so it stays behind and more is set.
    if (!out.empty() && bytes + e.payload.size() > maxBytes) {
      if (more) *more = true;
      break;
    }
    bytes += e.payload.size();
    out.push_back(std::move(e));
  }
  return out;
}

// lastSeq is included: with 4, 7 and 9 queued, passing 7 leaves 9. The service filter is essential
// because all services draw on one sequence. Finding nothing to delete is a success, so repeating
// a removal does no harm.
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
  locked_ = false;
  if (sqlite3_step(remove.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(db_->db);
    locked_ = Classify(sqlite3_extended_errcode(db_->db)) == Found::Locked;
    return false;
  }
  return true;
}

// Each requested service gets an entry even with nothing queued, and services found only in the
// table are added. The map sorts by name: asking for b and a while c has events gives a, b, c.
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
