#include "sdk/services/analytics_recorder.h"

#include <charconv>
#include <chrono>
#include <system_error>

#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/persistent_sync.h"
#include "engine/platform/safe_file.h"
#include "sdk/services/analytics_delivery.h"
#include "engine/platform/threads.h"

namespace engine::services {

namespace {
constexpr std::array<std::string_view, kAnalyticsServiceCount> kNames = {
    "firebase", "crashlytics", "google_analytics", "facebook", "gameanalytics", "appsflyer"};

std::size_t Index(AnalyticsService s) {
  return static_cast<std::size_t>(s);
}
}  // namespace

std::string_view AnalyticsServiceName(AnalyticsService service) {
  return kNames[Index(service)];
}

void WriteParameterValue(JsonLine& line, std::string_view key, const EventParameter& parameter) {
  switch (parameter.kind) {
    case EventParameter::Kind::Text:
      line.Text(key, parameter.text);
      break;
    case EventParameter::Kind::Integer:
      line.Integer(key, parameter.integer);
      break;
    case EventParameter::Kind::Real:
      line.Real(key, parameter.real);
      break;
  }
}

AnalyticsRecorder::AnalyticsRecorder(World& world)
    : world_(&world), folder_(world.app().persistentDataPath / "analytics") {}

AnalyticsRecorder::~AnalyticsRecorder() {
  Shutdown();
  for (auto& out : outputs_)
    if (out.file) std::fclose(out.file);
}

void AnalyticsRecorder::Configure(const AnalyticsRecorderSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
  capacity_.store(settings.queueCapacityBytes, std::memory_order_relaxed);
  wake_.notify_one();
}

AnalyticsRecorderSettings AnalyticsRecorder::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

bool AnalyticsRecorder::Commit(AnalyticsService service) {
  return Append(service, line_.End());
}

bool AnalyticsRecorder::Append(AnalyticsService service, std::string_view jsonLine) {
  std::size_t i = Index(service);
  if (hasWriteError_.load(std::memory_order_relaxed)) ReportWriteErrors();
  if (shutdown_) {
    // The writer is gone (the world is being torn down): write on this thread instead.
    std::string lineWithEnd(jsonLine);
    lineWithEnd += '\n';
    if (delivery_ && delivery_->Accepts(service)) delivery_->Feed(service, lineWithEnd);
    bool ok = WriteOut(i, lineWithEnd, 1);
    if (outputs_[i].file) std::fflush(outputs_[i].file);
    if (!ok) dropped_[i].fetch_add(1, std::memory_order_relaxed);
    ReportWriteErrors();
    return ok;
  }
  if (kHasThreads && !writer_.joinable()) StartWriter();
  const std::size_t capacity = capacity_.load(std::memory_order_relaxed);
  bool warn = false;
  bool wake = false;
  bool queued = false;
  {
    std::lock_guard lock(slotsLock_);
    Slot& slot = slots_[i];
    if (slot.pending.size() + jsonLine.size() + 1 > capacity) {
      ++slot.droppedSinceTake;
      dropped_[i].fetch_add(1, std::memory_order_relaxed);
      warn = !slot.warned;
      slot.warned = true;
    } else {
      slot.pending.append(jsonLine);
      slot.pending += '\n';
      ++slot.pendingLines;
      queued = true;
      // Past half full, wake the writer early rather than wait for the interval.
      if (!urgent_.load(std::memory_order_relaxed) && slot.pending.size() * 2 > capacity) {
        urgent_.store(true, std::memory_order_relaxed);
        wake = true;
      }
    }
  }
  if (wake) {
    // Under the writer's mutex, so the wake-up cannot fall between its check and its wait.
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }
  if (queued) return true;
  if (warn)
    world_->log().Warning("Analytics: the " + std::string(AnalyticsServiceName(service)) +
                          " record queue is full; dropping calls");
  return false;
}

void AnalyticsRecorder::Flush() {
  if (!kHasThreads) {
    WriteOnThisThread();
    return;
  }
  if (!writer_.joinable()) {
    ReportWriteErrors();
    return;
  }
  std::unique_lock lock(mutex_);
  std::uint64_t target = ++flushRequested_;
  wake_.notify_one();
  flushed_.wait(lock, [&] { return flushDone_ >= target; });
  lock.unlock();
  ReportWriteErrors();
}

void AnalyticsRecorder::Tick() {
  if (kHasThreads || shutdown_) return;
  const double now = world_->time().unscaledTime;
  if (!urgent_.load(std::memory_order_relaxed) && now - lastWrite_ < settings_.flushIntervalSeconds)
    return;
  lastWrite_ = now;
  WriteOnThisThread();
}

void AnalyticsRecorder::WriteOnThisThread() {
  // As the writer thread does: what the delivery was asked before these lines were taken (a
  // session ended or begun at a pause or resume) comes first.
  if (delivery_ && delivery_->HasCommands()) delivery_->Cycle();
  bool any = false;
  {
    std::lock_guard lock(mutex_);
    any = TakePending();
  }
  if (!any) return;
  WriteTaken(delivery_.get());  // the delivery's own tick sends what this queued
  ReportWriteErrors();
  SyncPersistentData();
}

void AnalyticsRecorder::Shutdown() {
  if (shutdown_) return;
  if (!kHasThreads) WriteOnThisThread();
  shutdown_ = true;
  if (writer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      wake_.notify_one();
    }
    writer_.join();
  }
  for (auto& out : outputs_) {
    if (out.file) std::fclose(out.file);
    out.file = nullptr;
  }
}

