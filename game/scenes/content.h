#pragma once
// The game's content: the start scene ("Start", the loading screen), the game scene ("Game"),
// the table templates, the bill templates and the fired bullet. The app registers it in its
// world and starts in the start scene, which loads the game scene by itself; the balance
// simulator and the tests may load the game scene directly:
//
//   content::RegisterContent(world);
//   world.LoadScene(content::names::kStartScene);  // or kGameScene
//
// The game scene holds the SDK's managers (with the splash screen, the sound, menu and pool
// managers and Google Analytics v4), the stage, the HUD, the welcome screen and the
// monetisation content (rate-us popup, cross-promotion window, placeholder ad screens, ads
// debug panel). The Facebook client's app ids come from the "FacebookSettings" asset.
#include "game/scenes/names.h"

namespace engine {
class World;
}

namespace content {

/// Registers the start scene, the game scene and every template they instantiate.
void RegisterContent(engine::World& world);

/// Builds the game scene's objects into the world (the builder registered as "Game").
void BuildGameScene(engine::World& world);

}  // namespace content
