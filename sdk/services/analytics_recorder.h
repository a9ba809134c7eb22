#pragma once
// The record of every call the analytics clients receive: one JSON line per call, appended to
// `<persistent data>/analytics/<service>.jsonl`. The main thread only copies the line into a
// per-service queue (a byte buffer that keeps its capacity, so a warm queue allocates
// nothing); a background writer appends the queues to their files and flushes them at least
// every flush interval, on Flush() and on Shutdown() (run by the destructor, so tearing the
// world down loses no queued line).
//
// A full queue (the disk stalled for longer than the queue holds) drops further calls rather
// than stall a frame: each dropped call is counted, the first drop of a writer cycle logs one
// warning, and the file gets a line {"dropped":N} where the calls went missing.
//
// What allocates: once warm, an event call allocates nothing on the main thread (the line is
// built in line(), copied into the queue, and the writer swaps buffers, so both keep their
// capacity). Allocations happen only when a line is longer than any before it or a queue grows
// past its previous peak, on a client's first use (the service, the writer thread, the file),
// in calls made after Shutdown, and in the AppsFlyer key calls (the masked copy of the key).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "sdk/services/event_parameter.h"
#include "sdk/services/json_line.h"

namespace engine {
class World;
}

namespace engine::services {

class DeliveryWorker;

enum class AnalyticsService {
  Firebase,
  Crashlytics,
  GoogleAnalytics,
  Facebook,
  GameAnalytics,
  AppsFlyer
};
inline constexpr std::size_t kAnalyticsServiceCount = 6;

/// The file stem of a service: "firebase", "crashlytics", "google_analytics", "facebook",
/// "gameanalytics", "appsflyer".
std::string_view AnalyticsServiceName(AnalyticsService service);

/// Writes the parameter's value as field `key` of `line`, in its own JSON type.
void WriteParameterValue(JsonLine& line, std::string_view key, const EventParameter& parameter);

struct AnalyticsRecorderSettings {
  /// Bytes that may wait in one service's queue; a call that does not fit is dropped.
  std::size_t queueCapacityBytes = 1u << 20;
  /// Longest time a queued line waits before it is written and flushed to the file.
  double flushIntervalSeconds = 1.0;
};

/// World service: world.Service<AnalyticsRecorder>(). Main-thread calls only.
class AnalyticsRecorder {
 public:
  explicit AnalyticsRecorder(World& world);
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  /// Replaces the settings; a smaller capacity applies to the next call queued.
  void Configure(const AnalyticsRecorderSettings& settings);
  AnalyticsRecorderSettings settings() const;

  /// The reused buffer in which a client builds its next line (JsonLine::Begin ... then Commit).
  JsonLine& line() { return line_; }
  /// Queues the line built in line() (closing it) for `service`; false when it was dropped.
  bool Commit(AnalyticsService service);
  /// Queues one complete JSON line (without its newline) for `service`; false when dropped.
  bool Append(AnalyticsService service, std::string_view jsonLine);

  /// Blocks until every line queued before the call is in its file and flushed.
  void Flush();
  /// Builds without threads: writes the queues once the flush interval has passed since the
  /// last write (or a queue is past half full). Call once a frame; nothing with a writer.
  void Tick();
  /// Writes everything queued, stops the writer and closes the files. Later calls are written
  /// straight to the files on the calling thread, so nothing queued late is lost either.
  void Shutdown();

  /// Calls dropped because the service's queue was full (or its file could not be written).
  std::uint64_t dropped(AnalyticsService service) const;
  /// Lines written to the service's file by this recorder.
  std::uint64_t written(AnalyticsService service) const;
  /// `<persistent data>/analytics/<service>.jsonl`.
  std::filesystem::path FilePath(AnalyticsService service) const;

  /// Also hands every line written for the services `worker` accepts to it (on the writer),
  /// and runs its work there; see analytics_delivery.h.
  void AttachDelivery(std::shared_ptr<DeliveryWorker> worker);
  /// Wakes the writer for the delivery's work (any thread).
  void WakeWriter();

  /// Tests: while held, the writer takes nothing from the queues on its own (Flush and
  /// Shutdown still write), so a test can fill a queue deterministically.
  void HoldWriterForTesting(bool hold);

 private:
  struct Slot {
    std::string pending;  // lines waiting, each ending in '\n'
    std::uint64_t pendingLines = 0;
    std::uint64_t droppedSinceTake = 0;
    bool warned = false;  // a drop was logged in this writer cycle
  };
  struct Output {
    std::string writing;  // swapped with Slot::pending by the writer
    std::uint64_t lines = 0;
    std::uint64_t dropped = 0;
    std::FILE* file = nullptr;
    bool failed = false;
  };

  // Guards the queues: taken for every call, held for a copy, so an uncontended atomic flag
  // costs the frame less than a mutex; the writer holds it only to swap the buffers.
  class SpinLock {
   public:
    void lock() {
      while (locked_.exchange(true, std::memory_order_acquire))
        while (locked_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() { locked_.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> locked_{false};
  };

  void StartWriter();
  void WriterLoop();
  bool TakePending();  // moves the queues to the outputs; false when all were empty
  void WriteOnThisThread();
  void WriteTaken(DeliveryWorker* delivery);
  bool WriteOut(std::size_t index, std::string_view data, std::uint64_t lines);
  void ReportWriteErrors();

  World* world_;
  std::filesystem::path folder_;
  JsonLine line_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable flushed_;
  AnalyticsRecorderSettings settings_;
  SpinLock slotsLock_;
  std::array<Slot, kAnalyticsServiceCount> slots_;  // under slotsLock_
  std::atomic<std::size_t> capacity_{AnalyticsRecorderSettings{}.queueCapacityBytes};
  std::uint64_t flushRequested_ = 0;
  std::uint64_t flushDone_ = 0;
  std::atomic<bool> urgent_{false};  // a queue is past half full
  bool deliveryWork_ = false;
  bool hold_ = false;
  bool stop_ = false;
  std::string writeError_;  // set by the writer, logged by the main thread

  std::array<Output, kAnalyticsServiceCount> outputs_;  // writer thread only
  std::array<std::atomic<std::uint64_t>, kAnalyticsServiceCount> written_{};
  std::array<std::atomic<std::uint64_t>, kAnalyticsServiceCount> dropped_{};
  std::atomic<bool> hasWriteError_{false};
  std::thread writer_;
  bool shutdown_ = false;
  std::shared_ptr<DeliveryWorker> delivery_;  // set before the writer takes it (under mutex_)
  double lastWrite_ = 0;  // unscaled time of the last write without a writer thread
};

}  // namespace engine::services
