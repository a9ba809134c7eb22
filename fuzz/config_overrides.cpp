// A --config file: read as the designer's overrides, merged over the shipped assets and read
// into the configuration assets the game uses.
#include <fstream>
#include <string>
#include <vector>

#include "game/automation/headless_run.h"
#include "engine/platform/assets.h"
#include "fuzz_target.h"
#include "game/duel/game_config.h"
#include "sdk/base/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz::SharedWorld();
  const auto file = fuzz::ScratchFolder() / "config.json";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the file is read back; truncation drops the previous input.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  nlohmann::json overrides = nlohmann::json::object();
  std::string error;
  std::vector<std::string> warnings;
  if (!content::ReadConfigOverrides(file, overrides, error, warnings)) {
    // A refused file must come with a message.
    fuzz::Check(!error.empty());
    return 0;
  }
  engine::AssetStore assets(DUEL_FUZZ_RESOURCES, &world.log());
  assets.SetOverrides(overrides);
  for (const auto& asset : assets.LoadAll("GameConfig")) {
    // A new object for each asset keeps one asset's fields out of the next; nothing here catches
    // exceptions, so one thrown by from_json fails the run.
    GameConfig config;
    from_json(asset, config);
  }
  for (const auto& asset : assets.LoadAll("GameSettings")) {
    TessalySDKSlim::GameSettings settings;
    from_json(asset, settings);
  }
  return 0;
}
