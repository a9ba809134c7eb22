// The duel's sound cues in-process: a level played by the bot sounds its shots, clicks, barrel
// and winnings through the scene's sound manager, whose stored mute switches silence them; a
// scene without a sound manager gets the cues' own channels.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/automation/autoplay_bot.h"
#include "game/automation/autoplay_plan.h"
#include "game/scenes/content.h"
#include "game/scenes/sound_cues.h"
#include "engine/audio/audio.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/duel/game_manager.h"
#include "game/duel/player_controller.h"
#include "sdk/presentation/sound_manager_base.h"
#include "support/harness.h"
#include "game/duel/game_managers.h"

namespace {

using Cue = content::SoundCues::Cue;
using TessalySDKSlim::SoundManagerV1::SoundManager;

class SoundCuesLevel : public support::TestWorld {
 protected:
  SoundCuesLevel() {
    content::RegisterContent(*world);
    world->LoadScene(content::names::kStartScene);
    cues = &content::SoundCues::Install(*world);
  }

  // Steps through the start scene until the game scene's sound manager is there.
  SoundManager& ReachGameScene() {
    for (int frame = 0; frame < 60 * 10 && SoundManager::IsInstanceNull(); ++frame) Step();
    EXPECT_FALSE(SoundManager::IsInstanceNull());
    return *SoundManager::Instance();
  }

  struct Played {
    int deaths = 0;
    int rounds = 0;
    int gunshotsHeard = 0;  // gunshots after which the frame's mix was not silent
    float loudest = 0;      // the loudest mix of the level
  };

  // Plays one level with the bot (one opponent more than the player, perfect shots, claim).
  Played PlayLevel() {
    content::AutoplayPlan play;
    std::string error;
    EXPECT_TRUE(content::ParseAutoplayPlan("levels=1,table=3,shoot=perfect", play, error));
    content::AutoplayBot bot(*world, play, 1);
    Played p;
    int gunshots = 0;
    auto& audio = world->Service<engine::Audio>();
    for (int frame = 0; frame < 60 * 120 && !bot.finished(); ++frame) {
      Step();
      bot.Tick();
      if (cues->played(Cue::Gunshot) > gunshots) {
        gunshots = cues->played(Cue::Gunshot);
        if (audio.lastPeak() > 0.05f) ++p.gunshotsHeard;
      }
      p.loudest = std::max(p.loudest, audio.lastPeak());
      int dead = 0;
      for (PlayerController* pc : world->FindAllOfType<PlayerController>()) dead += pc->IsDead;
      p.deaths = std::max(p.deaths, dead);
      if (auto* game = TessalySDKSlim::GameManager::Instance())
        p.rounds = std::max(p.rounds, game->Round);
    }
    EXPECT_TRUE(bot.finished());
    EXPECT_EQ(bot.levelsWon(), 1) << "the level is expected to be won with perfect shots";
    return p;
  }

  content::SoundCues* cues = nullptr;
};

TEST_F(SoundCuesLevel, AWonLevelSoundsShotsBarrelClicksAndWinningsOnTheSoundManager) {
  // Without the music, what is heard is the cues.
  ReachGameScene().SetMusicMute(true);
  const Played p = PlayLevel();
  EXPECT_TRUE(cues->playedThroughSoundManager());
  // Every hit is a gunshot, heard in the very frame; a miss is an empty click.
  EXPECT_GE(cues->played(Cue::Gunshot), p.deaths);
  EXPECT_GE(p.deaths, 1);
  EXPECT_EQ(p.gunshotsHeard, cues->played(Cue::Gunshot));
  // The barrel starts spinning once per round; every control the bot tapped clicked (the
  // welcome, tap-to-start, start, next-round and claim controls at least), the shots did not.
  EXPECT_EQ(cues->played(Cue::BarrelSpin), p.rounds);
  EXPECT_GE(cues->played(Cue::UiClick), 4);
  // The winnings counted down with coins.
  EXPECT_GE(cues->played(Cue::Coins), 2);
  for (int c = 0; c < static_cast<int>(Cue::Count); ++c)
    EXPECT_GT(cues->clip(static_cast<Cue>(c))->samples(), 0);
}

TEST_F(SoundCuesLevel, TheStoredMuteSwitchesSilenceTheCues) {
  SoundManager& sound = ReachGameScene();
  sound.SetMusicMute(true);
  sound.SetSFXMute(true);
  const Played p = PlayLevel();
  EXPECT_GE(cues->played(Cue::Gunshot), 1);
  EXPECT_GE(cues->played(Cue::UiClick), 1);
  EXPECT_EQ(p.loudest, 0.0f);
}

class SoundCuesAlone : public support::TestWorld {};

TEST_F(SoundCuesAlone, WithoutASoundManagerTheCuesPlayOnTheirOwnChannels) {
  auto& cues = content::SoundCues::Install(*world);
  auto& canvas = world->CreateObject("Canvas").AddComponent<engine::Canvas>();
  auto button = [&](const char* name) -> engine::Button& {
    engine::RectTransform& rt = engine::CreateRect(*world, name, &canvas.node());
    return rt.sceneObject().AddComponent<engine::Button>();
  };
  engine::Button& ok = button("OkButton");
  engine::Button& input = button(std::string(content::names::kInputArea).c_str());
  Step();  // the cues find the buttons

  input.onClick.Raise();  // the input area's press is a shot, not a click
  Step();
  EXPECT_EQ(cues.played(Cue::UiClick), 0);
  EXPECT_EQ(world->Service<engine::Audio>().lastPeak(), 0.0f);

  ok.onClick.Raise();
  Step();
  EXPECT_EQ(cues.played(Cue::UiClick), 1);
  EXPECT_FALSE(cues.playedThroughSoundManager());
  EXPECT_GT(world->Service<engine::Audio>().lastPeak(), 0.0f);
  EXPECT_TRUE(SoundManager::IsInstanceNull());
}

}  // namespace
