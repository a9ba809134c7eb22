#include "sdk/services/remote_config.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/threads.h"
#include "engine/media/file_io.h"
#include "engine/media/http.h"
#include "engine/platform/json_text.h"
#include "sdk/services/scheduler.h"

namespace engine::services {
namespace {

using Json = nlohmann::json;
constexpr int kStateVersion = 1;

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::int64_t ToMillis(WallTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
// Times read from the stored state are clamped to about +-146 years around 1970, so that
// neither the conversion to the clock's nanoseconds nor the differences taken from "now"
// can overflow, whatever number the file holds.
WallTime FromMillis(std::int64_t ms) {
  constexpr std::int64_t kLimit =
      std::chrono::duration_cast<std::chrono::milliseconds>(WallTime::duration::max()).count() / 2;
  ms = std::clamp(ms, -kLimit, kLimit);
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(ms)));
}

// The text a member of the remote document stands for.
std::string MemberText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Numbers in their JSON form; arrays and objects as compact JSON, for values that carry a
  // whole settings text.
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class E, std::size_t N>
bool EnumFromName(const Json& j, const std::array<std::string_view, N>& names, E& out) {
  if (!j.is_string()) return false;
  auto text = j.get<std::string>();
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

constexpr std::array<std::string_view, 3> kStatusNames = {"Success", "Failure", "Pending"};
constexpr std::array<std::string_view, 3> kReasonNames = {"Invalid", "Throttled", "Error"};

}  // namespace

std::string_view LastFetchStatusName(LastFetchStatus status) {
  return kStatusNames[static_cast<std::size_t>(status)];
}

std::string_view FetchFailureReasonName(FetchFailureReason reason) {
  return kReasonNames[static_cast<std::size_t>(reason)];
}

BooleanParse ParseConfigBoolean(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no",
                                                             "n", "off",   ""};
  BooleanParse r;
  for (auto t : kTrue) {
    if (EqualsNoCase(text, t)) {
      r.ok = true;
      r.value = true;
      return r;
    }
  }
  for (auto f : kFalse) {
    if (EqualsNoCase(text, f)) {
      r.ok = true;
      return r;
    }
  }
  r.error = "ConfigValue '" + std::string(text) + "' is not a boolean value";
  return r;
}

// Writes the stored state on a thread of its own: replacing the file syncs it and its folder,
// milliseconds each, and a launch saves the state twice in its first frames. Only the newest
// state waits while a write is under way (an older one it replaces is never written), and the
// writer finishes what is pending before the client goes.
class RemoteConfig::StateWriter {
 public:
  explicit StateWriter(std::filesystem::path path) : path_(std::move(path)) {}
  ~StateWriter() { Finish(); }
  StateWriter(const StateWriter&) = delete;
  StateWriter& operator=(const StateWriter&) = delete;

