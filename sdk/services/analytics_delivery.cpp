#include "sdk/services/analytics_delivery.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <thread>

#include "engine/core/trace.h"
#include "engine/media/http.h"
#include "engine/media/http_date.h"
#include "engine/platform/json_text.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/persistent_sync.h"
#include "engine/platform/threads.h"

namespace engine::services {
namespace {

constexpr int kInfo = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;
// Between two warnings about a full queue (the first is at once).
constexpr auto kDropReportInterval = std::chrono::seconds(60);
// The longest wait a Retry-After may impose: a server that asks for days (or by mistake for
// centuries) would otherwise silence the uploads for good.
constexpr double kMaxRetryAfterSeconds = 3600;
// 307/308 hops one request may take.
constexpr int kMaxRedirects = 5;
// The collector's clock is taken only when it reads as a plausible present (2015 to 2100):
// an answer with an absurd server_ts would otherwise shift every event by centuries, or
// overflow the timestamps.
constexpr std::int64_t kMinServerTs = 1420070400;
constexpr std::int64_t kMaxServerTs = 4102444800;

std::size_t Index(AnalyticsService s) {
  return static_cast<std::size_t>(s);
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The parts of an http(s) address that decide where a request goes.
struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case, without the port
  std::string port;    // the scheme's default when none is written
  std::string rest;    // path and query
};

std::optional<Origin> ParseOrigin(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  Origin o;
  for (char c : url.substr(0, colon))
    o.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
  std::string_view after = url.substr(colon + 3);
  const std::size_t end = after.find_first_of("/?#");
  std::string_view authority = after.substr(0, end);
  o.rest = end == std::string_view::npos ? "/" : std::string(after.substr(end));
  if (authority.find('@') != std::string_view::npos || authority.empty()) return std::nullopt;
  std::string_view hostPart = authority;
  if (const std::size_t p = authority.rfind(':');
      p != std::string_view::npos && authority.find(']', p) == std::string_view::npos) {
    hostPart = authority.substr(0, p);
    o.port = std::string(authority.substr(p + 1));
  }
  for (char c : hostPart) o.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (o.port.empty()) o.port = o.scheme == "https" ? "443" : "80";
  return o;
}

// Where a 307/308 may take an upload: the same scheme and host, or the same host over https
// (an upgrade). Anywhere else would hand the batch (and its signature) to another party.
bool RedirectAllowed(const Origin& from, const Origin& to) {
  if (from.host != to.host) return false;
  if (from.scheme == to.scheme) return from.port == to.port;
  return from.scheme == "http" && to.scheme == "https";
}

// The absolute address of a Location value, read against the address that answered.
std::string ResolveLocation(const Origin& base, std::string_view location) {
  if (ParseOrigin(location)) return std::string(location);
  if (location.substr(0, 2) == "//") return base.scheme + ":" + std::string(location);
  const bool defaultPort = base.port == (base.scheme == "https" ? "443" : "80");
  std::string origin = base.scheme + "://" + base.host + (defaultPort ? "" : ":" + base.port);
  if (!location.empty() && location.front() == '/') return origin + std::string(location);
  return {};  // a relative path without a leading slash: too unusual to guess
}

// The same address up to the spelling of its scheme, host and default port.
bool SameAddress(std::string_view a, std::string_view b) {
  std::optional<Origin> x = ParseOrigin(a), y = ParseOrigin(b);
  if (!x || !y) return a == b;
  return x->scheme == y->scheme && x->host == y->host && x->port == y->port && x->rest == y->rest;
}

// Loopback addresses: the only ones an upload may reach over plain http (a local collector,
// tests); anything else carries the players' data and the signature in the clear.
bool IsLoopbackHost(std::string_view host) {
  return host == "localhost" || host == "[::1]" || host.substr(0, 4) == "127.";
}

}  // namespace

// ---- DeliveryWorker ----

DeliveryWorker::DeliveryWorker(const AnalyticsUploadSettings& settings,
                               std::filesystem::path queueFile,
                               std::function<std::int64_t()> unixMs)
    : settings_(settings), queueFile_(std::move(queueFile)), unixMs_(std::move(unixMs)) {
  uploaders_.resize(kAnalyticsServiceCount);
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i) {
    auto s = static_cast<AnalyticsService>(i);
    if (settings_.Uploads(s))
      uploaders_[i] = MakeServiceUploader(s, settings_, queueFile_.parent_path());
  }
}