std::uint64_t AnalyticsRecorder::dropped(AnalyticsService service) const {
  return dropped_[Index(service)].load(std::memory_order_relaxed);
}

std::uint64_t AnalyticsRecorder::written(AnalyticsService service) const {
  return written_[Index(service)].load(std::memory_order_relaxed);
}

std::filesystem::path AnalyticsRecorder::FilePath(AnalyticsService service) const {
  return folder_ / (std::string(AnalyticsServiceName(service)) + ".jsonl");
}

void AnalyticsRecorder::AttachDelivery(std::shared_ptr<DeliveryWorker> worker) {
  worker->SetWake([this] { WakeWriter(); });
  {
    std::lock_guard lock(mutex_);
    delivery_ = std::move(worker);
    deliveryWork_ = true;
  }
  // The queue may hold what an earlier launch left: the writer runs even before a call.
  if (kHasThreads && !shutdown_ && !writer_.joinable()) StartWriter();
  wake_.notify_one();
}

void AnalyticsRecorder::WakeWriter() {
  std::lock_guard lock(mutex_);
  deliveryWork_ = true;
  wake_.notify_one();
}

void AnalyticsRecorder::HoldWriterForTesting(bool hold) {
  std::lock_guard lock(mutex_);
  hold_ = hold;
  wake_.notify_one();
}

void AnalyticsRecorder::StartWriter() {
  writer_ = std::thread([this] { WriterLoop(); });
}

void AnalyticsRecorder::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto interval = std::chrono::duration<double>(settings_.flushIntervalSeconds);
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    wake_.wait_until(lock, deadline, [&] {
      return stop_ || flushRequested_ != flushDone_ ||
             (urgent_.load(std::memory_order_relaxed) && !hold_) || deliveryWork_;
    });
    bool stopping = stop_;
    std::uint64_t target = flushRequested_;
    std::shared_ptr<DeliveryWorker> delivery = delivery_;
    deliveryWork_ = false;
    if (hold_ && !stopping && target == flushDone_) {
      if (delivery) {
        lock.unlock();
        delivery->Cycle();
        lock.lock();
      }
      continue;
    }
    if (delivery) {
      // What the main thread asked before these lines were taken comes first: a session that
      // ended or began at a pause or resume gets the lines recorded after it, not before.
      lock.unlock();
      delivery->Cycle();
      lock.lock();
    }
    TakePending();
    lock.unlock();
    WriteTaken(delivery.get());
    if (delivery) delivery->Cycle();
    lock.lock();
    flushDone_ = target;
    flushed_.notify_all();
    if (stopping) return;
  }
}

