/*
 * Checks the duel's HUD against the game behind it: captions, the bet and its stack of bills, the
 * table size, the countdown, the shot timer and the screens. The tests call the operations behind
 * the buttons directly, step the world for whatever takes time, then read the HUD's texts and the
 * game's fields. Timing hangs on one sequence: loading shows "3", the duel starts 3.75 s later,
 * and 5.5 s after that a human who has not fired is made to shoot. The reset tests interrupt this
 * sequence and check that nothing of it reaches the next table.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "game/duel/duel_scene.h"

namespace duel_test {
namespace {

class UiManagerTest : public DuelWorld {
 protected:
  // Counts live bills only. A removed bill stays among the stack's children until the frame ends,
  // so childCount() would still include it right after a bet is lowered.
  int StackBills() {
    int n = 0;
    for (engine::Node* c : hud().MoneyStack->node().children())
      if (c->sceneObject().IsAlive()) ++n;
    return n;
  }
};

TEST(IntToString, SpellsOutTheFirstFiveRounds) {
  // Only 1 to 5 have words; the values on either side of that range, zero and negatives included,
  // come back as plain digits.
  const std::pair<int, const char*> cases[] = {{1, "ONE"},  {2, "TWO"},  {3, "THREE"},
                                               {4, "FOUR"}, {5, "FIVE"}, {0, "0"},
                                               {6, "6"},    {12, "12"},  {-1, "-1"}};
  for (auto [value, text] : cases) EXPECT_EQ(UiManager::IntToString(value), text) << value;
}

TEST_F(UiManagerTest, TheRoundCaptionsFollowTheRoundCounter) {
  // A marker text: loading the level must clear RoundText but leave the draw panel alone, while
  // UpdateRoundText below writes all three captions.
  hud().RoundTextDrawPanel->SetText("kept");
  game().Round = 6;
  hud().LevelLoadedUi();
  EXPECT_EQ(hud().RoundText->text(), "");
  EXPECT_EQ(hud().RoundTextDrawPanel->text(), "kept");
  hud().UpdateRoundText();
  EXPECT_EQ(hud().RoundText->text(), "ROUND 6");
  EXPECT_EQ(hud().RoundTextDrawPanel->text(), "ROUND 6");
  EXPECT_EQ(hud().RoundTextDrawPanelS->text(), "ROUND 6");
}

TEST_F(UiManagerTest, TheBetRisesWhileTheMoneyCoversIt) {
  // The bet starts at 100 and rises by 50, so 149 is one short of the next step: the bet stays,
  // and the owned money shows 149 - 100 = 49. With 150 the step succeeds and leaves 0.
  store().SetPlayerMoney(149);
  hud().MoneyPlus();
  EXPECT_EQ(game().BetAmount, 100);
  EXPECT_EQ(hud().OwnedMoney->text(), "$49");  // the texts are refreshed all the same
  EXPECT_EQ(StackBills(), 0);

  store().SetPlayerMoney(150);
  hud().MoneyPlus();
  EXPECT_EQ(game().BetAmount, 150);
  EXPECT_EQ(hud().BetAmount->text(), "$150");
  EXPECT_EQ(hud().OwnedMoney->text(), "$0");
  EXPECT_EQ(StackBills(), 1);
}

TEST_F(UiManagerTest, TheBetNeverFallsBelowTheMinimum) {
  // Three raises give 100 + 3 * 50 = 250 and one bill each, so three lowerings must bring both the
  // bet and the stack back to their start.
  hud().MoneyPlus();
  hud().MoneyPlus();
  hud().MoneyPlus();
  EXPECT_EQ(game().BetAmount, 250);
  EXPECT_EQ(StackBills(), 3);
  hud().MoneyMinus();
  hud().MoneyMinus();
  hud().MoneyMinus();
  EXPECT_EQ(game().BetAmount, 100);
  EXPECT_EQ(StackBills(), 0);
  // A fourth lowering, already at the minimum, must change neither the amount nor the stack.
  hud().MoneyMinus();
  EXPECT_EQ(game().BetAmount, 100);
  EXPECT_EQ(hud().BetAmount->text(), "$100");
  EXPECT_EQ(StackBills(), 0);
  // The end of a frame takes the destroyed bills out of the tree, so now even the raw child count
  // is 0.
  Step();
  EXPECT_EQ(hud().MoneyStack->node().childCount(), 0);
}

TEST_F(UiManagerTest, EveryLevelLoadStartsWithAnEmptyBetStack) {
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    hud().TapToStart();
    EXPECT_EQ(StackBills(), 0);
    hud().MoneyPlus();
    hud().MoneyPlus();
    ASSERT_EQ(StackBills(), 2);
    // Levels 0 and 2 reload through a change of table size, level 1 through the next-level button,
    // so bills left by either way would show up in a later pass.
    level % 2 ? hud().TapToLoadNextLevel() : hud().EnemyPlus();
    EXPECT_EQ(game().BetAmount, 100);
    EXPECT_EQ(StackBills(), 0);
    Step();
    EXPECT_EQ(hud().MoneyStack->node().childCount(), 0);
  }
}

// One press of a table size button: the size before, the direction, and the size expected after
// it.
struct SizeChange {
  int from;
  bool plus;
  int to;
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const SizeChange& c, std::ostream* os) {
  *os << c.from << (c.plus ? " plus -> " : " minus -> ") << c.to;
}

class TableSizeTest : public UiManagerTest, public ::testing::WithParamInterface<SizeChange> {};

TEST_P(TableSizeTest, CyclesThroughTwoToFourAndReloadsTheLevel) {
  const SizeChange& c = GetParam();
  // Setting the number alone does not rebuild the table; ResetLevel does, and the step lets the
  // old one go. The bet is then raised so that its return to 100 shows a real reload.
  game().SetNumberOfPlayers = c.from;
  game().ResetLevel();
  Step();
  hud().TapToStart();
  hud().MoneyPlus();
  // A Ref turns false once its object is destroyed, which a plain pointer could not report.
  engine::Ref<engine::SceneObject> before = game().CurrentLevel;

  c.plus ? hud().EnemyPlus() : hud().EnemyMinus();
  EXPECT_EQ(game().SetNumberOfPlayers, c.to);
  EXPECT_FALSE(before);  // the old table is gone
  ASSERT_TRUE(game().CurrentLevel);
  EXPECT_EQ(game().CurrentLevel->name, "Table" + std::to_string(c.to));
  EXPECT_EQ(game().PlayerList.size(), static_cast<std::size_t>(c.to));
  EXPECT_EQ(game().BetAmount, 100);
  // The caption counts opponents, not seats: a table of 4 shows "3".
  EXPECT_EQ(hud().NumberOfEnemiesText->text(), std::to_string(c.to - 1));
  EXPECT_TRUE(Shown(hud().TapToStartCanvas));
  EXPECT_FALSE(Shown(hud().BetCanvas));
}

// All six moves between the three sizes, including both wraps: 4 plus gives 2, and 2 minus gives
// 4.
INSTANTIATE_TEST_SUITE_P(Sizes, TableSizeTest,
                         ::testing::Values(SizeChange{4, true, 2}, SizeChange{2, true, 3},
                                           SizeChange{3, true, 4}, SizeChange{2, false, 4},
                                           SizeChange{4, false, 3}, SizeChange{3, false, 2}));

TEST_F(UiManagerTest, TheDuelStartsThreeSecondsAndThreeQuartersAfterThree) {
  StartAndLoad();
  EXPECT_EQ(hud().CountdownText->text(), "3");
  EXPECT_TRUE(Shown(hud().CountDownHolder));
  EXPECT_FALSE(Shown(hud().DuelTimer));
  const double three = Now();
  // Steps until t seconds after "3" appeared. The 1e-6 makes up for rounding in the summed frame
  // times, which could otherwise cost one more frame.
  auto at = [&](double t) { StepUntil([&] { return Now() - three >= t - 1e-6; }); };

  at(1.0);
  EXPECT_EQ(hud().CountdownText->text(), "2");
  at(2.0);
  EXPECT_EQ(hud().CountdownText->text(), "1");
  at(3.0);
  EXPECT_EQ(hud().CountdownText->text(), "GO!");
  EXPECT_FLOAT_EQ(hud().CountdownText->node().localScale().x, 0.8f);
  EXPECT_FALSE(barrel().Rotate);
  at(3.25);
  EXPECT_TRUE(barrel().Rotate);
  EXPECT_FALSE(Shown(hud().CountDownHolder));
  // One frame early and then on time: together the two checks pin the start of the duel to a
  // single frame.
  at(3.75 - kFrame);
  EXPECT_FALSE(game().IsDuelStarted);
  EXPECT_FALSE(Shown(hud().TapToShoot));
  at(3.75);
  EXPECT_TRUE(game().IsDuelStarted);
  EXPECT_TRUE(Shown(hud().TapToShoot));
  EXPECT_TRUE(Shown(hud().DuelTimer));
  EXPECT_FLOAT_EQ(hud().DuelTimerFill->fillAmount(), 1.0f);
}

TEST_F(UiManagerTest, WhenTheTimerRunsOutTheHumanIsMadeToShoot) {
  for (int i = 0; i < 3; ++i) SetBullets(i, -10);  // nobody hits
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  const double duel = Now();
  // Half-way through the timer (which starts 0.5 s after the duel) it is about half full.
  StepUntil([&] { return Now() - duel >= 3.0; });
  // 3.0 s is the 0.5 s delay plus 2.5 of the timer's 5 s, hence 0.5. The tolerance of 0.02 equals
  // 0.1 s of draining.
  EXPECT_NEAR(hud().DuelTimerFill->fillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(seat(0).HasShot);
  // The opponents fire within 2.5 s of the start, so by now the round waits for the human alone.
  EXPECT_TRUE(seat(1).HasShot && seat(2).HasShot);

  ASSERT_TRUE(StepUntil([&] { return seat(0).HasShot; }));
  EXPECT_NEAR(Now() - duel, 5.5, 3 * kFrame);
  EXPECT_FALSE(Shown(hud().DuelTimer));
  // Nobody was hit, so the round is a draw, and its screen is queued as a delayed call by name.
  EXPECT_TRUE(game().IsInvoking("DrawUI"));
}

TEST_F(UiManagerTest, TheTimerDrainsOverTheDuelTimeWhateverTheFrames) {
  for (int i = 0; i < 3; ++i) SetBullets(i, -10);  // nobody hits
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  const double duel = Now();
  // Frames of uneven length, as a window or a page steps them: a long one, then two short.
  const float frames[] = {0.05f, 0.01f, 0.015f};
  // -1 marks the sample as not yet taken; the loop stores the fill once, on the first frame at or
  // past 3.0 s. That can be up to 0.05 s late, or 0.01 of the fill, which the tolerance covers.
  double halfFill = -1;
  // The 20 s limit ends the loop even if the forced shot never comes; the assertion after it then
  // fails.
  for (int k = 0; !seat(0).HasShot && Now() - duel < 20; ++k) {
    Step(1, frames[k % 3]);
    if (halfFill < 0 && Now() - duel >= 0.5 + 2.5) halfFill = hud().DuelTimerFill->fillAmount();
  }
  ASSERT_TRUE(seat(0).HasShot);
  // Full for the first half second, then five seconds of game time to the forced shot.
  EXPECT_GE(Now() - duel, 5.5 - 1e-6);
  // The shot can come late by at most the longest frame, 0.05 s.
  EXPECT_LE(Now() - duel, 5.5 + 0.05 + 1e-6);
  EXPECT_NEAR(halfFill, 0.5, 0.02);
  EXPECT_FALSE(Shown(hud().DuelTimer));
}

// Every way of resetting a level in the middle of a duel's countdown or timer.
struct ResetPath {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture; each gets all three objects and
  // uses the one it needs.
  void (*reset)(GameManager& game, UiManager& hud, engine::World& world);
};
void PrintTo(const ResetPath& r, std::ostream* os) {
  *os << r.name;
}

class ResetDuringTheDuelTest : public UiManagerTest,
                               public ::testing::WithParamInterface<ResetPath> {};

TEST_P(ResetDuringTheDuelTest, StopsTheOldCountdownAndTimer) {
  // Reset at "3", and again with the duel timer running.
  for (double resetAt : {0.0, 5.0}) {
    SCOPED_TRACE(resetAt);
    StartAndLoad();
    ASSERT_EQ(hud().CountdownText->text(), "3");
    // 0.0 resets while "3" shows. 5.0 is 1.25 s into the duel: the timer has run since 3.75 + 0.5
    // = 4.25, and the opponents fire at 5.75 at the earliest.
    Advance(resetAt);
    GetParam().reset(game(), hud(), *world);
    EXPECT_FALSE(Shown(hud().DuelTimer));
    EXPECT_FALSE(Shown(hud().CountDownHolder));

    // Left alone, the fresh table never gets a duel of the old countdown's making.
    Advance(6);
    // Six seconds outlast either leftover: an old countdown would start a duel after 3.75 s, and
    // an old timer, cut at 5.0, would force its shot at 9.25, which is 4.25 s on.
    EXPECT_FALSE(game().IsDuelStarted);
    EXPECT_FALSE(barrel().Rotate);
    EXPECT_FALSE(Shown(hud().DuelTimer));

    // Its own round: no shot before its own countdown's "GO!" and the half second after it.
    hud().TapToStart();
    hud().StartGame();
    Advance(6);
    // The opponents have loaded by now but the human has not, so a shot here could only stem from
    // the old timer.
    EXPECT_FALSE(seat(0).HasShot) << "the human was made to shoot before loading";
    barrel().SelectedSpot(0);
    const double three = Now();
    bool earlyShot = false;
    // The condition runs as the world steps, so it doubles as a watch on the seats. A hit or shot
    // counts as early only while the duel has not started.
    ASSERT_TRUE(StepUntil([&] {
      for (const engine::Ref<PlayerController>& p : game().PlayerList)
        earlyShot = earlyShot || (p && (p->HasShot || p->IsDead) && !game().IsDuelStarted);
      return game().IsDuelStarted;
    }));
    EXPECT_FALSE(earlyShot);
    EXPECT_NEAR(Now() - three, 3.75, 1.5 * kFrame);
    // Leaves a fresh table for the second pass, which begins with StartAndLoad again.
    game().ResetLevel();
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ResetDuringTheDuelTest,
    ::testing::Values(
        ResetPath{"ResetLevel", [](GameManager& g, UiManager&, engine::World&) { g.ResetLevel(); }},
        ResetPath{"ResetGame", [](GameManager& g, UiManager&, engine::World&) { g.ResetGame(); }},
        ResetPath{"TapToRestartLevel",
                  [](GameManager&, UiManager& h, engine::World&) { h.TapToRestartLevel(); }},
        ResetPath{"EnemyPlus", [](GameManager&, UiManager& h, engine::World&) { h.EnemyPlus(); }},
        ResetPath{"key R",
                  [](GameManager&, UiManager&, engine::World& w) {
                    // The key has to be down during a step for the game to see it, and is released
                    // so that later steps do not find it held.
                    auto& input = w.Service<engine::Input>();
                    input.PostKey(engine::Key::R, true);
                    w.Step(1.0f / 60.0f);
                    input.PostKey(engine::Key::R, false);
                  }}),
    [](const ::testing::TestParamInfo<ResetPath>& param) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "key R"
      // becomes "key_R".
      std::string name = param.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(UiManagerTest, ANewCountdownReplacesTheRunningOne) {
  StartAndLoad();
  Advance(2.5);
  // Restarted at 2.5 s. Two seconds later the new countdown shows "1", whereas the old one would
  // be at 4.5 s, past its duel start at 3.75 s.
  hud().StartCountdown();
  EXPECT_EQ(hud().CountdownText->text(), "3");
  Advance(2.0);
  EXPECT_EQ(hud().CountdownText->text(), "1");
  EXPECT_FALSE(game().IsDuelStarted);
}

TEST_F(UiManagerTest, TheScreensFollowTheLevel) {
  EXPECT_TRUE(Shown(hud().TapToStartCanvas));
  EXPECT_FALSE(Shown(hud().Barell));
  hud().TapToStart();
  EXPECT_TRUE(Shown(hud().BetCanvas));
  EXPECT_FALSE(Shown(hud().TapToStartCanvas));
  hud().StartGame();
  EXPECT_EQ(game().Round, 1);
  EXPECT_TRUE(Shown(hud().InGameCanvas));
  EXPECT_FALSE(Shown(hud().BetCanvas));
  EXPECT_TRUE(Shown(hud().TapToLoad));
  EXPECT_TRUE(Shown(hud().Barell));
  EXPECT_EQ(hud().RoundText->text(), "ROUND ONE");
  barrel().SelectedSpot(0);
  EXPECT_TRUE(Shown(hud().GetReady));
  EXPECT_FALSE(Shown(hud().TapToLoad));

  // The result screens are called directly, with no duel played; nobody has been hit, so all three
  // seats count as survivors.
  hud().LevelDrawSurvivorsUi();
  EXPECT_TRUE(Shown(hud().GameDrawSurvivorsCanvas));
  EXPECT_FALSE(Shown(hud().InGameCanvas));
  EXPECT_FALSE(Shown(hud().Barell));
  EXPECT_EQ(hud().NumberOfSurviorsText->text(), "x3");
  hud().LevelDrawLoseUi();
  EXPECT_FALSE(Shown(hud().GameDrawCanvas));
  hud().TapToLoadNextLevel();
  EXPECT_TRUE(Shown(hud().TapToStartCanvas));
  EXPECT_EQ(game().Round, 0);
}

TEST_F(UiManagerTest, ControlsReachTheirOperationsByName) {
  // These operations are looked up by a string at run time, so a renamed method would still
  // compile and only fail when its button is pressed. This list catches that.
  for (const char* name : {"TapToStart", "StartGame", "NextRound", "ClaimMoney",
                           "TapToLoadNextLevel", "TapToRestartLevel", "MoneyPlus", "MoneyMinus",
                           "EnemyPlus", "EnemyMinus", "SetPointerDown", "SetPointerUp"})
    EXPECT_TRUE(hud().HasCallable(name)) << name;
  EXPECT_TRUE(hud().CallByName("TapToStart"));
  EXPECT_TRUE(Shown(hud().BetCanvas));
  EXPECT_TRUE(barrel().HasCallable("SelectedSpot"));
  for (const char* name : {"DrawUI", "DrawSurvivorsUI", "LevelWonUI", "DisplayLevelFailedUI"})
    EXPECT_TRUE(game().HasCallable(name)) << name;
  EXPECT_TRUE(seat(0).HasCallable("AimHead"));
}

TEST_F(UiManagerTest, ASecondHudRemovesItself) {
  UiManager* first = &hud();
  engine::SceneObject& other = world->CreateObject("HUD2");
  other.AddComponent<UiManager>();
  // The whole object goes, not just the component, and at once: no step is needed before the
  // check.
  EXPECT_FALSE(other.IsAlive());
  EXPECT_EQ(UiManager::Instance(), first);
}

TEST_F(UiManagerTest, AFlyingBillReachesTheCoinIconAndIsGone) {
  engine::SceneObject* bill = world->Instantiate("DollarBill");
  ASSERT_TRUE(bill);
  bill->node().SetPosition({300, 100, 0});
  // The Ref is what the later checks use, because the plain pointer dangles once the bill has
  // removed itself.
  engine::Ref<engine::SceneObject> ref = bill;
  Advance(1.05);
  ASSERT_TRUE(ref);
  EXPECT_LT(engine::Distance(ref->node().position(), hud().UpperBarCoinIcon->node().position()),
            1.0f);
  // The bill disappears between 1.05 and 1.15 s, after it has come within one unit of the icon.
  Advance(0.1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace duel_test