  void Write(std::string bytes) {
    if constexpr (!kHasThreads) {
      // No threads (the browser): the write happens here, still replacing the file whole.
      std::string error = WriteState(bytes);
      if (!error.empty()) errors_.push_back(std::move(error)), reported_ = true;
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = std::move(bytes);
      hasPending_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  // Writes what is pending and ends the thread.
  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Whether a note or an error waits to be taken: asked every frame, without the lock.
  bool HasReports() const { return reported_.load(std::memory_order_acquire); }

  // The reasons of the writes that failed since the last call.
  std::vector<std::string> TakeErrors() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken = std::exchange(errors_, {});
    reported_ = !notes_.empty();
    return taken;
  }

  // What was moved aside so that the state could be written, since the last call.
  std::vector<std::string> TakeNotes() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken = std::exchange(notes_, {});
    reported_ = !errors_.empty();
    return taken;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return hasPending_ || stop_; });
      if (!hasPending_) return;
      std::string bytes = std::move(pending_);
      hasPending_ = false;
      lock.unlock();
      std::string error = WriteState(bytes);
      lock.lock();
      if (!error.empty()) errors_.push_back(std::move(error)), reported_ = true;
    }
  }

  // The state's folder must be a real one: through a planted link the state would be written
  // wherever it points. Anything else there is moved aside (said once, as an error).
  std::string WriteState(const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path().parent_path(), ec);
    std::string error, note;
    if (EnsureRealFolder(path_.parent_path(), error, &note))
      error = WriteFileReplacing(path_, bytes);
    if (!note.empty()) {
      std::lock_guard<std::mutex> lock(mutex_);
      notes_.push_back(note);
      reported_ = true;
    }
    // A folder that cannot be written (read-only, full) fails every write alike: said once,
    // until a write succeeds again.
    // A data folder that cannot be written at all is said once, by the store.
    const bool repeated =
        (failing_ || !FolderWritable(path_.parent_path().parent_path())) && !error.empty();
    failing_ = !error.empty();
    return repeated ? std::string() : error;
  }

  const std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool hasPending_ = false;
  bool stop_ = false;
  std::vector<std::string> errors_;
  std::vector<std::string> notes_;  // what was moved aside to write at all
  std::atomic<bool> reported_{false};  // errors_ or notes_ holds something (set under mutex_)
  bool failing_ = false;            // the writing thread's own: the last write failed
  std::thread thread_;
};

RemoteConfig::RemoteConfig(World& world)
    : world_(&world),
      scheduler_(&world.Service<ServiceScheduler>()),
      statePath_(world.app().persistentDataPath / "remote_config" / "state.json") {
  // Made now so that it outlives this client (services go in the reverse order of creation).
  world.Service<Http>();
  Load();
}

RemoteConfig::~RemoteConfig() {
  if (request_) request_->Cancel();
  if (writer_) {
    writer_->Finish();  // the last state reaches the disk
    ReportWriteErrors();
  }
}

std::string RemoteConfig::EmbeddedDocumentUrl() const {
  return PathToFileUrl(
      std::filesystem::absolute(world_->app().dataPath / "remote_config.json").lexically_normal());
}

void RemoteConfig::SetDefaults(const std::map<std::string, ConfigDefault>& defaults) {
  defaults_.clear();
  for (const auto& [key, value] : defaults) {
    std::string text;
    if (const auto* s = std::get_if<std::string>(&value)) {
      text = *s;
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
      text = std::to_string(*i);
    } else {
      text = std::get<bool>(value) ? "true" : "false";
    }
    defaults_.emplace(key, std::move(text));
  }
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.values.find(key); it != active_.values.end())
    return ConfigValue(it->second, ValueSource::Remote);
  if (auto it = defaults_.find(key); it != defaults_.end())
    return ConfigValue(it->second, ValueSource::Default);
  return ConfigValue({}, ValueSource::Static);
}

std::vector<std::string> RemoteConfig::ActiveKeys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.values.size());
  for (const auto& entry : active_.values) keys.push_back(entry.first);
  return keys;
}

bool RemoteConfig::Activate() {
  if (fetched_.seq == 0 || fetched_.seq == active_.seq) return false;
  active_ = fetched_;
  Save();
  return true;
}

void RemoteConfig::PruneAttempts(WallTime now) {
  // Attempts older than the window no longer count; attempts "in the future" mean the clock
  // was set back, and must not keep the install throttled until that future comes.
  std::erase_if(attempts_,
                [&](WallTime t) { return t > now || now - t >= settings_.throttleWindow; });
}

