#pragma once
// What the analytics uploads send, in each service's own public HTTP API:
// - Google Analytics v4, the Measurement Protocol: POST <endpoint>/mp/collect?measurement_id=
//   ..&api_secret=.. with {"client_id":..,"events":[{"name":..,"params":{..}},...]}, at most
//   25 events a request; an event whose name or parameters break the protocol's documented
//   limits is not queued (the record keeps it).
// - GameAnalytics, the collector REST API v2: POST <endpoint>/v2/<game key>/init once per
//   launch, then POST <endpoint>/v2/<game key>/events with a JSON array of events; bodies are
//   gzipped and signed: the Authorization header is the Base64 HMAC-SHA256 of the sent (gzipped)
//   body under the game's secret key.
// Each service's encoder turns one recorded call (a JSON line of analytics/<service>.jsonl) into
// the event its API takes, with the event's id in it so that a collector can drop repeats, and
// builds the request for a batch of queued events. Encoders run on the background writer.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

struct AnalyticsUploadSettings {
  /// Google Analytics v4: the collector's origin, e.g. "https://www.google-analytics.com"
  /// (empty: nothing is sent), the stream's measurement id and a Measurement Protocol API
  /// secret.
  std::string googleAnalyticsEndpoint;
  std::string googleAnalyticsMeasurementId;
  std::string googleAnalyticsApiSecret;
  /// GameAnalytics: the collector's origin, e.g. "https://api.gameanalytics.com" (empty:
  /// nothing is sent), the game key and the secret key.
  std::string gameAnalyticsEndpoint;
  std::string gameAnalyticsGameKey;
  std::string gameAnalyticsSecretKey;

  /// The device's identity for the services (GA4 client_id, GameAnalytics user_id).
  std::string clientId;
  /// This launch's number, from 1 (the least GameAnalytics session_num of the launch).
  std::int64_t sessionNumber = 1;
  /// When this run began, Unix milliseconds (the GA4 session id and the first engagement);
  /// 0: when the uploads are configured.
  std::int64_t sessionStartMs = 0;
  /// The application's version (GameAnalytics build).
  std::string build;

  /// Seconds between two batches of one service while events wait.
  double batchIntervalSeconds = 5;
  /// First retry delay after a failure; it doubles per failure up to the maximum.
  double retryBaseSeconds = 2;
  double retryMaxSeconds = 300;
  /// The cap of each service's queue; past it the oldest events are dropped.
  std::int64_t maxQueuedEvents = 10000;
  std::int64_t maxQueuedBytes = 5 * 1024 * 1024;
  /// Real seconds a quitting game waits for its last batches to be answered.
  double quitWaitSeconds = 2;

  /// The services with an endpoint.
  bool Uploads(AnalyticsService service) const;
  /// The secrets, for masking in anything written out.
  std::vector<std::string_view> Secrets() const;
};

/// One HTTP request of an upload.
struct UploadRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::size_t events = 0;
  std::int64_t lastSeq = 0;  // the batch's newest queued event
};

/// A service's encoder (writer thread).
class ServiceUploader {
 public:
  virtual ~ServiceUploader() = default;
  virtual AnalyticsService service() const = 0;
  /// The queued payload for one recorded call, or nullopt when the call is not one this
  /// service's API takes (then `problem` is empty) or breaks its limits (`problem` says how).
  virtual std::optional<std::string> Encode(const nlohmann::json& record, std::string_view eventId,
                                            std::int64_t nowMs, std::string& problem) = 0;
  /// The request that delivers `batch` (oldest first, non-empty).
  virtual UploadRequest Batch(const std::vector<QueuedEvent>& batch) const = 0;
  /// The payload the service's client library adds itself when the game quits (GameAnalytics'
  /// session end with its length), or nullopt.
  virtual std::optional<std::string> EndSession(std::string_view /*eventId*/,
                                                std::int64_t /*nowMs*/) {
    return std::nullopt;
  }
  /// The application went to the background (`paused`) or came back at `nowMs`: the payload
  /// the service's client library queues then (GameAnalytics ends its session on pause and
  /// starts a new one on resume), or nullopt.
  virtual std::optional<std::string> Paused(bool /*paused*/, std::string_view /*eventId*/,
                                            std::int64_t /*nowMs*/) {
    return std::nullopt;
  }
  /// The collector's clock runs `seconds` ahead of the device's (from its answer to Init):
  /// the batches built from now on carry its time.
  virtual void SetServerTimeOffset(std::int64_t /*seconds*/) {}
  /// The request to make once per launch before any batch; nullopt when there is none.
  virtual std::optional<UploadRequest> Init() const { return std::nullopt; }
  /// Limits of one batch.
  virtual std::size_t maxBatchEvents() const = 0;
  virtual std::size_t maxBatchBytes() const = 0;
};

/// The uploader of `service` with its settings, or null when it has no server API to send to;
/// it keeps what its client library keeps between launches in `stateFolder` (empty: nothing).
std::unique_ptr<ServiceUploader> MakeServiceUploader(AnalyticsService service,
                                                     const AnalyticsUploadSettings& settings,
                                                     const std::filesystem::path& stateFolder);

/// Why a Measurement Protocol event would be refused ("" when it is valid): the name and
/// parameter rules and lengths, reserved names and prefixes, at most 25 parameters.
std::string CheckMeasurementProtocolEvent(std::string_view name, const nlohmann::json& params);
/// Why a GameAnalytics event id would be refused ("" when valid): 1 to 5 parts joined by ':',
/// each 1 to 64 of letters, digits, spaces and - _ . ( ) ! ?.
std::string CheckGameAnalyticsEventId(std::string_view eventId, std::size_t maxParts = 5);

/// `text` with every non-empty secret replaced by its masked form.
std::string RedactSecrets(std::string text, const std::vector<std::string_view>& secrets);
/// A random version-4 UUID in its lower-case text form.
std::string NewUuid();

}  // namespace engine::services