DeliveryWorker::~DeliveryWorker() = default;

bool DeliveryWorker::Accepts(AnalyticsService service) const {
  return uploaders_[Index(service)] != nullptr;
}

ServiceUploader* DeliveryWorker::Uploader(AnalyticsService service) {
  return uploaders_[Index(service)].get();
}

void DeliveryWorker::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void DeliveryWorker::Message(int level, std::string text) {
  std::lock_guard lock(mutex_);
  messages_.emplace_back(level, RedactSecrets(std::move(text), settings_.Secrets()));
}

bool DeliveryWorker::EnsureOpen() {
  if (queue_.isOpen()) return true;
  if (openFailed_) return false;
  std::string error;
  const bool opened = queue_.Open(queueFile_, error);
  if (!queue_.recovery().empty()) Message(kError, "Analytics: " + queue_.recovery());
  if (opened) return true;
  // A file that cannot be used (locked by another program, a read-only folder) still lets
  // this run upload: its events wait in memory, and are lost only if the game is killed.
  std::string memoryError;
  if (queue_.OpenInMemory(memoryError)) {
    // A data folder that cannot be written at all is said once, by the store.
    if (engine::FolderWritable(queueFile_.parent_path()) ||
        engine::FolderWritable(queueFile_.parent_path().parent_path()))
      Message(kError, "Analytics: cannot open the upload queue " + queueFile_.string() + ": " +
                          error + "; this run's events wait in memory and are not kept");
    return true;
  }
  openFailed_ = true;
  Message(kError, "Analytics: cannot open the upload queue " + queueFile_.string() + ": " + error +
                      "; nothing is sent");
  return false;
}

// The queue's file was locked past its one wait: the rest of the run queues in memory, so no
// later write waits again; what the file holds goes on a later launch.
bool DeliveryWorker::FallBackToMemory(const std::string& error) {
  if (!queue_.locked()) return false;
  std::string memoryError;
  if (!queue_.OpenInMemory(memoryError)) return false;
  Message(kError, "Analytics: the upload queue " + queueFile_.string() +
                      " is locked by another program (" + error +
                      "); this run's events wait in memory and are not kept");
  return true;
}

void DeliveryWorker::Feed(AnalyticsService service, std::string_view lines) {
  ServiceUploader* uploader = Uploader(service);
  if (!uploader || lines.empty() || !EnsureOpen()) return;
  const std::int64_t now = unixMs_();
  std::vector<QueuedEvent> events;
  std::string problem;
  while (!lines.empty()) {
    std::size_t nl = lines.find('\n');
    std::string_view line = lines.substr(0, nl);
    lines = nl == std::string_view::npos ? std::string_view{} : lines.substr(nl + 1);
    nlohmann::json record = ParseJson(line);
    if (!record.is_object() || !record.contains("op")) continue;  // e.g. a {"dropped":N} mark
    QueuedEvent e;
    e.eventId = NewUuid();
    e.queuedMs = now;
    std::optional<std::string> payload = uploader->Encode(record, e.eventId, now, problem);
    if (!payload) {
      // Reported once per kind of problem; the call stays in the record.
      if (!problem.empty() && reported_.insert(problem).second)
        Message(kWarning, "Analytics: not sending a " + std::string(AnalyticsServiceName(service)) +
                              " event: " + problem + " (it stays in the record)");
      continue;
    }
    for (auto& [id, preceding] : uploader->TakePreceding())
      events.push_back({0, std::move(id), now, std::move(preceding)});
    e.payload = std::move(*payload);
    events.push_back(std::move(e));
  }
  uploader->Persist();
  if (events.empty()) return;
  Queue(service, events);
}

