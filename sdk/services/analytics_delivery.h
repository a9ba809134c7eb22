#pragma once
// Delivery of the analytics record to the services that publish a server API (Google Analytics
// v4, GameAnalytics; see analytics_upload.h). Configured with endpoints, each such service's
// recorded calls also go, on the background writer that appends the record, into the delivery
// queue (analytics_queue.h); the main thread's cost per event does not change. Without an
// endpoint nothing is queued or sent, and this service is never created.
//
// Sending (main thread, once per frame, never waiting): each service sends one batch at a time,
// every few seconds while events wait and at once when the application pauses or quits. The
// writer reads the batch from the queue and builds the request (gzip and signature included);
// the engine's HTTP client sends it and delivers the answer on the main thread:
//   2xx          the batch is removed from the queue (the next one follows at once if more wait)
//   no answer, 5xx, 429   retried after an exponential back-off with jitter, or when the
//                answer's Retry-After says (seconds or an HTTP date, at most an hour;
//                unreadable: the back-off)
//   307, 308     followed (the same POST) to the same scheme and host, or to the same host
//                over https; at most 5 hops
//   other 3xx    (and 307/308 elsewhere) the batch stays queued and is retried after the
//                back-off, with one warning: a POST is never turned into a GET
//   other 4xx    the batch can never succeed: one error line, and it is removed
// Quitting sends what waits, a running back-off included (one more try).
// Delivery is at least once: a batch answered after a kill, or whose answer was lost, is sent
// again at the next launch, and every event carries its id so a collector can drop repeats.
// Every answer writes a trace line {"kind":"upload","service":..,"events":N,"status":..}
// (status 0: no answer). Secrets never reach the log, the trace or the record.
//
// Single-threaded builds (the browser) have no writer thread: the delivery's own frame tick runs
// the worker's queue work (a batch asked for is prepared and sent in the same tick), an answer
// arrives on a later tick, and quitting never waits: the host calls FinishStep on its later
// ticks instead. The delivery only talks to the worker through its inbox and outbox, so the
// rules, payloads and trace lines are the same either way.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/analytics_upload.h"

namespace engine {
class HttpRequest;
struct HttpResult;
}  // namespace engine

namespace engine::services {

/// The writer's side of the delivery: it queues the recorded calls and prepares batches. Feed
/// and Cycle run on the background writer (or a frame tick); the rest on any thread.
class DeliveryWorker {
 public:
  /// `unixMs`: the wall clock the events are stamped with (any thread).
  DeliveryWorker(const AnalyticsUploadSettings& settings, std::filesystem::path queueFile,
                 std::function<std::int64_t()> unixMs);
  ~DeliveryWorker();

  /// The services this worker queues.
  bool Accepts(AnalyticsService service) const;
  /// Writer: encodes the recorded lines (each ending in '\n') of `service` and queues them.
  void Feed(AnalyticsService service, std::string_view lines);
  /// Writer: carries out what the main thread asked (removals, batches to prepare).
  void Cycle();
  /// True when the main thread asked for something since the last Cycle.
  bool HasCommands() const;

  /// Main thread: prepare the next batch of `service` (the answer arrives through TakeBatch).
  void RequestBatch(AnalyticsService service);
  /// Main thread: the events of `service` up to `lastSeq` are done with (sent or refused).
  void Remove(AnalyticsService service, std::int64_t lastSeq);
  /// Main thread, quitting: queue the events the services' libraries send at the end of a
  /// session (GameAnalytics' session end).
  void EndSessions();
  /// Main thread: the application went to the background or came back (the services' session
  /// events, GA4's engagement time).
  void Paused(bool paused);
  /// Main thread: the collector of `service` runs `seconds` ahead of the device's clock.
  void SetServerTimeOffset(AnalyticsService service, std::int64_t seconds);
  struct Prepared {
    UploadRequest batch;  // events == 0: nothing waits
    bool more = false;    // further events wait behind this batch
    std::optional<UploadRequest> init;
  };
  /// Main thread: the prepared batch of `service`, once there is one.
  std::optional<Prepared> TakeBatch(AnalyticsService service);
  /// Main thread: lines to log (level, text), oldest first.
  std::vector<std::pair<int, std::string>> TakeMessages();

  /// Called (any thread) when a command is posted, so the writer wakes up.
  void SetWake(std::function<void()> wake);

 private:
  struct Command {
    enum class Kind { Batch, Remove, EndSession, Pause, Resume, ServerTime } kind;
    AnalyticsService service;
    std::int64_t lastSeq = 0;  // ServerTime: the offset in seconds
  };
  void Message(int level, std::string text);
  void Post(Command command);
  void Queue(AnalyticsService service, std::vector<QueuedEvent>& events);
  bool EnsureOpen();
  bool FallBackToMemory(const std::string& error);
  ServiceUploader* Uploader(AnalyticsService service);
  // The next batch of the uploader's service, its events too old to send dropped first
  // (then `removed` is set).
  std::vector<QueuedEvent> PeekFresh(ServiceUploader& uploader, bool& more, bool& removed);

