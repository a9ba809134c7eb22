#pragma once
// What every headless run of the game (duel --headless, duel-sim) sets up around its world: the
// designer's --config overrides, a simulated calendar so that runs repeat, and a frame that
// waits for background requests so that their answers land in the same frame on every run.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/storage/date_time.h"

namespace engine {
class World;
}

namespace content {

/// Reads a --config file: a JSON object whose keys may only be "GameConfig" and
/// "GameSettings", each an object (merge patches over the shipped assets). False with `error`
/// set otherwise (a syntax error says its line and column); `out` is left as it was. A key the
/// asset type does not have, a value its reader would refuse, or one that would break play (a
/// negative bet, tables the game cannot seat) is left out of `out` (so the shipped value stays)
/// with one line for it added to `warnings`.
bool ReadConfigOverrides(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                         std::vector<std::string>& warnings);

/// The store's and the remote configuration's "now": `start`, moved on by the world's unscaled
/// time.
void UseSimulatedCalendar(engine::World& world, const TessalySDKSlim::DateTime& start);

/// Blocks until every HTTP request in flight has posted its completion (HTTP is the only
/// background work that posts to the main thread; analytics uploads, which the game does not
/// depend on, are not waited for), so that it is delivered at the start of the
/// next frame whatever the threads' timing. A request still running after `limit` of real time
/// (a server that does not answer) is no longer waited for: the game goes on without it, as on
/// a device, and its own time-outs run; `abandoned` counts the requests given up on (start it
/// at 0 and keep it across frames). `tool` names the program in the warning.
void AwaitBackground(engine::World& world, std::chrono::seconds limit, std::size_t& abandoned,
                     std::string_view tool);

}  // namespace content