void DeliveryWorker::Queue(AnalyticsService service, std::vector<QueuedEvent>& events) {
  std::string error;
  ServiceUploader* uploader = Uploader(service);
  // At the cap the uploader's least needed kind goes first.
  auto dropFirst = [uploader](std::string_view payload) { return uploader->DropFirst(payload); };
  std::int64_t dropped =
      queue_.Push(AnalyticsServiceName(service), events, settings_.maxQueuedEvents,
                  settings_.maxQueuedBytes, error, dropFirst);
  if (dropped < 0 && FallBackToMemory(error))
    dropped = queue_.Push(AnalyticsServiceName(service), events, settings_.maxQueuedEvents,
                          settings_.maxQueuedBytes, error, dropFirst);
  if (dropped < 0) {
    Message(kError, "Analytics: cannot queue " + std::string(AnalyticsServiceName(service)) +
                        " events for upload: " + error);
    return;
  }
  std::size_t i = Index(service);
  droppedUnreported_[i] += dropped;
  const auto nowSteady = std::chrono::steady_clock::now();
  if (droppedUnreported_[i] > 0 && (lastDropReport_[i] == std::chrono::steady_clock::time_point{} ||
                                    nowSteady - lastDropReport_[i] >= kDropReportInterval)) {
    Message(kWarning, "Analytics: the " + std::string(AnalyticsServiceName(service)) +
                          " upload queue is full (" + std::to_string(settings_.maxQueuedEvents) +
                          " events or " + std::to_string(settings_.maxQueuedBytes) +
                          " bytes); dropped " + std::to_string(droppedUnreported_[i]) +
                          " events, the oldest of the least needed kind first");
    droppedUnreported_[i] = 0;
    lastDropReport_[i] = nowSteady;
  }
}

bool DeliveryWorker::HasCommands() const {
  std::lock_guard lock(mutex_);
  return !inbox_.empty();
}

void DeliveryWorker::Cycle() {
  std::vector<Command> commands;
  {
    std::lock_guard lock(mutex_);
    commands.swap(inbox_);
  }
  bool changed = false;  // the queue file was written
  for (const Command& c : commands) {
    ServiceUploader* uploader = Uploader(c.service);
    if (!uploader) continue;
    const std::string_view name = AnalyticsServiceName(c.service);
    if (c.kind == Command::Kind::EndSession || c.kind == Command::Kind::Pause ||
        c.kind == Command::Kind::Resume) {
      // The events the client library adds on its own at these moments.
      QueuedEvent e;
      e.eventId = NewUuid();
      e.queuedMs = unixMs_();
      std::optional<std::string> payload =
          c.kind == Command::Kind::EndSession
              ? uploader->EndSession(e.eventId, e.queuedMs)
              : uploader->Paused(c.kind == Command::Kind::Pause, e.eventId, e.queuedMs);
      if (payload && EnsureOpen()) {
        e.payload = std::move(*payload);
        std::vector<QueuedEvent> events;
        events.push_back(std::move(e));
        Queue(c.service, events);
        changed = true;
      }
      continue;
    }
    if (c.kind == Command::Kind::ServerTime) {
      uploader->SetServerTimeOffset(c.lastSeq);
      continue;
    }
    if (c.kind == Command::Kind::Remove) {
      std::string error;
      // Sent events that stay in a locked file go again on a later launch, under the same ids.
      if (EnsureOpen() && !queue_.RemoveThrough(name, c.lastSeq, error) && !FallBackToMemory(error))
        Message(kError, "Analytics: cannot remove sent " + std::string(name) +
                            " events from the upload queue: " + error);
      changed = true;
      continue;
    }
    Prepared prepared;
    if (EnsureOpen()) {
      std::vector<QueuedEvent> batch = PeekFresh(*uploader, prepared.more, changed);
      if (!batch.empty()) {
        prepared.batch = uploader->Batch(batch);
        prepared.init = uploader->Init();
      }
    }
    std::lock_guard lock(mutex_);
    outbox_[Index(c.service)] = std::move(prepared);
  }
  for (auto& uploader : uploaders_)
    if (uploader) uploader->Persist();
  // In the browser the folder is a copy in memory until it is written back; coalesced there.
  if (changed) SyncPersistentData();
}

