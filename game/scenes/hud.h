#pragma once
// The duel's HUD: one screen-space canvas per screen, laid out for the 1080x1920 portrait
// reference (the canvas scaler fits it to any screen), and the bill templates of the bet stack
// and of the claimed winnings. Held sideways (a screen wider than high) the canvases are 1080
// high and each screen has a layout of its own: its controls in a column along the right edge
// (kHudColumnWidth), the table beside it, framed larger by TableFraming; the money bar tops the
// table. Either way the controls keep inside the screen's safe area (Screen::safeInsets).
//
//   UpperBarCanvas          money bar: coin icon + OwnedMoney (always shown, drawn on top),
//                           in the TableArea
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
#include "engine/core/component.h"
#include "engine/core/ref.h"

class UiManager;

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace content {

/// The round and pointed shapes of the HUD (textures drawn in code: a white disc and a
/// downward triangle with soft edges, tinted by each image's colour).
inline constexpr const char* kCircleTexture = "HudCircle";
inline constexpr const char* kTriangleTexture = "HudTriangleDown";

/// Registers the shapes' textures with the world's render system.
void RegisterHudShapes(engine::World& world);

/// Radius of the circle the barrel's spots sit on (reference pixels).
inline constexpr float kSpotRadius = 165.0f;

/// Held sideways (a screen wider than high), every canvas is 1080 reference pixels high and at
/// least 1920 wide: each screen's controls stand in a column this wide along the right edge,
/// the table takes the rest of the screen.
inline constexpr float kHudColumnWidth = 960.0f;
/// What the column keeps free at its sides.
inline constexpr float kColumnMargin = 10.0f;
/// The table's part of the screen ("TableArea" on the upper bar's canvas): the whole screen
/// upright, beside the column held sideways; inside the safe area.
inline constexpr const char* kTableArea = "TableArea";

/// On the main camera: composes the view for the table's part of the screen. Upright the camera
/// keeps its own framing; held sideways the table is framed beside the column and seen closer,
/// so that it fills the height the HUD leaves it.
class TableFraming : public engine::Component {
 public:
  /// Vertical field of view held sideways, and the narrowest frame that keeps its width.
  static constexpr float kSidewaysFieldOfView = 46.0f;
  static constexpr float kSidewaysFitWidthBelowAspect = 1.1f;
  /// How far below the line of sight the middle of the seats lies, as a tangent of the angle.
  static constexpr float kSidewaysTableBelowSight = 0.16f;

  engine::Ref<engine::RectTransform> area;

  void OnLateUpdate() override;

 private:
  bool captured_ = false;
  float uprightFieldOfView_ = 0, uprightFitWidth_ = 0;
};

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
