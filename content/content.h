#pragma once
// The game's content: the game scene ("Game"), the table templates, the bill templates and the
// fired bullet. The app, the balance simulator and the tests register it in their world and
// load the scene:
//
//   content::RegisterContent(world);
//   world.LoadScene(content::names::kGameScene);
#include "content/names.h"

namespace engine {
class World;
}

namespace content {

/// Registers the game scene and every template it instantiates.
void RegisterContent(engine::World& world);

/// Builds the game scene's objects into the world (the builder registered as "Game").
void BuildGameScene(engine::World& world);

}  // namespace content