std::vector<QueuedEvent> DeliveryWorker::PeekFresh(ServiceUploader& uploader, bool& more,
                                                   bool& removed) {
  const std::string_view name = AnalyticsServiceName(uploader.service());
  const std::int64_t maxAge = uploader.maxEventAgeMs();
  std::int64_t stale = 0;
  std::vector<QueuedEvent> batch;
  for (;;) {
    batch = queue_.Peek(name, uploader.maxBatchEvents(), uploader.maxBatchBytes(), &more);
    if (maxAge <= 0 || batch.empty()) break;
    // Oldest first, so the stale ones lead (a clock set back aside, which only delays them).
    const std::int64_t cutoff = unixMs_() - maxAge;
    std::size_t n = 0;
    while (n < batch.size() && batch[n].queuedMs < cutoff) ++n;
    if (n == 0) break;
    std::string error;
    if (!queue_.RemoveThrough(name, batch[n - 1].seq, error)) {
      Message(kError, "Analytics: cannot remove stale " + std::string(name) +
                          " events from the upload queue: " + error);
      batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(n));
      break;
    }
    stale += static_cast<std::int64_t>(n);
    removed = true;
  }
  if (stale > 0)
    Message(kWarning, "Analytics: dropped " + std::to_string(stale) + " " + std::string(name) +
                          " events queued more than " + std::to_string(maxAge / 3'600'000) +
                          " hours ago, which the service would file under the wrong time");
  return batch;
}

void DeliveryWorker::Post(Command command) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back(command);
    wake = wake_;
  }
  if (wake) wake();
}

void DeliveryWorker::RequestBatch(AnalyticsService service) {
  Post({Command::Kind::Batch, service, 0});
}

void DeliveryWorker::Remove(AnalyticsService service, std::int64_t lastSeq) {
  Post({Command::Kind::Remove, service, lastSeq});
}

void DeliveryWorker::EndSessions() {
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i)
    if (uploaders_[i]) Post({Command::Kind::EndSession, static_cast<AnalyticsService>(i), 0});
}

void DeliveryWorker::Paused(bool paused) {
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i)
    if (uploaders_[i])
      Post({paused ? Command::Kind::Pause : Command::Kind::Resume, static_cast<AnalyticsService>(i),
            0});
}

void DeliveryWorker::SetServerTimeOffset(AnalyticsService service, std::int64_t seconds) {
  Post({Command::Kind::ServerTime, service, seconds});
}

std::optional<DeliveryWorker::Prepared> DeliveryWorker::TakeBatch(AnalyticsService service) {
  std::unique_lock lock(mutex_, std::try_to_lock);  // the frame never waits for the writer
  if (!lock.owns_lock()) return std::nullopt;
  std::optional<Prepared> out;
  out.swap(outbox_[Index(service)]);
  return out;
}

std::vector<std::pair<int, std::string>> DeliveryWorker::TakeMessages() {
  std::vector<std::pair<int, std::string>> out;
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (lock.owns_lock()) out.swap(messages_);
  return out;
}

// ---- AnalyticsDelivery ----

AnalyticsDelivery::AnalyticsDelivery(World& world)
    : world_(&world), clock_(SteadySeconds), unixMs_(NowMs) {
  world.Service<AnalyticsRecorder>();  // created first, so it outlives this service
}

AnalyticsDelivery::~AnalyticsDelivery() {
  *alive_ = false;
  for (Lane& lane : lanes_)
    if (lane.request) lane.request->Cancel();
}

