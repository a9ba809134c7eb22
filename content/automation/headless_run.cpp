/*
 * Supports runs that nobody plays: it loads config overrides from a JSON file, drives the storage
 * clock and the remote config's clock from the world's unscaled time, and blocks until background
 * requests finish or a time limit passes. Both clocks start from the same date and read the same
 * world time, so they advance together. The wait keeps its count of given-up requests in a
 * variable of the caller, which carries it from one call to the next.
 */
#include "content/automation/headless_run.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/json_text.h"
#include "engine/services/remote_config.h"
#include "src/storage/local_clock.h"

namespace content {

bool ReadConfigOverrides(const std::filesystem::path& file, nlohmann::json& out,
                         std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the config file '" + file.string() + "'";
    return false;
  }
  nlohmann::json j = engine::ParseJson(in);
  if (j.is_discarded() || !j.is_object()) {
    error = "the config file '" + file.string() + "' is not a JSON object";
    return false;
  }
  // One unknown key or non-object value rejects the whole file. The result is moved out after the
  // loop, so a failure leaves the caller's value as it was.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "GameConfig" && it.key() != "GameSettings") {
      error = "the config file names '" + it.key() +
              "'; it may override \"GameConfig\" and \"GameSettings\"";
      return false;
    }
    if (!it.value().is_object()) {
      error = "the config file's \"" + it.key() + "\" is not an object";
      return false;
    }
  }
  out = std::move(j);
  return true;
}

void UseSimulatedCalendar(engine::World& world, const TessalySDKSlim::DateTime& start) {
  using TessalySDKSlim::DateTime;
  engine::World* w = &world;
  world.Service<TessalySDKSlim::LocalClock>().SetSource(
      [w, start] { return start.AddSeconds(w->time().unscaledTime); });
  const std::int64_t unixTicks = start.Ticks - DateTime::FromParts(1970, 1, 1)->Ticks;
  world.Service<engine::services::RemoteConfig>().SetClock([w, unixTicks] {
    // Ten ticks make a microsecond: a start one second after 1970 is 10,000,000 ticks, and 2 s of
    // unscaled time then gives 1,000,000 + 2,000,000 = 3,000,000.
    const auto micros = std::chrono::microseconds(
        unixTicks / 10 + static_cast<std::int64_t>(w->time().unscaledTime * 1e6));
    return engine::services::WallTime(
        std::chrono::duration_cast<engine::services::WallTime::duration>(micros));
  });
}

void AwaitBackground(engine::World& world, std::chrono::seconds limit, std::size_t& abandoned,
                     std::string_view tool) {
  engine::Http* http = world.FindService<engine::Http>();
  if (!http) return;
  abandoned = std::min(abandoned, http->Pending());  // given-up ones may have ended meanwhile
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // With 5 requests pending, 2 entries queued for the main thread and 1 abandoned, 5 > 3 goes on
  // waiting; at 3 pending it stops.
  while (http->Pending() > world.mainThread()->Pending() + abandoned) {
    if (std::chrono::steady_clock::now() > deadline) {
      // Counting the leftovers as abandoned keeps the next call from waiting the full limit for
      // them again.
      abandoned = http->Pending() - std::min(http->Pending(), world.mainThread()->Pending());
      world.log().Warning(std::string(tool) + ": a background request is still running after " +
                          std::to_string(limit.count()) +
                          " s; the game goes on without waiting for it (the run may not "
                          "repeat exactly)");
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

}  // namespace content
