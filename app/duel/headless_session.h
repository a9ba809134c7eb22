#pragma once
// `duel --headless`: the game scene stepped with no display, optionally played by the autoplay
// bot and traced to a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/automation/autoplay_plan.h"
#include "frame_writer.h"

namespace duel_app {

struct SessionOptions {
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;     // empty: the platform's default folder
  std::filesystem::path configFile;  // empty: the shipped assets as they are
  std::optional<content::AutoplayPlan> autoplay;
  std::string autoplayText;         // the plan as given, for messages
  double speed = 0;                 // simulated seconds per real second; 0: as fast as possible
  double maxSeconds = 0;            // simulated; 0: until the bot is done or the game quits
  std::filesystem::path traceFile;  // empty: no trace
  /// The summary line names the data folder (one the user did not choose).
  bool showDataDir = false;
  bool verbose = false;  // every log line to stderr (else warnings and errors)
  /// Where the remote configuration is fetched from (http://, https:// or file://), in place of
  /// GameSettings' RemoteSettings.RemoteConfigUrl; empty: that address.
  std::string remoteConfigUrl;
  /// The clocks of the player state store and of the remote configuration read a simulated
  /// calendar (kSimulatedStart plus one day per earlier launch on this data folder, advancing
  /// with the simulated time) instead of the system's, so that dates are repeatable too.
  bool simulatedClock = true;
  /// PNG frames of the session (rendered offscreen); none when unset.
  std::optional<FrameOptions> frames;
  /// Runs the frames in place of the headless runner (the window does): called once the scene
  /// has loaded with the session's step after each frame; returns the frames run.
  std::function<long(engine::World&, const std::function<bool(engine::World&)>& afterFrame)>
      runFrames;
  /// Every trace line (without its newline) is also handed here as it is written.
  std::function<void(const std::string&)> traceEcho;
  /// After each frame, block until the HTTP requests in flight have delivered (up to 2 s of
  /// real time). A host that cannot block (the browser) holds its next step back instead.
  bool awaitBackground = true;
};

/// The simulated calendar's first day, as the store writes dates.
inline constexpr const char* kSimulatedStart = "2025-01-01 09:00:00";

/// Empty when `url` is an address --remote-config takes (or empty), else what is wrong with it.
std::string RemoteConfigUrlProblem(const std::string& url);

/// Runs one session, in the window when runFrames is set, else headless; returns the process
/// exit code (0 done, 2 bad input, 3 the bot did not
/// finish its levels within maxSeconds). A summary line goes to stdout. Between two frames it
/// waits until every HTTP request in flight has delivered its completion to the main thread,
/// so that background work lands in the same frame on every run; a request that takes more
/// than 2 s of real time is no longer waited for.
int RunWindowOrHeadlessSession(const SessionOptions& options);

}  // namespace duel_app
