#include "game/automation/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "game/scenes/names.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/duel/cylender_rotator_2d.h"
#include "sdk/monetisation/monetisation_content.h"

namespace content {

namespace {

// A person's pace: how long a press is held, the pause after a tap, and the time it takes to
// take in a new screen.
constexpr double kHoldSeconds = 0.1;
constexpr double kGapSeconds = 0.2;
constexpr float kReactionMin = 0.3f, kReactionMax = 0.6f;
// "late": the press comes when this much of the timer is left.
constexpr float kLateFill = 0.12f;
// "perfect": the loaded spot must be this close to the pointer (a spot spans +-30 degrees).
constexpr double kPerfectWindowDegrees = 20.0;

std::string ObjectName(std::string_view a) {
  return std::string(a);
}

// The number in a HUD text ("$150", "3", "x2"), or false when there is none.
bool TextNumber(engine::World& world, NamedObject& object, int& out) {
  engine::SceneObject* o = object.Get(world);
  engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  if (!text) return false;
  std::string_view s = text->text();
  while (!s.empty() && (s.front() == '$' || s.front() == 'x')) s.remove_prefix(1);
  while (!s.empty() && s.back() == '$') s.remove_suffix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, AutoplayPlan play, std::uint64_t seed)
    : world_(world),
      play_(play),
      random_(seed ^ 0x9e3779b97f4a7c15ULL),
      tapToStartCanvas_(ObjectName(names::kTapToStartCanvas)),
      betCanvas_(ObjectName(names::kBetCanvas)),
      inGameCanvas_(ObjectName(names::kInGameCanvas)),
      wonCanvas_(ObjectName(names::kGameWonCanvas)),
      lostCanvas_(ObjectName(names::kGameLostCanvas)),
      drawCanvas_(ObjectName(names::kGameDrawCanvas)),
      drawSurvivorsCanvas_(ObjectName(names::kGameDrawSurvivorsCanvas)),
      tapToStartButton_(ObjectName(names::kTapToStartButton)),
      betPlus_(ObjectName(names::kBetPlusButton)),
      tablePlus_(ObjectName(names::kTablePlusButton)),
      startButton_(ObjectName(names::kStartButton)),
      input_(ObjectName(names::kInputArea)),
      selectSpotLayer_(ObjectName(names::kBarellSelectSpot)),
      claimButton_(ObjectName(names::kClaimButton)),
      nextLevel_(ObjectName(names::kNextLevelButton)),
      restart_(ObjectName(names::kRestartButton)),
      nextRound_(ObjectName(names::kNextRoundButton)),
      nextRoundS_(ObjectName(names::kNextRoundButtonS)),
      duelTimer_(ObjectName(names::kDuelTimer)),
      duelTimerFill_(ObjectName(names::kDuelTimerFill)),
      barellWheel_(ObjectName(names::kBarellWheel)),
      betAmount_(ObjectName(names::kBetAmount)),
      enemies_(ObjectName(names::kNumberOfEnemiesText)),
      winAmount_(ObjectName(names::kWinAmountText)),
      splashScreen_(ObjectName(names::kSplashScreen)),
      loaderScreen_(ObjectName(names::kLoader)),
      welcome_(ObjectName(names::kScreenWelcome)),
      welcomePlay_(ObjectName(names::kWelcomePlayButton)),
      rateUs_(ObjectName(monetisation::kRateUsPopUp)),
      rateUsLater_(ObjectName(monetisation::kRateUsLaterButton)),
      interstitial_(ObjectName(monetisation::kInterstitialScreen)),
      interstitialClose_(ObjectName(monetisation::kInterstitialCloseButton)),
      rewardVideo_(ObjectName(monetisation::kRewardVideoScreen)),
      rewardVideoClose_(ObjectName(monetisation::kRewardVideoCloseButton)),
      adsDebug_(ObjectName(monetisation::kAdsDebugButtons)),
      adsDebugClose_("TestSuiteClose") {
  for (int k = 0; k < CylenderRotator2D::k_SpotCount; ++k)
    selectSpots_.emplace_back(std::string(names::kSelectSpotPrefix) + std::to_string(k));
}

double AutoplayBot::Now() const {
  return world_.time().time;
}

bool AutoplayBot::TargetReached() const {
  return (play_.levels > 0 && levelsFinished_ >= play_.levels) ||
         (play_.wins > 0 && levelsWon_ >= play_.wins);
}

void AutoplayBot::Finish() {
  finished_ = true;
  world_.Quit();
}

std::uint32_t AutoplayBot::ScreenMask() {
  // What is shown changes only with the world's content and hierarchy versions.
  const std::uint64_t content = world_.contentVersion(), hierarchy = world_.hierarchyVersion();
  if (content == maskContent_ && hierarchy == maskHierarchy_) return mask_;
  NamedObject* watched[] = {
      &tapToStartCanvas_, &betCanvas_,           &inGameCanvas_,    &wonCanvas_, &lostCanvas_,
      &drawCanvas_,       &drawSurvivorsCanvas_, &selectSpotLayer_, &duelTimer_, &welcome_,
      &rateUs_,           &interstitial_,        &rewardVideo_,     &adsDebug_,  &splashScreen_,
      &loaderScreen_};
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < std::size(watched); ++i)
    if (watched[i]->Visible(world_)) mask |= 1u << i;
  maskContent_ = content;
  maskHierarchy_ = hierarchy;
  mask_ = mask;
  return mask;
}

bool AutoplayBot::PointOn(engine::World& world, engine::SceneObject& control, engine::Vec2& point) {
  auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Rect r = rect->worldRect();
  auto& events = world.Service<engine::EventSystem>();
  const engine::Screen& screen = world.screen();
  // The middle first, then a grid over the rectangle: part of a control may lie under another.
  std::array<engine::Vec2, 17> candidates;
  candidates[0] = r.center();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      candidates[static_cast<std::size_t>(i * 4 + j - 4)] = {
          r.x + r.width * static_cast<float>(i) / 5.0f,
          r.y + r.height * static_cast<float>(j) / 5.0f};
  for (engine::Vec2 p : candidates) {
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(screen.width) ||
        p.y >= static_cast<float>(screen.height))
      continue;
    if (events.HandlerObjectAt(p) == &control) {
      point = p;
      return true;
    }
  }
  return false;
}

