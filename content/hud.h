#pragma once
// The duel's HUD: one screen-space canvas per screen, laid out for the 1080x1920 portrait
// reference (the canvas scaler fits it to any screen), and the bill templates of the bet stack
// and of the claimed winnings.
//
//   UpperBarCanvas          money bar: coin icon + OwnedMoney (always shown, drawn on top)
//   TapToStartCanvas        full-screen tap area: "TAP TO START"
//   BetCanvas               BetAmount with -/+, the bet stack, NumberOfEnemiesText with -/+,
//                           START
//   InGameCanvas            the input area "Input", RoundText, the prompts TapToLoad,
//                           SwipeToRoll, TapToShoot, GetReady, CountDownHolder/CountdownText,
//                           DuelTimer/DuelTimerFill, and the barrel widget "Barell" (six spots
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

/// Radius of the circle the barrel's spots sit on (reference pixels).
inline constexpr float kSpotRadius = 165.0f;

/// Builds every canvas and fills the HUD's references. The UiManager must already exist (the
/// bet stack registers itself with it on creation).
void BuildHud(engine::World& world, UiManager& hud);

/// Registers the bill templates ("DollarBill" and the bet stack's bills).
void RegisterBills(engine::World& world);

}  // namespace content