void RemoteConfig::CompleteLater(FetchCallback onDone, FetchResult result) {
  if (!onDone) return;
  scheduler_->After(0, [cb = std::move(onDone), r = std::move(result)] { cb(r); });
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback onDone) {
  if (request_) {
    waiting_.push_back(std::move(onDone));
    return;
  }
  WallTime now = clock_();
  if (fetched_.seq != 0 && cacheExpiration.count() > 0 && now >= info_.fetchTime &&
      now - info_.fetchTime < cacheExpiration) {
    // The cached fetch is fresh enough: a success without asking the source.
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    settledInfo_ = info_;
    CompleteLater(std::move(onDone), {});
    return;
  }
  PruneAttempts(now);
  if (static_cast<int>(attempts_.size()) >= std::max(0, settings_.throttleLimit)) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTime = attempts_.empty() ? now + settings_.throttleWindow
                                               : attempts_.front() + settings_.throttleWindow;
    settledInfo_ = info_;
    Save();
    CompleteLater(std::move(onDone), {true, false, "Fetch throttled"});
    return;
  }
  // The attempt is stored before the request goes out, so a process killed meanwhile still
  // counts it.
  attempts_.push_back(now);
  Save();
  info_.lastFetchStatus = LastFetchStatus::Pending;
  waiting_.push_back(std::move(onDone));
  HttpOptions options;
  options.timeoutSeconds = settings_.timeoutSeconds;
  options.maxBodyBytes = settings_.maxBodyBytes;
  std::string url = settings_.url.empty() ? EmbeddedDocumentUrl() : settings_.url;
  request_ = world_->Service<Http>().Get(std::move(url), std::move(options),
                                         [this](const HttpResult& r) { OnFetched(r); });
}

void RemoteConfig::OnInput(World&) {
  ReportWriteErrors();
  if (request_ && request_->isCancelled()) {
    request_.reset();
    Fail("the fetch was cancelled", true);
  }
}

void RemoteConfig::Fail(std::string reason, bool cancelled) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
  settledInfo_ = info_;
  Save();
  world_->log().Warning("RemoteConfig: fetch failed: " + reason);
  Finish({true, cancelled, std::move(reason)});
}

void RemoteConfig::OnFetched(const HttpResult& result) {
  request_.reset();
  if (!result.ok)
    return Fail(result.errorText.empty() ? "request failed" : result.errorText, false);
  std::string why;
  Json doc = ParseJson(result.body, &why);
  if (doc.is_discarded())
    return Fail(why == kJsonTooDeep ? "the document is " + why : "the document is not valid JSON",
                false);
  if (!doc.is_object()) return Fail("the document is not a JSON object", false);
  ValueSet set;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.value().is_null()) continue;
    set.values.emplace(it.key(), MemberText(it.value()));
  }
  set.seq = ++lastSeq_;
  fetched_ = std::move(set);
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::Invalid;
  info_.fetchTime = clock_();
  settledInfo_ = info_;
  Save();
  Finish({});
}

void RemoteConfig::Finish(FetchResult result) {
  std::vector<FetchCallback> callbacks;
  callbacks.swap(waiting_);
  for (auto& cb : callbacks)
    if (cb) cb(result);
}

// ---- the stored state ----