void AutoplayBot::Press(engine::Vec2 screenPoint) {
  world_.Service<engine::Input>().PostPointer(engine::PointerEvent::Type::Down, screenPoint);
  pressHeld_ = true;
  pressPoint_ = screenPoint;
  releaseAt_ = Now() + kHoldSeconds;
  ++taps_;
}

bool AutoplayBot::Tap(NamedObject& control) {
  engine::SceneObject* o = control.Get(world_);
  engine::Vec2 point;
  if (!o || !o->activeInHierarchy() || !PointOn(world_, *o, point)) return false;
  Press(point);
  return true;
}

void AutoplayBot::Tick() {
  if (finished_) return;
  if (pressHeld_) {
    if (Now() + 1e-9 >= releaseAt_) {
      world_.Service<engine::Input>().PostPointer(engine::PointerEvent::Type::Up, pressPoint_);
      pressHeld_ = false;
      readyAt_ = std::max(readyAt_, Now() + kGapSeconds);
    }
    return;
  }
  // Nothing shown has changed (screens are shown, hidden, made and destroyed only by the
  // frames, which have run when the bot looks) and the bot is still not ready: the look would
  // come to the same nothing.
  const std::uint64_t content = world_.contentVersion(), hierarchy = world_.hierarchyVersion();
  if (content == lookedAtContent_ && hierarchy == lookedAtHierarchy_ &&
      (waiting_ == Wait::ForView || (waiting_ == Wait::ForReady && !Ready())))
    return;
  lookedAtContent_ = content;
  lookedAtHierarchy_ = hierarchy;
  waiting_ = Look();
}

AutoplayBot::Wait AutoplayBot::Look() {
  const std::uint32_t shown = ScreenMask();
  // The splash and the loading screen cover everything: wait until they are gone.
  if (shown & (kSplash | kLoader)) return Wait::ForView;

  const std::uint32_t mask = shown & ~(kSplash | kLoader);
  if (mask != lastMask_) {
    lastMask_ = mask;
    readyAt_ = std::max(readyAt_, Now() + random_.Range(kReactionMin, kReactionMax));
  }

  const bool won = (mask & kWon) != 0;
  const bool lost = (mask & kLost) != 0;
  if (won && !wonSeen_) {
    ++levelsFinished_;
    ++levelsWon_;
    claimTapped_ = false;
  }
  if (lost && !lostSeen_) ++levelsFinished_;
  wonSeen_ = won;
  lostSeen_ = lost;

  Wait wait = Wait::None;
  if (OnOverlay(mask, wait)) return wait;
  // A tap that found its control covered leaves Wait::None: the next look tries again.
  auto tapWhenReady = [this](NamedObject& control) {
    if (!Ready()) return Wait::ForReady;
    Tap(control);
    return Wait::None;
  };
  if (won) return OnWon();
  if (lost) {
    if (!Ready()) return Wait::ForReady;
    if (TargetReached()) {
      Finish();
    } else {
      Tap(restart_);
    }
    return Wait::None;
  }
  if (mask & kDraw) return tapWhenReady(nextRound_);
  if (mask & kDrawSurvivors) return tapWhenReady(nextRoundS_);
  if (mask & kTapToStart) {
    // A new level (or a new table): the bet starts again from the minimum.
    betSettled_ = false;
    lastBetTapped_ = -1;
    return tapWhenReady(tapToStartButton_);
  }
  if (mask & kBet) return OnBetScreen();
  if (mask & kInGame) return OnInGame(mask);
  return Wait::ForView;
}