bool AnalyticsRecorder::TakePending() {
  bool any = false;
  std::lock_guard slotsLock(slotsLock_);
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i) {
    Slot& slot = slots_[i];
    Output& out = outputs_[i];
    any = any || !slot.pending.empty() || slot.droppedSinceTake > 0;
    out.writing.clear();
    out.writing.swap(slot.pending);  // both keep their capacity: no allocation once warm
    out.lines = slot.pendingLines;
    out.dropped = slot.droppedSinceTake;
    slot.pendingLines = 0;
    slot.droppedSinceTake = 0;
    slot.warned = false;
  }
  urgent_.store(false, std::memory_order_relaxed);
  return any;
}

void AnalyticsRecorder::WriteTaken(DeliveryWorker* delivery) {
  for (std::size_t i = 0; i < kAnalyticsServiceCount; ++i) {
    Output& out = outputs_[i];
    if (out.writing.empty() && out.dropped == 0) continue;
    // Queued for upload before they are recorded, so that a process killed between the two
    // never leaves a recorded event unsent (at worst one is sent that the record lacks).
    auto service = static_cast<AnalyticsService>(i);
    if (delivery && !out.writing.empty() && delivery->Accepts(service))
      delivery->Feed(service, out.writing);
    if (!out.writing.empty() && !WriteOut(i, out.writing, out.lines))
      dropped_[i].fetch_add(out.lines, std::memory_order_relaxed);
    if (out.dropped > 0) {
      // Mark the gap where the calls went missing, so a reader knows the record is incomplete.
      char marker[48] = "{\"dropped\":";
      char* end = std::to_chars(marker + 11, marker + sizeof marker - 2, out.dropped).ptr;
      *end++ = '}';
      *end++ = '\n';
      WriteOut(i, std::string_view(marker, static_cast<std::size_t>(end - marker)), 0);
    }
    if (out.file) std::fflush(out.file);
  }
}

bool AnalyticsRecorder::WriteOut(std::size_t index, std::string_view data, std::uint64_t lines) {
  Output& out = outputs_[index];
  if (!out.file) {
    // The records' folder must be a real one: through a planted link they would be written
    // wherever it points. Anything else there is moved aside.
    std::error_code ec;
    std::filesystem::create_directories(folder_.parent_path(), ec);
    auto path = folder_ / (std::string(kNames[index]) + ".jsonl");
    std::string why, note;
    if (EnsureRealFolder(folder_, why, &note)) {
      // A record torn by a kill is cut off here, so this run's first line is not glued to it.
      out.file = OpenRecordFileForAppend(path, why);
    }
    if (!note.empty()) {
      std::lock_guard lock(mutex_);
      writeError_ += "Analytics: " + note + "\n";
      hasWriteError_.store(true, std::memory_order_relaxed);
    }
    if (!out.file) {
      // A data folder that cannot be written at all is said once, by the store.
      if (!out.failed && !FolderWritable(folder_) && !FolderWritable(folder_.parent_path()))
        out.failed = true;
      if (!out.failed) {
        out.failed = true;
        std::lock_guard lock(mutex_);
        writeError_ += "Analytics: cannot open " + path.string() + " for appending (" + why + ")\n";
        hasWriteError_.store(true, std::memory_order_relaxed);
      }
      return false;
    }
  }
  if (std::fwrite(data.data(), 1, data.size(), out.file) != data.size()) {
    if (!out.failed) {
      out.failed = true;
      std::lock_guard lock(mutex_);
      writeError_ += "Analytics: cannot write " + std::string(kNames[index]) + ".jsonl\n";
      hasWriteError_.store(true, std::memory_order_relaxed);
    }
    return false;
  }
  out.failed = false;
  written_[index].fetch_add(lines, std::memory_order_relaxed);
  return true;
}

void AnalyticsRecorder::ReportWriteErrors() {
  if (!hasWriteError_.exchange(false)) return;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text.swap(writeError_);
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    auto nl = rest.find('\n');
    world_->log().Error(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
  }
}

}  // namespace engine::services
