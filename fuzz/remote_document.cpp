// The remote configuration document, as any server (or a man in the middle of plain http)
// may answer it: fetched, stored, activated and read as the typed values read it.
#include <chrono>
#include <optional>

#include "engine/media/file_io.h"
#include "sdk/services/remote_config.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::services;
  engine::World& world = fuzz::SharedWorld();
  const auto document = fuzz::ScratchFolder() / "remote.json";
  engine::WriteFileReplacing(document, fuzz::Text(data, size));
  RemoteConfig& client = world.Service<RemoteConfig>();
  RemoteConfigSettings settings = client.settings();
  settings.url = "file://" + document.string();
  settings.throttleWindow = std::chrono::seconds(0);  // never throttled
  client.Configure(settings);
  std::optional<FetchResult> done;
  client.FetchAsync(std::chrono::seconds(0), [&done](const FetchResult& r) { done = r; });
  for (int frame = 0; !done && frame < 100000; ++frame) world.Step(1.0f / 60.0f);
  fuzz::Check(done.has_value());
  client.Activate();
  for (const char* key :
       {"ConfigVersion", "MaxContinueAmount", "IsAdsEnabled", "FlushDeviceConfig"})
    client.GetValue(key).BooleanValue();
  return 0;
}
