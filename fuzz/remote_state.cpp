// The remote configuration's stored state (remote_config/state.json in the data folder), as a
// damaged disk, an older build or a hand edit may leave it: read when the client starts, then
// used for the cache and throttle decisions of the next fetch.
#include <chrono>

#include "engine/media/file_io.h"
#include "sdk/services/remote_config.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::services;
  engine::World& world = fuzz::SharedWorld();
  const auto state = world.app().persistentDataPath / "remote_config" / "state.json";
  engine::WriteFileReplacing(state, fuzz::Text(data, size));
  RemoteConfig client(world);
  client.SetClock([] { return WallTime(std::chrono::hours(24 * 365 * 56)); });
  RemoteConfigSettings settings = client.settings();
  settings.throttleLimit = 0;  // every fetch that the cache does not answer is throttled
  client.Configure(settings);
  client.GetValue("ConfigVersion").BooleanValue();
  client.Activate();
  client.GetValue("ConfigVersion").BooleanValue();
  client.FetchAsync(std::chrono::hours(1), [](const FetchResult&) {});
  world.Step(1.0f / 60.0f);
  return 0;
}
