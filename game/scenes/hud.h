#pragma once
// The duel's HUD: one screen-space canvas per screen, laid out for the 1080x1920 portrait
// reference (the canvas scaler fits it to any screen), and the bill templates of the bet stack
// and of the claimed winnings.
//
//   UpperBarCanvas          money bar: coin icon + OwnedMoney (always shown, drawn on top)
//   TapToStartCanvas        full-screen tap area: "TAP TO START" (blinking), the mute switches
//                           MusicToggle and SfxToggle in the top-right corner
//   BetCanvas               BetAmount with -/+, the bet stack, NumberOfEnemiesText with -/+,
//                           START
//   InGameCanvas            the input area "Input", RoundText, the prompts TapToLoad,
//                           SwipeToRoll, TapToShoot, GetReady, CountDownHolder/CountdownText,
//                           DuelTimer/DuelTimerFill (TapToLoad and TapToShoot pulse while
//                           shown), and the barrel widget "Barell" (six spots
//                           on BarellWheel, the selection layer BarellSelectSpot, the pointer)
//   GameWonCanvas           WinAmountText, ClaimButton, NEXT LEVEL
//   GameLostCanvas          TRY AGAIN
//   GameDrawCanvas          RoundTextDrawPanel, NEXT ROUND
//   GameDrawSurvivorsCanvas NumberOfSurviorsText, RoundTextDrawPanelS, NEXT ROUND
//
// Every button calls the HUD's control operation of its name on the UiManager; the barrel's
// spot controls call the widget's "SelectedSpot". The input area "Input" reports its press and
// release to the HUD ("SetPointerDown" / "SetPointerUp") and, through the HUDManager on the
// UiManager's object, to the input manager.
class UiManager;

namespace engine {
class World;
}

namespace content {

/// The round and pointed shapes of the HUD (textures drawn in code: a white disc and a
/// downward triangle with soft edges, tinted by each image's colour).
inline constexpr const char* kCircleTexture = "HudCircle";
inline constexpr const char* kTriangleTexture = "HudTriangleDown";

/// Registers the shapes' textures with the world's render system.
void RegisterHudShapes(engine::World& world);

/// Radius of the circle the barrel's spots sit on (reference pixels).
inline constexpr float kSpotRadius = 165.0f;

/// Builds every canvas and fills the HUD's references. The UiManager must already exist (the
/// bet stack registers itself with it on creation); the shapes must be registered.
void BuildHud(engine::World& world, UiManager& hud);

/// Builds the menu screens' canvas "MenuCanvas" (sort order 40) with the welcome screen
/// "Screen_Welcome": registered hidden with the menu manager, opened once per launch when the
/// splash has finished, closed by its "WelcomePlayButton". The menu manager must exist.
void BuildWelcomeScreen(engine::World& world);

/// Registers the bill templates ("DollarBill" and the bet stack's bills).
void RegisterBills(engine::World& world);

}  // namespace content