void AnalyticsDelivery::Configure(const AnalyticsUploadSettings& settings) {
  if (worker_) return;
  settings_ = settings;
  if (settings_.sessionStartMs == 0) settings_.sessionStartMs = unixMs_();
  auto check = [&](AnalyticsService s, std::string& endpoint,
                   std::initializer_list<const std::string*> keys, const char* what) {
    if (endpoint.empty()) return;
    if (!IsWebAddress(endpoint)) {
      world_->log().Error(Redact("Analytics: the " + std::string(AnalyticsServiceName(s)) +
                                 " endpoint '" + endpoint +
                                 "' is not an http:// or https:// address; nothing is sent"));
      endpoint.clear();
      return;
    }
    if (std::optional<Origin> origin = ParseOrigin(endpoint);
        !origin || (origin->scheme != "https" && !IsLoopbackHost(origin->host))) {
      world_->log().Error(Redact("Analytics: the " + std::string(AnalyticsServiceName(s)) +
                                 " endpoint '" + endpoint +
                                 "' is not https:// (plain http only reaches a loopback "
                                 "address); nothing is sent"));
      endpoint.clear();
      return;
    }
    for (const std::string* key : keys)
      if (key->empty()) {
        world_->log().Error("Analytics: the " + std::string(AnalyticsServiceName(s)) +
                            " endpoint is set but " + what + " is missing; nothing is sent");
        endpoint.clear();
        return;
      }
  };
  check(AnalyticsService::GoogleAnalytics, settings_.googleAnalyticsEndpoint,
        {&settings_.googleAnalyticsMeasurementId, &settings_.googleAnalyticsApiSecret},
        "the measurement id or the API secret");
  check(AnalyticsService::GameAnalytics, settings_.gameAnalyticsEndpoint,
        {&settings_.gameAnalyticsGameKey, &settings_.gameAnalyticsSecretKey},
        "the game key or the secret key");
  bool any = false;
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i) {
    bool on = settings_.Uploads(static_cast<AnalyticsService>(i));
    lanes_[i].state = on ? Lane::State::Idle : Lane::State::Off;
    lanes_[i].dueAt = 0;  // what an earlier launch left queued goes at once
    any = any || on;
  }
  if (!any) return;
  AnalyticsRecorder& recorder = world_->Service<AnalyticsRecorder>();
  worker_ = std::make_shared<DeliveryWorker>(
      settings_, recorder.FilePath(AnalyticsService::Firebase).parent_path() / "queue.sqlite",
      unixMs_);
  recorder.AttachDelivery(worker_);
}

void AnalyticsDelivery::SendNow() {
  for (Lane& lane : lanes_) {
    if (lane.state == Lane::State::Idle) lane.dueAt = 0;
    // A batch already on its way: what waits behind it goes as soon as it is answered.
    if (lane.state == Lane::State::Preparing || lane.state == Lane::State::InFlight)
      lane.urgent = true;
  }
  Tick();
}

void AnalyticsDelivery::Paused(bool paused) {
  if (!worker_) return;
  worker_->Paused(paused);
  if (paused) SendNow();
}

void AnalyticsDelivery::OnSuspended(World&) {
  Tick();
}

bool AnalyticsDelivery::idle() const {
  return std::none_of(lanes_.begin(), lanes_.end(), [](const Lane& l) {
    return l.state == Lane::State::Preparing || l.state == Lane::State::InFlight;
  });
}

