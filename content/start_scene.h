#pragma once
// The start scene ("Start"): the loading screen the game opens with. Its Loader loads the game
// scene in the background while the progress bar creeps forward, and switches to it once the
// load is ready and the loader's delay has passed.
//
//   Loader (canvas)   LoaderBackground, LoaderTitle, LoaderCylinder (turning), LoaderText
//                     ("LOADING...", blinking) and the progress bar LoaderBar (a slider)
namespace engine {
class World;
}

namespace content {

/// Builds the start scene's objects into the world (the builder registered as "Start").
void BuildStartScene(engine::World& world);

}  // namespace content
