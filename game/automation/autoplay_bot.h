#pragma once
// A bot that plays the duel through the HUD like a person: it looks at the scene (which screens
// are shown, the texts, the timer's fill, the barrel's rotation) and acts only by pressing and
// releasing the pointer at the on-screen place of a control, through engine::Input, so every
// action takes the real UI event path. It never calls the game's operations.
//
// One bot per world; it keeps all of its state in the object (worlds on other threads can run
// bots of their own). Call Tick() once after every frame.
//
// What it does, screen by screen (each new screen first waits a short, random reaction time):
//   splash, loading screen -> waits (they cover the game; nothing can be pressed)
//   ad screens    -> closes them (interstitial, rewarded video); the ads debug panel too
//   rate-us popup -> LATER
//   welcome       -> its button (the screen stands in front of the game)
//   cross-promotion window -> plays on: never taps or closes it (presses go to uncovered parts
//                    of the controls)
//   tap to start  -> taps it
//   bet screen    -> taps the table-size plus until the opponents text shows table - 1, then the
//                    bet plus until the bet reaches the asked one or no longer rises, then START
//   in game       -> taps a chamber of the barrel while the selection layer is shown; once the
//                    duel timer runs, presses the input area when the shooting rule says so
//   won           -> CLAIM (when asked) and waits for the count-up, then NEXT LEVEL
//   lost          -> TRY AGAIN;   draw screens -> NEXT ROUND
// A finished level (won or lost) is counted when its result screen appears; once the asked
// number is reached and the result is handled, the bot asks the world to quit.
#include <cstdint>
#include <string>
#include <vector>

#include "game/automation/autoplay_plan.h"
#include "game/scenes/scene_lookup.h"
#include "engine/core/math.h"
#include "engine/platform/random.h"

namespace engine {
class World;
}

namespace content {

class AutoplayBot {
 public:
  /// `seed` drives the bot's own choices (reaction times, chambers, random shot moments); the
  /// world's generator is left to the game.
  AutoplayBot(engine::World& world, AutoplayPlan play, std::uint64_t seed);

  /// Looks at the scene after a frame and posts at most one pointer event for the next.
  void Tick();

  /// The asked number of levels has been played and the last result handled.
  bool finished() const { return finished_; }
  int levelsFinished() const { return levelsFinished_; }
  int levelsWon() const { return levelsWon_; }
  /// Presses made so far (each is followed by its release).
  int taps() const { return taps_; }
  const AutoplayPlan& play() const { return play_; }

  /// A point of the control's rectangle (screen pixels) at which a press reaches the control;
  /// false when all of it is covered or off the screen. Scripts that tap the page use it too.
  static bool PointOn(engine::World& world, engine::SceneObject& control, engine::Vec2& point);

 private:
  enum class Wait { None, ForView, ForReady };
  // ScreenMask's bits, in the order of its list.
  enum Shown : std::uint32_t {
    kTapToStart = 1u << 0, kBet = 1u << 1, kInGame = 1u << 2, kWon = 1u << 3, kLost = 1u << 4,
    kDraw = 1u << 5, kDrawSurvivors = 1u << 6, kSelectSpot = 1u << 7, kDuelTimer = 1u << 8,
    kWelcome = 1u << 9, kRateUs = 1u << 10, kInterstitial = 1u << 11, kRewardVideo = 1u << 12,
    kAdsDebug = 1u << 13, kSplash = 1u << 14, kLoader = 1u << 15
  };
  double Now() const;
  bool Ready() const { return Now() >= readyAt_; }
  /// Presses the control's object where a press reaches it; false when it is covered.
  bool Tap(NamedObject& control);
  void Press(engine::Vec2 screenPoint);
  bool TargetReached() const;
  void Finish();
  /// Screens shown now, as Shown bits, to notice when the view changes; kept until the world's
  /// content or hierarchy changes.
  std::uint32_t ScreenMask();

  /// One look at the scene, and what the next must wait for to come to anything else than
  /// this one: ForView, a change of the shown screens; ForReady, that or Ready().
  Wait Look();
  /// Handles a window that stands in front of the game; false when none is shown.
  bool OnOverlay(std::uint32_t shown, Wait& wait);
  Wait OnWon();
  Wait OnBetScreen();
  Wait OnInGame(std::uint32_t shown);
  bool ShouldShoot();

  engine::World& world_;
  AutoplayPlan play_;
  engine::Random random_;

  NamedObject tapToStartCanvas_, betCanvas_, inGameCanvas_, wonCanvas_, lostCanvas_, drawCanvas_,
      drawSurvivorsCanvas_;
  NamedObject tapToStartButton_, betPlus_, tablePlus_, startButton_, input_;
  NamedObject selectSpotLayer_, claimButton_, nextLevel_, restart_, nextRound_, nextRoundS_;
  NamedObject duelTimer_, duelTimerFill_, barellWheel_;
  NamedObject betAmount_, enemies_, winAmount_;
  NamedObject splashScreen_, loaderScreen_, welcome_, welcomePlay_;
  NamedObject rateUs_, rateUsLater_, interstitial_, interstitialClose_, rewardVideo_,
      rewardVideoClose_, adsDebug_, adsDebugClose_;
  std::vector<NamedObject> selectSpots_;

  // What the last look found, to skip the next while nothing it read can have changed: the
  // shown screens (the world's content and hierarchy versions at that look) and a wait for
  // the reaction time, in which every screen's handling does nothing until the bot is ready.
  std::uint64_t lookedAtContent_ = 0, lookedAtHierarchy_ = 0;
  std::uint64_t maskContent_ = 0, maskHierarchy_ = 0;  // ScreenMask's, at mask_
  std::uint32_t mask_ = 0;
  Wait waiting_ = Wait::None;

  // The pointer.
  bool pressHeld_ = false;
  engine::Vec2 pressPoint_;
  double releaseAt_ = 0;
  double readyAt_ = 0;
  std::uint32_t lastMask_ = 0;
  int taps_ = 0;

  // Progress.
  int levelsFinished_ = 0;
  int levelsWon_ = 0;
  bool finished_ = false;
  bool wonSeen_ = false, lostSeen_ = false;
  bool claimTapped_ = false;

  // Bet screen.
  bool betSettled_ = false;
  int lastBetTapped_ = -1;

  // Duel.
  bool duelRunning_ = false;
  bool shotThisDuel_ = false;
  float randomShotFill_ = 0.5f;
};

}  // namespace content