void AnalyticsDelivery::FinishOnQuit() {
  if (!worker_) return;
  worker_->EndSessions();
  // A back-off still running gets one more try: what waits is sent if the server is back.
  for (Lane& lane : lanes_)
    if (lane.state == Lane::State::Waiting) {
      lane.state = Lane::State::Idle;
      lane.dueAt = 0;
    }
  SendNow();
  // The page's frame must never wait: its host calls FinishStep on later ticks instead.
  if (!kHasThreads) return;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(settings_.quitWaitSeconds));
  while (!FinishStep() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool AnalyticsDelivery::Finished() const {
  return std::all_of(lanes_.begin(), lanes_.end(), [](const Lane& l) {
    return l.state == Lane::State::Off || l.state == Lane::State::Waiting ||
           (l.state == Lane::State::Idle && l.lastWasEmpty);
  });
}

bool AnalyticsDelivery::FinishStep() {
  if (!worker_ || Finished()) return true;
  world_->mainThread()->Drain();  // the answers of the requests in flight
  for (Lane& lane : lanes_)
    if (lane.state == Lane::State::Idle) lane.dueAt = 0;
  Tick();
  return Finished();
}

std::uint64_t AnalyticsDelivery::delivered(AnalyticsService service) const {
  return lanes_[Index(service)].delivered;
}

void AnalyticsDelivery::OnInput(World&) {
  Tick();
}

void AnalyticsDelivery::Tick() {
  if (!worker_) return;
  StepLanes();
  // Without a writer thread the worker's queue work runs here, so a batch asked for above is
  // prepared and sent in this same tick.
  if (!kHasThreads && worker_->HasCommands()) {
    worker_->Cycle();
    StepLanes();
  }
}

void AnalyticsDelivery::StepLanes() {
  for (auto& [level, text] : worker_->TakeMessages()) {
    if (level == kError) {
      world_->log().Error(text);
    } else if (level == kWarning) {
      world_->log().Warning(text);
    } else {
      world_->log().Info(text);
    }
  }
  const double now = clock_();
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i) {
    Lane& lane = lanes_[i];
    auto service = static_cast<AnalyticsService>(i);
    switch (lane.state) {
      case Lane::State::Off:
      case Lane::State::InFlight:
        break;
      case Lane::State::Waiting:
        if (now < lane.dueAt) break;
        lane.state = Lane::State::Idle;
        lane.dueAt = now;
        [[fallthrough]];
      case Lane::State::Idle:
        if (now < lane.dueAt) break;
        lane.state = Lane::State::Preparing;
        worker_->RequestBatch(service);
        break;
      case Lane::State::Preparing: {
        std::optional<DeliveryWorker::Prepared> prepared = worker_->TakeBatch(service);
        if (!prepared) break;
        if (prepared->batch.events == 0) {
          lane.state = Lane::State::Idle;
          // A batch asked for before a pause or the quit queued its own events (the session's
          // end) says nothing about those: ask again at once instead of calling the lane empty.
          lane.lastWasEmpty = !lane.urgent;
          lane.dueAt = lane.urgent ? now : now + settings_.batchIntervalSeconds;
          lane.urgent = false;
          break;
        }
        lane.lastWasEmpty = false;
        lane.prepared = std::move(prepared);
        if (lane.prepared->init && !UnannouncedSession(lane).empty()) {
          Start(service, *lane.prepared->init, true);
        } else {
          Start(service, lane.prepared->batch, false);
        }
        break;
      }
    }
  }
}

void AnalyticsDelivery::Start(AnalyticsService service, const UploadRequest& request, bool init,
                              std::string redirectedTo) {
  Lane& lane = lanes_[Index(service)];
  lane.state = Lane::State::InFlight;
  if (redirectedTo.empty()) {
    lane.hops = 0;
    lane.target = request.url;
  } else {
    lane.target = std::move(redirectedTo);
  }
  HttpOptions options;
  options.timeoutSeconds = 30;
  options.maxBodyBytes = 1u << 20;
  options.headers = request.headers;
  options.background = true;
  // The delivery decides about redirects itself: a followed 301/302 would turn the POST into
  // a bodiless GET whose 200 reads as delivered.
  options.followRedirects = false;
  std::weak_ptr<bool> alive = alive_;
  lane.request =
      world_->Service<Http>().Post(lane.target, request.body, std::move(options),
                                   [this, alive, service, init](const HttpResult& result) {
                                     if (alive.expired()) return;
                                     Answered(service, init, result);
                                   });
}