  AnalyticsUploadSettings settings_;
  std::filesystem::path queueFile_;
  std::function<std::int64_t()> unixMs_;
  std::vector<std::unique_ptr<ServiceUploader>> uploaders_;  // writer only
  AnalyticsQueue queue_;                                     // writer only
  bool openFailed_ = false;
  std::set<std::string> reported_;  // writer only: problems logged
  std::array<std::int64_t, kAnalyticsServiceCount> droppedUnreported_{};
  std::array<std::chrono::steady_clock::time_point, kAnalyticsServiceCount> lastDropReport_{};

  mutable std::mutex mutex_;
  std::vector<Command> inbox_;
  std::array<std::optional<Prepared>, kAnalyticsServiceCount> outbox_;
  std::vector<std::pair<int, std::string>> messages_;
  std::function<void()> wake_;
};

/// World service: world.Service<AnalyticsDelivery>(); created only when an endpoint is set.
class AnalyticsDelivery : public WorldSystem {
 public:
  explicit AnalyticsDelivery(World& world);
  ~AnalyticsDelivery() override;
  AnalyticsDelivery(const AnalyticsDelivery&) = delete;
  AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

  /// Starts delivering to the services with an endpoint (once; later calls are ignored). An
  /// endpoint that is not http:// or https:// is refused with an error line.
  void Configure(const AnalyticsUploadSettings& settings);
  bool configured() const { return worker_ != nullptr; }
  const AnalyticsUploadSettings& settings() const { return settings_; }

  /// Pausing or quitting: every service with nothing in flight and no back-off running asks for
  /// its next batch now; one with a batch in flight sends the next as soon as it is answered.
  void SendNow();
  /// The application went to the background (then what waits is sent now, GameAnalytics'
  /// session ends) or came back (a new GameAnalytics session starts).
  void Paused(bool paused);
  /// Quitting (after the record was flushed): sends what waits and waits up to the settings'
  /// quitWaitSeconds of real time for the answers; a failed batch stays queued for next time.
  /// Without threads it only starts sending and returns (see FinishStep).
  void FinishOnQuit();
  /// After FinishOnQuit: runs the answers that arrived and sends what follows them; true once
  /// no service has a batch in flight or more to send now (a back-off waits for next time).
  bool FinishStep();

  /// The clock of the batch interval and the back-off, in seconds (default: steady real time).
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  /// The wall clock in Unix milliseconds, called on the writer too (default: the system's);
  /// set before Configure.
  void SetWallClock(std::function<std::int64_t()> unixMs) { unixMs_ = std::move(unixMs); }
  /// Events acknowledged by the service's collector in this run (tests, tools).
  std::uint64_t delivered(AnalyticsService service) const;
  /// True when no service has a batch being prepared or in flight.
  bool idle() const;

  void OnInput(World& world) override;
  /// In the background the uploads go on: the requests started at the pause are answered.
  void OnSuspended(World& world) override;
  int SystemOrder() const override { return -90; }

 private:
  struct Lane {
    enum class State { Idle, Preparing, InFlight, Waiting, Off } state = State::Off;
    double dueAt = 0;
    int failures = 0;
    bool retriedAtOnce = false;       // the last failure's Retry-After said "now"
    std::set<std::string> announced;  // sessions whose init was answered in this run
    bool lastWasEmpty = false;        // the last batch prepared had nothing in it
    bool urgent = false;              // asked to send now while a batch was on its way
    bool clockWarned = false;         // an implausible server time was reported
    bool clockKnown = false;          // the collector's clock was taken (once per run)
    int hops = 0;                     // 307/308 redirects taken by the request in flight
    std::string target;               // where the request in flight went
    std::set<std::string> warned;     // redirect warnings given
    std::optional<DeliveryWorker::Prepared> prepared;
    std::shared_ptr<HttpRequest> request;
    std::uint64_t delivered = 0;
  };
  void Tick();
  void StepLanes();
  bool Finished() const;
  void Start(AnalyticsService service, const UploadRequest& request, bool init,
             std::string redirectedTo = {});
  void Answered(AnalyticsService service, bool init, const HttpResult& result);
  void Trace(AnalyticsService service, std::size_t events, long status);
  // The first session of the prepared batch without its init in this run, or "".
  static std::string UnannouncedSession(const Lane& lane);
  void RetryLater(Lane& lane, AnalyticsService service, const HttpResult& result,
                  const std::string& why = {});
  std::string Redact(std::string text) const;

  World* world_;
  AnalyticsUploadSettings settings_;
  std::shared_ptr<DeliveryWorker> worker_;
  std::array<Lane, kAnalyticsServiceCount> lanes_;
  std::function<double()> clock_;
  std::function<std::int64_t()> unixMs_;
  std::mt19937 jitter_{0x5eedu};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services