bool AutoplayBot::OnOverlay(std::uint32_t shown, Wait& wait) {
  // Topmost first, as their canvases are sorted: the ads debug panel, the ad screens, the
  // rate-us popup, the welcome screen. The cross-promotion window is left alone.
  struct Window {
    std::uint32_t window;
    NamedObject* button;
  };
  const Window windows[] = {{kAdsDebug, &adsDebugClose_},
                            {kInterstitial, &interstitialClose_},
                            {kRewardVideo, &rewardVideoClose_},
                            {kRateUs, &rateUsLater_},
                            {kWelcome, &welcomePlay_}};
  for (const Window& w : windows) {
    if (!(shown & w.window)) continue;
    if (Ready()) {
      Tap(*w.button);
      wait = Wait::None;
    } else {
      wait = Wait::ForReady;
    }
    return true;
  }
  return false;
}

AutoplayBot::Wait AutoplayBot::OnWon() {
  if (!Ready()) return Wait::ForReady;
  if (play_.claim && !claimTapped_ && claimButton_.Visible(world_)) {
    if (Tap(claimButton_)) claimTapped_ = true;
    return Wait::None;
  }
  // Let the claimed winnings count up into the money bar before leaving the screen.
  int left = 0;
  if (claimTapped_ && TextNumber(world_, winAmount_, left) && left > 0) return Wait::None;
  if (TargetReached()) {
    Finish();
    return Wait::None;
  }
  Tap(nextLevel_);
  return Wait::None;
}

AutoplayBot::Wait AutoplayBot::OnBetScreen() {
  if (!Ready()) return Wait::ForReady;
  int opponents = 0;
  if (play_.table > 0 && TextNumber(world_, enemies_, opponents) && opponents != play_.table - 1) {
    Tap(tablePlus_);  // cycles 2, 3, 4; the level reloads on the tap-to-start screen
    return Wait::None;
  }
  int bet = 0;
  if (play_.bet > 0 && !betSettled_ && TextNumber(world_, betAmount_, bet) && bet < play_.bet) {
    if (lastBetTapped_ == bet) {
      betSettled_ = true;  // the last raise was refused: the money does not cover more
    } else {
      lastBetTapped_ = bet;
      Tap(betPlus_);
      return Wait::None;
    }
  }
  Tap(startButton_);
  return Wait::None;
}

bool AutoplayBot::ShouldShoot() {
  float fill = 1;
  if (engine::SceneObject* o = duelTimerFill_.Get(world_))
    if (auto* image = o->GetComponent<engine::Image>()) fill = image->fillAmount();
  switch (play_.shoot) {
    case AutoplayPlan::Shoot::Random:
      return fill <= randomShotFill_;
    case AutoplayPlan::Shoot::Late:
      return fill <= kLateFill;
    case AutoplayPlan::Shoot::Never:
      return false;
    case AutoplayPlan::Shoot::Perfect: {
      engine::SceneObject* wheel = barellWheel_.Get(world_);
      if (!wheel) return false;
      // The press reaches the barrel at the next frame's input step, before it turns again, so
      // the rotation seen now is the one the shot reads.
      const float z = wheel->node().eulerAngles().z;
      const int spot = CylenderRotator2D::SpotAtAngle(z);
      engine::Node* child = wheel->node().GetChild(spot);
      if (!child || !child->sceneObject().activeSelf()) return false;
      double offset = std::fmod(static_cast<double>(z) - 60.0 * spot + 540.0, 360.0) - 180.0;
      return std::fabs(offset) <= kPerfectWindowDegrees;
    }
  }
  return false;
}

AutoplayBot::Wait AutoplayBot::OnInGame(std::uint32_t shown) {
  if (shown & kSelectSpot) {
    if (!Ready()) return Wait::ForReady;
    // Any chamber will do: the bullet goes into the lowest empty one.
    const int k = random_.Range(0, static_cast<int>(selectSpots_.size()));
    Tap(selectSpots_[static_cast<std::size_t>(k)]);
    return Wait::None;
  }
  if (!(shown & kDuelTimer)) {
    duelRunning_ = false;
    return Wait::ForView;
  }
  if (!duelRunning_) {
    duelRunning_ = true;
    shotThisDuel_ = false;
    randomShotFill_ = random_.Range(0.05f, 0.95f);
  }
  // The shot is timed by its own rule, not by the reaction time of a new screen.
  if (!shotThisDuel_ && ShouldShoot() && Tap(input_)) shotThisDuel_ = true;
  // Once shot (or never to shoot), only the end of the duel changes what the bot does.
  return shotThisDuel_ || play_.shoot == AutoplayPlan::Shoot::Never ? Wait::ForView : Wait::None;
}

}  // namespace content