std::string AnalyticsDelivery::UnannouncedSession(const Lane& lane) {
  for (const std::string& session : lane.prepared->batch.sessions)
    if (!lane.announced.contains(session)) return session;
  return {};
}

void AnalyticsDelivery::Trace(AnalyticsService service, std::size_t events, long status) {
  if (engine::Trace* trace = world_->FindService<engine::Trace>()) {
    engine::Trace::Fields fields = engine::Trace::Fields::object();
    fields["service"] = AnalyticsServiceName(service);
    fields["events"] = events;
    fields["status"] = status;
    trace->Emit("upload", fields);
  }
}

void AnalyticsDelivery::Answered(AnalyticsService service, bool init, const HttpResult& result) {
  Lane& lane = lanes_[Index(service)];
  lane.request.reset();
  const std::size_t events = lane.prepared->batch.events;
  const std::int64_t lastSeq = lane.prepared->batch.lastSeq;
  const bool more = lane.prepared->more;
  const long status = result.status;
  Trace(service, init ? 0 : events, status);
  const std::string name(AnalyticsServiceName(service));
  if (!result.redirectedTo.empty() && !SameAddress(result.redirectedTo, lane.target)) {
    // The browser followed a redirect on its own, maybe as a GET without the body: the answer
    // says nothing about the batch, which stays queued.
    RetryLater(lane, service, result,
               "Analytics: " + name + " redirected the upload to '" + result.redirectedTo +
                   "', which the browser followed on its own; the batch stays queued (set the "
                   "endpoint to the address that answers)");
    return;
  }
  if (status >= 300 && status < 400) {
    const std::optional<Origin> from = ParseOrigin(lane.target);
    const std::string location(result.Header("location"));
    const std::string next = from ? ResolveLocation(*from, location) : std::string();
    const std::optional<Origin> to = ParseOrigin(next);
    // 307 and 308 keep the method and the body; they are followed where the batch may go.
    if ((status == 307 || status == 308) && from && to && RedirectAllowed(*from, *to) &&
        lane.hops < kMaxRedirects) {
      ++lane.hops;
      Start(service, init ? *lane.prepared->init : lane.prepared->batch, init, next);
      return;
    }
    RetryLater(lane, service, result,
               "Analytics: " + name + " answered the upload with a redirect (HTTP " +
                   std::to_string(status) + " to '" + location +
                   "') that is not followed; the batch stays queued and is retried");
    return;
  }
  if (status >= 200 && status < 300) {
    if (init) {
      // The collector may switch a game's collection off; then nothing is sent for now.
      nlohmann::json answer = ParseJson(result.body);
      if (answer.is_object() && answer.value("enabled", true) == false) {
        RetryLater(lane, service, result);
        return;
      }
      // One init per session: the one it announced is the first the batch has not announced.
      lane.announced.insert(UnannouncedSession(lane));
      lane.failures = 0;
      // The collector's clock: the batch (built before it was known) is built again on it.
      auto it = answer.is_object() ? answer.find("server_ts") : answer.end();
      const bool hasClock = it != answer.end() && it->is_number_integer();
      const bool plausible = hasClock &&
                             (it->is_number_unsigned() ? it->get<std::uint64_t>() < kMaxServerTs
                                                       : it->get<std::int64_t>() < kMaxServerTs) &&
                             it->get<std::int64_t>() >= kMinServerTs;
      if (hasClock && !plausible && !lane.clockWarned) {
        lane.clockWarned = true;
        world_->log().Warning("Analytics: " + name + " gave the server time " + it->dump() +
                              ", which is not a plausible present; the device's clock is kept");
      }
      // Once per run: the offset does not drift meaningfully within one, and every later init
      // would otherwise rebuild the batch for nothing.
      if (plausible && !lane.clockKnown) {
        lane.clockKnown = true;
        worker_->SetServerTimeOffset(service, it->get<std::int64_t>() - unixMs_() / 1000);
        lane.prepared.reset();
        lane.state = Lane::State::Idle;
        lane.dueAt = 0;
        Tick();
        return;
      }
      Start(service, lane.prepared->batch, false);
      return;
    }
    if (service == AnalyticsService::GoogleAnalytics && settings_.googleAnalyticsValidate) {
      bool readable = false;
      std::vector<std::string> findings =
          MeasurementProtocolValidationMessages(result.body, readable);
      if (!readable) {
        world_->log().Warning("Analytics: " + name +
                              " validation server gave no validationMessages (is the endpoint "
                              "the protocol's?)");
      } else if (findings.empty()) {
        world_->log().Info("Analytics: " + name + " validation server: " + std::to_string(events) +
                           " events valid");
      }
      for (const std::string& finding : findings)
        world_->log().Warning(Redact("Analytics: " + name + " validation server: " + finding));
    }
    lane.failures = 0;
    lane.retriedAtOnce = false;
    lane.delivered += events;
    worker_->Remove(service, lastSeq);
    lane.prepared.reset();
    lane.state = Lane::State::Idle;
    // When more are waiting, the next batch goes at once.
    lane.dueAt = more || lane.urgent ? 0 : clock_() + settings_.batchIntervalSeconds;
    lane.urgent = false;
    return;
  }
  if (status == 0 || status == 429 || status >= 500) {
    RetryLater(lane, service, result);
    return;
  }
  lane.prepared.reset();
  if (init) {
    world_->log().Error("Analytics: " + name + " refused the start of the session (HTTP " +
                        std::to_string(status) + "); nothing more is sent in this run");
    lane.state = Lane::State::Off;
    return;
  }
  // It can never succeed: sending it again would only block the events behind it.
  world_->log().Error("Analytics: " + name + " refused an upload (HTTP " + std::to_string(status) +
                      "); dropping its " + std::to_string(events) + " events");
  worker_->Remove(service, lastSeq);
  lane.state = Lane::State::Idle;
  lane.dueAt = clock_() + settings_.batchIntervalSeconds;
}

