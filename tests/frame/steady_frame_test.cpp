// The real game's steady frames allocate nothing: once a level is under way, a frame in which
// no object or component is made or freed (and nothing else happens but the HUD's and the
// characters' animation) makes no heap allocation on the world's thread (the data writers'
// threads keep their own time). This program replaces the global operator new to count them,
// so it is a test binary of its own.
#include <gtest/gtest.h>

#include <string>

#include "bench/alloc_counter.h"

#include "game/automation/autoplay_bot.h"
#include "game/automation/autoplay_plan.h"
#include "game/duel/game_manager.h"
#include "game/scenes/content.h"
#include "support/harness.h"

namespace {

class SteadyFrames : public support::TestWorld {
 protected:
  SteadyFrames() {
    logs.reset();  // a captured line is an allocation of the test's own
    world->screen().width = 540;
    world->screen().height = 960;
    content::RegisterContent(*world);
    world->LoadScene(content::names::kStartScene);
    std::string error;
    EXPECT_TRUE(content::ParseAutoplayPlan("levels=100,table=3,shoot=random", play, error))
        << error;
  }

  // Steps `frames` frames and expects each steady one to allocate nothing; returns how many
  // frames were steady.
  int ExpectSteadyFramesAllocateNothing(int frames) {
    int steady = 0;
    for (int i = 0; i < frames; ++i) {
      const std::uint64_t content = world->contentVersion();
      const std::size_t before = bench::ThreadAllocations();
      Step();
      const std::size_t made = bench::ThreadAllocations() - before;
      if (world->contentVersion() != content) continue;
      ++steady;
      EXPECT_EQ(made, 0u) << "frame " << i << " of " << frames;
    }
    return steady;
  }

  content::AutoplayPlan play;
};

TEST_F(SteadyFrames, TheTapToStartScreenAllocatesNothing) {
  Advance(2.25);  // the loading and splash screens, and the level loaded behind them
  Step(60);       // its first frames: the HUD's tweens and what they use start up
  EXPECT_GT(ExpectSteadyFramesAllocateNothing(120), 100);
}

TEST_F(SteadyFrames, ARunningLevelWaitingForThePlayerAllocatesNothing) {
  Advance(2.25);
  content::AutoplayBot bot(*world, play, 1);
  // A whole level first, so that what a level uses for the first time is in place.
  for (int i = 0; i < 60 * 120 && bot.levelsFinished() < 1; ++i) {
    Step();
    bot.Tick();
  }
  ASSERT_EQ(bot.levelsFinished(), 1);
  // Into the next level until it has started; then the player stops playing: the opponents
  // wait for the duel, the characters and the HUD keep animating.
  auto started = [] {
    using TessalySDKSlim::GameManager;
    GameManager* game = GameManager::IsInstanceNull() ? nullptr : GameManager::Instance();
    return game && game->IsGameStarted;
  };
  for (int i = 0; i < 60 * 60 && started(); ++i) {
    Step();
    bot.Tick();
  }
  for (int i = 0; i < 60 * 60 && !started(); ++i) {
    Step();
    bot.Tick();
  }
  ASSERT_TRUE(started());
  Step(30);
  EXPECT_GT(ExpectSteadyFramesAllocateNothing(120), 100);
}

}  // namespace
