#pragma once
// The delivery queue of the analytics uploads: `<persistent data>/analytics/queue.sqlite`, one
// table of events waiting to be sent, each with its service, a stable event id given when it
// was queued, the time it was queued and its payload in the service's own JSON form. SQLite in
// WAL mode with synchronous=NORMAL: every committed event survives a killed process (in the
// browser, whose SQLite has no WAL, a rollback journal).
//
// One connection per thread that uses it (the background writer; a program that inspects the queue
// reads with its own). A service's queue is capped: past the cap the oldest events are dropped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct QueuedEvent {
  std::int64_t seq = 0;  // order of queueing, across services; never reused
  std::string eventId;
  std::int64_t queuedMs = 0;  // Unix time in milliseconds
  std::string payload;
};

struct QueueSummary {
  std::string service;
  std::int64_t events = 0;
  std::int64_t bytes = 0;     // payload bytes
  std::int64_t oldestMs = 0;  // 0 when empty
};

class AnalyticsQueue {
 public:
  AnalyticsQueue();
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  /// Opens (creating it and its folder unless `readOnly`, which only reads an existing queue)
  /// the queue at `file`; false with `error` set when it cannot be used. Never through a link
  /// and never a FIFO: a damaged or foreign file, or an entry that is no regular file, counts
  /// as damaged and is moved aside for a fresh queue (unless `readOnly`; recovery() says what
  /// was moved). The folder's entry must be a real folder (anything else is moved aside too).
  bool Open(const std::filesystem::path& file, std::string& error, bool readOnly = false);
  /// A queue for this run only, for when the file cannot be used (locked, unwritable).
  bool OpenInMemory(std::string& error);
  bool isOpen() const;
  /// What the last Open had to move aside, as a sentence; empty when nothing.
  const std::string& recovery() const;
  /// The last Open found the file damaged (readOnly: left as it is; else: not even a fresh
  /// queue could be made).
  bool damaged() const;
  /// The last failure was another program's lock, held past the one wait (2 s).
  bool locked() const;

  /// Appends events of `service` in one transaction (their seq is assigned); then, while the
  /// service holds more than `maxEvents` or `maxBytes` of payload, drops its oldest events for
  /// which `dropFirst` holds, then its oldest of any kind. Returns how many were dropped; -1
  /// when the write failed (`error` set).
  std::int64_t Push(std::string_view service, std::vector<QueuedEvent>& events,
                    std::int64_t maxEvents, std::int64_t maxBytes, std::string& error,
                    const std::function<bool(std::string_view payload)>& dropFirst = {});
  /// The oldest events of `service`, at most `maxEvents` and, past the first, at most
  /// `maxBytes` of payload together; `more` tells whether further events wait behind them.
  std::vector<QueuedEvent> Peek(std::string_view service, std::size_t maxEvents,
                                std::size_t maxBytes, bool* more = nullptr);
  /// Removes the events of `service` up to and including `lastSeq` (sent, or refused for
  /// good).
  bool RemoveThrough(std::string_view service, std::int64_t lastSeq, std::string& error);
  /// Per service with events queued, in name order; the `services` given are listed even when
  /// empty.
  std::vector<QueueSummary> Summaries(const std::vector<std::string>& services = {});

 private:
  struct Db;
  std::unique_ptr<Db> db_;
  std::string recovery_;
  bool damaged_ = false;
  bool locked_ = false;
};

}  // namespace engine::services
