#pragma once
// The start scene ("Start"): the loading screen the game opens with. Its Loader loads the game
// scene in the background while the progress bar creeps forward, and switches to it once the
// load is ready and the loader's delay has passed.
//
//   Loader (canvas)   LoaderBackground, GameTitle, LoaderCylinder (turning), LoaderText
//                     ("LOADING...", blinking), the progress bar LoaderBar (a slider) and the
//                     studio's name LoaderStudio
//
// The start-up is short on purpose: a phone's browser has already shown the page's own loading
// screen while the game downloaded, and the welcome screen should take the player's first tap
// within two seconds of the page opening. So the loading screen waits only briefly once the
// game scene is ready, and the splash over the game scene is no studio logo but a short
// cover that looks like the loading screen (its colour, the game's title in the same place):
// it hides the game scene's first frames (the HUD's screens show until the level's first step
// sorts them), the title fades and then the cover fades into the table. The studio's name is
// on the loading screen instead.
namespace engine {
class Node;
class Text;
class World;
}  // namespace engine

namespace content {

/// Seconds of game time the loading screen waits after the game scene's load is ready (the
/// Loader's DelayToSwitchScene): a moment; its title stays on through the splash.
inline constexpr float kLoaderDelay = 0.1f;

/// Seconds the splash's title stands before it fades (its LogoFadeDelay).
inline constexpr float kSplashHold = 0.05f;
/// Seconds the splash's title takes to fade (its LogoFadeDuration).
inline constexpr float kSplashTitleFade = 0.1f;
/// Seconds the splash's cover takes to fade away once the title is gone (its
/// BackgroundFadeDuration, with no BackgroundFadeDelay). The splash is finished half-way
/// through, when the welcome screen opens; it is gone at the end.
inline constexpr float kSplashFade = 0.15f;

/// Puts the game's title "REVOLVER DUEL" on `parent` (a full-screen rect of a canvas) where
/// the loading screen shows it; returns its text.
engine::Text& AddGameTitle(engine::World& world, engine::Node& parent);

/// Builds the start scene's objects into the world (the builder registered as "Start").
void BuildStartScene(engine::World& world);

}  // namespace content