void RemoteConfig::Save() {
  auto setJson = [](const ValueSet& s) -> Json {
    if (s.seq == 0) return nullptr;
    Json values = Json::object();
    for (const auto& [k, v] : s.values) values[k] = v;
    return Json{{"seq", s.seq}, {"values", std::move(values)}};
  };
  Json attempts = Json::array();
  for (WallTime t : attempts_) attempts.push_back(ToMillis(t));
  Json state = {
      {"version", kStateVersion},
      {"lastSeq", lastSeq_},
      {"fetched", setJson(fetched_)},
      {"activated", setJson(active_)},
      {"info",
       {{"lastFetchStatus", LastFetchStatusName(settledInfo_.lastFetchStatus)},
        {"lastFetchFailureReason", FetchFailureReasonName(settledInfo_.lastFetchFailureReason)},
        {"throttledEndTime", ToMillis(settledInfo_.throttledEndTime)},
        {"fetchTime", ToMillis(settledInfo_.fetchTime)}}},
      {"fetchAttempts", std::move(attempts)},
  };
  if (!writer_) writer_ = std::make_unique<StateWriter>(statePath_);
  writer_->Write(state.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void RemoteConfig::ReportWriteErrors() {
  if (!writer_ || !writer_->HasReports()) return;
  for (const std::string& note : writer_->TakeNotes()) world_->log().Error("RemoteConfig: " + note);
  for (const std::string& error : writer_->TakeErrors())
    world_->log().Error("RemoteConfig: cannot store the fetched values: " + error);
}

void RemoteConfig::Load() {
  // Only from a real folder and a regular file: never through a planted link, never from a FIFO
  // (which would not answer). A link in place of the folder is moved aside at the first write.
  if (EntryAt(statePath_.parent_path()) != EntryKind::Folder) return;
  auto ignore = [&](const std::string& why) {
    world_->log().Error("RemoteConfig: ignoring the unreadable cache " + statePath_.string() +
                        ": " + why);
  };
  std::string error;
  std::optional<std::string> read = ReadRegularFile(statePath_, 16u << 20, error);
  if (!read) {
    if (!error.empty()) ignore(error);
    return;
  }
  Json state = ParseJson(*read);
  if (state.is_discarded() || !state.is_object()) return ignore("not a JSON object");
  try {
    if (!LoadState(state)) ignore("unexpected contents");
  } catch (const Json::exception& e) {
    ignore(e.what());
  }
}

bool RemoteConfig::LoadState(const nlohmann::json& state) {
  // Everything is checked before anything is taken, so a damaged file changes nothing.
  auto readSet = [](const Json& j, ValueSet& out) {
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned() ||
        !j.contains("values") || !j["values"].is_object())
      return false;
    out.seq = j["seq"].get<std::uint64_t>();
    for (auto it = j["values"].begin(); it != j["values"].end(); ++it) {
      if (!it.value().is_string()) return false;
      out.values.emplace(it.key(), it.value().get<std::string>());
    }
    return out.seq != 0;
  };
  ValueSet fetched;
  ValueSet active;
  ConfigInfo info;
  std::vector<WallTime> attempts;
  const Json& inf = state.value("info", Json());
  bool ok =
      // The version is tested for an integer first: converting a huge real to int is undefined.
      state.value("version", Json()).is_number_integer() &&
      state["version"].get<std::int64_t>() == kStateVersion && state.contains("lastSeq") &&
      state["lastSeq"].is_number_unsigned() && readSet(state.value("fetched", Json()), fetched) &&
      readSet(state.value("activated", Json()), active) && inf.is_object() &&
      EnumFromName(inf.value("lastFetchStatus", Json()), kStatusNames, info.lastFetchStatus) &&
      EnumFromName(inf.value("lastFetchFailureReason", Json()), kReasonNames,
                   info.lastFetchFailureReason) &&
      inf.value("throttledEndTime", Json()).is_number_integer() &&
      inf.value("fetchTime", Json()).is_number_integer() &&
      state.value("fetchAttempts", Json()).is_array();
  if (ok) {
    for (const Json& t : state["fetchAttempts"]) {
      if (!t.is_number_integer()) {
        ok = false;
        break;
      }
      attempts.push_back(FromMillis(t.get<std::int64_t>()));
    }
  }
  std::uint64_t lastSeq = ok ? state["lastSeq"].get<std::uint64_t>() : 0;
  if (ok && (fetched.seq > lastSeq || active.seq > lastSeq)) ok = false;
  if (!ok) return false;

  info.throttledEndTime = FromMillis(inf["throttledEndTime"].get<std::int64_t>());
  info.fetchTime = FromMillis(inf["fetchTime"].get<std::int64_t>());
  fetched_ = std::move(fetched);
  active_ = std::move(active);
  info_ = info;
  settledInfo_ = info;
  attempts_ = std::move(attempts);
  lastSeq_ = lastSeq;
  return true;
}

}  // namespace engine::services
