#pragma once
// The game's one scene: the SDK's managers under the registry, the tap button with its counter,
// and the won screen under the menu screens' registry.
#include <string_view>

#include "engine/core/world.h"

namespace tap {

inline constexpr std::string_view kSceneName = "Tap";
inline constexpr std::string_view kTapButton = "TapButton";
inline constexpr std::string_view kWonScreen = "WonScreen";
inline constexpr std::string_view kNextButton = "NextButton";

/// Registers the scene (and the game manager's on-demand type) with the world.
void RegisterScene(engine::World& world);

}  // namespace tap