void AnalyticsDelivery::RetryLater(Lane& lane, AnalyticsService service, const HttpResult& result,
                                   const std::string& why) {
  ++lane.failures;
  double delay = settings_.retryBaseSeconds * std::pow(2.0, std::min(lane.failures - 1, 30));
  delay = std::min(delay, settings_.retryMaxSeconds);
  // Jitter spreads the retries of many devices after an outage.
  delay *= std::uniform_real_distribution<double>(0.5, 1.0)(jitter_);
  // The server knows best when it can take the batch again: its Retry-After replaces the
  // back-off, and a date already past means now. Only once in a row, though: a server that
  // keeps saying "now" and failing gets the back-off instead of a request every frame.
  const std::optional<double> retryAfter =
      RetryAfterSeconds(result.Header("retry-after"), unixMs_() / 1000);
  if (retryAfter && (*retryAfter > 0 || !lane.retriedAtOnce)) {
    lane.retriedAtOnce = *retryAfter <= 0;
    delay = std::min(*retryAfter, kMaxRetryAfterSeconds);
  }
  lane.prepared.reset();
  lane.state = Lane::State::Waiting;
  lane.dueAt = clock_() + delay;
  if (!why.empty()) {
    // Said once per lane and kind: a redirect repeats with every retry.
    if (lane.warned.insert(why).second) world_->log().Warning(Redact(why));
  } else if (lane.failures == 1) {
    std::string reason =
        result.status != 0 ? "HTTP " + std::to_string(result.status) : result.errorText;
    world_->log().Warning(Redact("Analytics: " + std::string(AnalyticsServiceName(service)) +
                                 " upload failed (" + reason + "); retrying with back-off"));
  }
}

std::string AnalyticsDelivery::Redact(std::string text) const {
  return RedactSecrets(std::move(text), settings_.Secrets());
}

}  // namespace engine::services
