#pragma once
// The remote-configuration client: defaults, fetch with a cache expiration, activation, values
// by key and the fetch information, as the Firebase Remote Config library offers them.
//
// The remote document is one JSON object at a configured address ("http://", "https://" or
// "file://"; by default the document shipped with the game, <content>/remote_config.json).
// Its members become the values: strings as they are, booleans as "true"/"false", numbers in
// their JSON form, arrays and objects as compact JSON text; null members are left out.
//
// The fetched set, the activated set, the fetch information and the recent fetch attempts are
// kept in <persistent data>/remote_config/state.json, replaced atomically at every change, so
// they survive restarts and a killed process. A fetch that fails (transport error, HTTP error
// status, time-out, a body over the size limit, a document that is not a JSON object) ends as
// Failure with reason Error and changes no value. More fetches than the limit within the
// throttle window (per install, across launches) end as Failure with reason Throttled.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world.h"
#include "sdk/services/wall_clock.h"

namespace engine {
class HttpRequest;
struct HttpResult;
}  // namespace engine

namespace engine::services {

class ServiceScheduler;

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
/// "Success", "Failure", "Pending".
std::string_view LastFetchStatusName(LastFetchStatus status);
/// "Invalid", "Throttled", "Error".
std::string_view FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
  /// Pending while a fetch is under way and before any fetch ever completed.
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  /// Why the last fetch failed; Invalid when it did not fail.
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  /// When fetching is allowed again after a throttled fetch (the epoch if never throttled).
  WallTime throttledEndTime{};
  /// When the last successful fetch completed (the epoch if none did).
  WallTime fetchTime{};
};

/// Where a value came from.
enum class ValueSource { Static, Default, Remote };

/// Result of reading a value as a boolean: `ok` false (with `error`) when the text is not one.
struct BooleanParse {
  bool ok = false;
  bool value = false;
  std::string error;
};

/// Reads a remote text as a boolean. Accepted, ignoring letter case: "1", "true", "t", "yes",
/// "y", "on" (true) and "0", "false", "f", "no", "n", "off" and the empty text (false).
BooleanParse ParseConfigBoolean(std::string_view text);

/// One value as read by key: its text form, its boolean form and its source.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  /// The text form ("" for a key with neither a remote value nor a default).
  const std::string& StringValue() const { return text_; }
  /// The boolean form; text that is not a boolean is rejected with an error.
  BooleanParse BooleanValue() const { return ParseConfigBoolean(text_); }
  ValueSource source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::Static;
};

/// A default: text, integer or boolean (held as its text form "123", "true", "false").
using ConfigDefault = std::variant<std::string, std::int64_t, bool>;

/// How a fetch ended, as its completion sees it; the details are in Info().
struct FetchResult {
  /// True when the fetch failed, was throttled or was cancelled.
  bool faulted = false;
  /// True when the transfer was cancelled from outside (Http::CancelAll).
  bool cancelled = false;
  /// Readable reason when faulted.
  std::string error;
};
using FetchCallback = std::function<void(const FetchResult&)>;

struct RemoteConfigSettings {
  /// Address of the JSON document; empty: the document shipped with the game.
  std::string url;
  /// Limit on a whole fetch.
  float timeoutSeconds = 10.0f;
  /// Largest accepted document.
  std::size_t maxBodyBytes = 1u << 20;
  /// Fetches allowed within the throttle window; the next one is throttled.
  int throttleLimit = 5;
  std::chrono::seconds throttleWindow = std::chrono::minutes(60);
};

/// World service: world.Service<RemoteConfig>(). Main-thread calls only.
class RemoteConfig : public WorldSystem {
 public:
  explicit RemoteConfig(World& world);
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  void Configure(RemoteConfigSettings settings) { settings_ = std::move(settings); }
  const RemoteConfigSettings& settings() const { return settings_; }
  /// The clock of throttling and fetch times (the system clock unless a test injects one).
  void SetClock(WallClock clock) { clock_ = std::move(clock); }
  /// The address fetched when no url is configured: the file:// address of
  /// <content>/remote_config.json.
  std::string EmbeddedDocumentUrl() const;

  /// Replaces the defaults (not stored: set them at every launch).
  void SetDefaults(const std::map<std::string, ConfigDefault>& defaults);

  /// Fetches the document unless the last successful fetch is younger than `cacheExpiration`.
  /// `onDone` (may be empty) runs once on the main thread in a later frame. A call made while
  /// a fetch is under way joins it.
  void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback onDone = {});
  /// Makes the fetched set the active one; false when there was no newer fetched set.
  bool Activate();

  /// The active remote value of `key`, else its default, else the empty static value.
  ConfigValue GetValue(std::string_view key) const;
  /// Every key of the active set (the activated document), in key order.
  std::vector<std::string> ActiveKeys() const;
  const ConfigInfo& Info() const { return info_; }
  /// `<persistent data>/remote_config/state.json`.
  const std::filesystem::path& statePath() const { return statePath_; }

  /// Frame start: a fetch whose transfer was cancelled from outside ends as a failure.
  void OnInput(World& world) override;

 private:
  struct ValueSet {
    std::uint64_t seq = 0;  // 0: none; a newer fetch has a larger number
    std::map<std::string, std::string, std::less<>> values;
  };

  class StateWriter;

  void Load();
  bool LoadState(const nlohmann::json& state);
  void Save();
  void ReportWriteErrors();
  void OnFetched(const HttpResult& result);
  void Fail(std::string reason, bool cancelled);
  void Finish(FetchResult result);
  void CompleteLater(FetchCallback onDone, FetchResult result);
  void PruneAttempts(WallTime now);

  World* world_;
  ServiceScheduler* scheduler_;
  std::filesystem::path statePath_;
  std::unique_ptr<StateWriter> writer_;  // writes the stored state off the main thread
  RemoteConfigSettings settings_;
  WallClock clock_ = SystemWallClock();

  std::map<std::string, std::string, std::less<>> defaults_;
  ValueSet fetched_;
  ValueSet active_;
  ConfigInfo info_;
  ConfigInfo settledInfo_;          // info_ without the Pending of a fetch under way
  std::vector<WallTime> attempts_;  // recent fetches that went to the source, oldest first
  std::uint64_t lastSeq_ = 0;
  std::shared_ptr<HttpRequest> request_;
  std::vector<FetchCallback> waiting_;
};

}  // namespace engine::services
