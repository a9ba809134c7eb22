/*
 * Plays duels on the small test scene and checks the round verdicts, the money, the result screens
 * and the reset keys. Most tests load a table, fix who hits by setting the bullets, start the
 * round through the HUD and step frames until the duel reaches the wanted point; others kill seats
 * directly and ask the game manager for its verdict. A verdict changes the stored money at once,
 * while its screen follows after a delay, so tests check the state first and then advance the
 * clock. Bullets and bets are set after the table is loaded, because loading brings fresh seats
 * and puts the bet back to the minimum.
 */
#include <climits>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/platform/prefs.h"
#include "engine/core/trace.h"
#include "game/duel/duel_scene.h"
#include "game/duel/input_manager.h"

namespace duel_test {
namespace {

using TessalySDKSlim::GameManagerV1::eGameState;
using TessalySDKSlim::GameManagerV1::GameManagerBase;

class GameManagerTest : public DuelWorld {
 protected:
  /// A fresh level at a table of `n` (the old table is gone once the frame ends).
  void LoadTable(int n) {
    // The size has to be assigned before ResetLevel, which picks the table template from it.
    game().SetNumberOfPlayers = n;
    game().ResetLevel();
    Step();
  }

  /// Records each new value of a text while frames run.
  struct TextLog {
    engine::Ref<engine::Text> text;
    std::vector<std::string> seen;
    // Keeps a value only when it differs from the last one kept, so a text that stands still for
    // many frames is listed once. A value replaced between two polls is not seen.
    void Poll() {
      if (text && (seen.empty() || seen.back() != text->text())) seen.push_back(text->text());
    }
  };
};

// The scene starts at the table of three, which is index 1 in the level list. The HUD shows $900
// because the minimum bet of 100 is already taken off the 1000 owned; the stored money changes
// only with a verdict.
TEST_F(GameManagerTest, TheFirstTableIsLoadedBeforeTheFirstFrame) {
  ASSERT_TRUE(game().CurrentLevel);
  EXPECT_EQ(game().CurrentLevel->name, "Table3");
  EXPECT_EQ(game().CurrentLevelIndex, 1);
  ASSERT_EQ(game().PlayerList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(game().PlayerList[static_cast<std::size_t>(i)]);
    EXPECT_EQ(game().PlayerList[static_cast<std::size_t>(i)]->SeatIndex(), i);
  }
  EXPECT_FALSE(game().PlayerList[0]->IsAi);
  EXPECT_EQ(game().BetAmount, 100);
  EXPECT_EQ(game().Round, 0);
  EXPECT_TRUE(Shown(hud().TapToStartCanvas));
  EXPECT_EQ(hud().NumberOfEnemiesText->text(), "2");
  EXPECT_EQ(hud().OwnedMoney->text(), "$900");
}

TEST_F(GameManagerTest, EachTableSizeUsesItsTemplate) {
  // The scene starts with three seats, so the order 4, 2, 3 changes the size on each pass.
  for (int n : {4, 2, 3}) {
    LoadTable(n);
    EXPECT_EQ(game().CurrentLevelIndex, n - 2);
    EXPECT_EQ(game().CurrentLevel->name, "Table" + std::to_string(n));
    EXPECT_EQ(game().PlayerList.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(game().NumberOfPlayers, n);
  }
  // Only the live table is left once the frames have ended.
  int tables = 0;
  // rfind with position 0 tests for a prefix. The "TableTop" objects share that prefix but are
  // children of a table, so they are not among the roots.
  for (engine::SceneObject* root : world->Roots())
    if (root->name.rfind("Table", 0) == 0) ++tables;
  EXPECT_EQ(tables, 1);
}

TEST_F(GameManagerTest, AWonLevelAtATableOfThreePaysThePotAndTheClaimCountsItIn) {
  world->Service<engine::Trace>().Open(dir.path() / "trace.jsonl");
  SetBullets(0, 6);    // the human always hits seat 1
  SetBullets(1, 6);    // seat 1 kills seat 2
  SetBullets(2, -10);  // seat 2 never hits the human
  StartAndLoad();
  // Once both opponents are done, the human's shot is the last one outstanding. Seat 1 is still
  // alive, so the level must not count as won yet.
  ASSERT_TRUE(StepUntil([&] { return seat(1).HasShot && seat(2).HasShot; }));
  EXPECT_TRUE(seat(2).IsDead);
  EXPECT_FALSE(game().IsGameWon);

  // The shot and its verdict run inside this call: the checks below hold without another frame.
  hud().SetPointerDown(true);  // the human shoots the last opponent
  EXPECT_TRUE(seat(1).IsDead);
  EXPECT_TRUE(game().IsGameWon);
  EXPECT_FALSE(game().IsGameStarted);
  EXPECT_EQ(game().GameState, eGameState::Finished);
  EXPECT_EQ(Money(), 1200);  // 100 x 3 seats, less the human's own 100
  EXPECT_EQ(store().CurrentLevel(), 1);

  // The won screen follows 2 s later.
  Advance(1.9);
  EXPECT_FALSE(Shown(hud().GameWonCanvas));
  Advance(0.2);
  EXPECT_TRUE(Shown(hud().GameWonCanvas));
  EXPECT_FALSE(Shown(hud().InGameCanvas));
  EXPECT_EQ(hud().WinAmountText->text(), "$200");
  EXPECT_TRUE(Shown(hud().ClaimButton));

  TextLog win{hud().WinAmountText, {}}, owned{hud().OwnedMoney, {}};
  // The claim takes its first step of 50 at once, before the first poll, so the logs begin at $150
  // and 1050$ instead of $200 and 1000$. Winnings of 200 make four steps and one bill for each.
  hud().ClaimMoney();
  EXPECT_FALSE(Shown(hud().ClaimButton));
  for (int i = 0; i < 90; ++i) {
    win.Poll();
    owned.Poll();
    Step();
  }
  EXPECT_THAT(win.seen, ::testing::ElementsAre("$150", "$100", "$50", "$0"));
  EXPECT_THAT(owned.seen, ::testing::ElementsAre("1050$", "1100$", "1150$", "1200$"));
  EXPECT_EQ(billsMade, 4);
  EXPECT_EQ(Money(), 1200);  // the claim writes nothing

  // The trace saw every shot (seats by their place at the table) and both deaths.
  world->Service<engine::Trace>().Close();
  std::ifstream in(dir.path() / "trace.jsonl");
  std::set<std::string> shots, deaths;
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // Written as shooter>target with "!" for a hit, so "1>2!" means that seat 1 hit seat 2. A set
    // is used because the order of the shots does not matter here.
    if (j["kind"] == "shot")
      shots.insert(std::to_string(j["shooter"].get<int>()) + ">" +
                   std::to_string(j["target"].get<int>()) + (j["hit"].get<bool>() ? "!" : ""));
    if (j["kind"] == "dead") deaths.insert(std::to_string(j["seat"].get<int>()));
  }
  // Seat 2 shoots only when it is still alive at its turn.
  EXPECT_THAT(shots, ::testing::IsSupersetOf({"1>2!", "0>1!"}));
  EXPECT_THAT(shots, ::testing::IsSubsetOf({"1>2!", "0>1!", "2>0"}));
  EXPECT_EQ(deaths, (std::set<std::string>{"1", "2"}));
}

TEST_F(GameManagerTest, AClaimOfWinningsThatAreNotAMultipleOfTheStepEndsAtZero) {
  // Changes the step of a bet raise, which makes the bet 100 + 25 = 125. The claim still counts in
  // steps of 50, so 125 runs down as 75, 25, 0 and takes three bills.
  config().GamePlay.AddAmount = 25;
  LoadTable(2);
  hud().MoneyPlus();
  ASSERT_EQ(game().BetAmount, 125);
  SetBullets(0, 6);
  SetBullets(1, -10);
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  hud().SetPointerDown(true);
  ASSERT_TRUE(game().IsGameWon);
  ASSERT_EQ(Money(), 1125);
  Advance(2.1);
  ASSERT_EQ(hud().WinAmountText->text(), "$125");

  TextLog win{hud().WinAmountText, {}}, owned{hud().OwnedMoney, {}};
  hud().ClaimMoney();
  for (int i = 0; i < 90; ++i) {
    win.Poll();
    owned.Poll();
    Step();
  }
  // The last step takes only the 25 that remain.
  EXPECT_THAT(win.seen, ::testing::ElementsAre("$75", "$25", "$0"));
  EXPECT_THAT(owned.seen, ::testing::ElementsAre("1050$", "1100$", "1125$"));
  EXPECT_EQ(billsMade, 3);
}

TEST_F(GameManagerTest, ALostLevelTakesTheBetAndShowsTheLostScreen) {
  LoadTable(2);
  SetBullets(0, -10);
  SetBullets(1, 6);  // the opponent always hits the human
  StartAndLoad();
  // The opponent fires first and kills the human, so the level ends while the human has not shot.
  ASSERT_TRUE(StepUntil([&] { return game().IsGameOver; }));
  EXPECT_TRUE(seat(0).IsDead);
  EXPECT_FALSE(seat(0).HasShot);
  EXPECT_EQ(game().GameState, eGameState::GameOver);
  EXPECT_FALSE(game().IsGameStarted);
  EXPECT_EQ(Money(), 900);
  EXPECT_EQ(store().CurrentLevel(), 0);

  Advance(1.1);
  EXPECT_TRUE(Shown(hud().GameLostCanvas));
  EXPECT_FALSE(Shown(hud().InGameCanvas));
  // The timer ends without making the dead human shoot.
  Advance(6);
  EXPECT_FALSE(seat(0).HasShot);
  EXPECT_FALSE(Shown(hud().DuelTimer));
  EXPECT_EQ(Money(), 900);

  // Restarting loads a fresh table with the bet back at the minimum.
  hud().TapToRestartLevel();
  EXPECT_FALSE(game().IsGameOver);
  EXPECT_TRUE(Shown(hud().TapToStartCanvas));
  EXPECT_FALSE(Shown(hud().GameLostCanvas));
}

TEST_F(GameManagerTest, ADrawnRoundShowsTheDrawScreenAndTheNextRoundFollows) {
  LoadTable(2);
  SetBullets(0, -10);
  SetBullets(1, -10);
  StartAndLoad();
  // Waiting for the opponent makes the human's miss the last shot of the round, and that shot
  // brings the verdict.
  ASSERT_TRUE(StepUntil([&] { return seat(1).HasShot; }));
  hud().SetPointerDown(true);
  EXPECT_TRUE(seat(0).HasShot);
  EXPECT_FALSE(game().IsGameOver);
  EXPECT_FALSE(game().IsGameWon);
  // The draw screen is a delayed call known by its name. It is pending right after the verdict and
  // has run by the time 1.1 s have passed.
  EXPECT_TRUE(game().IsInvoking("DrawUI"));
  Advance(1.1);
  EXPECT_TRUE(Shown(hud().GameDrawCanvas));
  EXPECT_EQ(hud().RoundTextDrawPanel->text(), "ROUND ONE");
  EXPECT_EQ(Money(), 1000);  // a draw changes no money

  hud().NextRound();
  EXPECT_EQ(game().Round, 2);
  EXPECT_FALSE(Shown(hud().GameDrawCanvas));
  EXPECT_TRUE(Shown(hud().InGameCanvas));
  EXPECT_EQ(hud().RoundText->text(), "ROUND TWO");
  EXPECT_FALSE(seat(0).HasShot);
  EXPECT_TRUE(seat(0).IsLoadingGun);
}

// The round's verdict from who is dead once everybody has shot.
struct Verdict {
  int table;
  // Seat numbers killed before the verdict; 0 is the human.
  std::vector<int> dead;
  const char* outcome;  // "won", "lost", "DrawUI" or "DrawSurvivorsUI"
  // Stored money after the verdict, starting from 1000 with a bet of 100. A win at n seats adds
  // 100 x (n - 1), so four seats give 1300; a loss leaves 900 and a draw 1000.
  int money;
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const Verdict& v, std::ostream* os) {
  *os << v.table << " seats, dead {";
  for (std::size_t i = 0; i < v.dead.size(); ++i) *os << (i ? "," : "") << v.dead[i];
  *os << "} -> " << v.outcome << ", money " << v.money;
}

class VerdictTest : public GameManagerTest, public ::testing::WithParamInterface<Verdict> {};

// Skips loading and aiming: Shot() is the call that kills a seat, and HasShot is then set by hand
// for every seat so that the round counts as finished. The draw outcomes are read from the pending
// call, so no frame has to run.
TEST_P(VerdictTest, DecidesFromTheSurvivors) {
  const Verdict& v = GetParam();
  LoadTable(v.table);
  hud().StartGame();
  for (int i : v.dead) seat(i).Shot();
  for (int i = 0; i < v.table; ++i) seat(i).HasShot = true;
  game().CheckIfGameEnded();
  const std::string outcome = v.outcome;
  EXPECT_EQ(game().IsGameWon, outcome == "won");
  EXPECT_EQ(game().IsGameOver, outcome == "lost");
  EXPECT_EQ(game().IsInvoking("DrawUI"), outcome == "DrawUI");
  EXPECT_EQ(game().IsInvoking("DrawSurvivorsUI"), outcome == "DrawSurvivorsUI");
  EXPECT_EQ(Money(), v.money);
  // A second verdict changes no money.
  game().CheckIfGameEnded();
  EXPECT_EQ(Money(), v.money);
}

// A dead human means lost, whoever else died. With the human alive, the level is won if nobody
// else is left; otherwise the draw is plain when nobody has died and one with survivors after at
// least one death.
INSTANTIATE_TEST_SUITE_P(
    Rounds, VerdictTest,
    ::testing::Values(Verdict{2, {}, "DrawUI", 1000}, Verdict{4, {2, 3}, "DrawSurvivorsUI", 1000},
                      Verdict{4, {1}, "DrawSurvivorsUI", 1000}, Verdict{3, {1, 2}, "won", 1200},
                      Verdict{4, {1, 2, 3}, "won", 1300}, Verdict{2, {0}, "lost", 900},
                      // The human's own shot killed the last opponent, but it died too.
                      Verdict{3, {0, 1, 2}, "lost", 900}, Verdict{2, {0, 1}, "lost", 900}));

TEST_F(GameManagerTest, ARoundWithoutDeathsAfterEarlierOnesIsADrawWithSurvivors) {
  LoadTable(4);
  hud().StartGame();
  seat(1).Shot();
  for (int i = 0; i < 4; ++i) seat(i).HasShot = true;
  game().CheckIfGameEnded();
  Advance(1.1);
  EXPECT_TRUE(Shown(hud().GameDrawSurvivorsCanvas));
  EXPECT_EQ(hud().NumberOfSurviorsText->text(), "x3");

  hud().NextRound();
  EXPECT_EQ(game().NumberOfPlayers, 3);
  // Seat 1 stays out of the list because it died in round one. The next line makes sure that the
  // round still counts as finished without it.
  for (int i : {0, 2, 3}) seat(i).HasShot = true;
  ASSERT_TRUE(game().CheckIfAllPlayerShot());
  game().CheckIfGameEnded();
  // Nobody died in round two, but the table began with four seats and has three left, so the
  // earlier death still decides which draw screen comes.
  EXPECT_TRUE(game().IsInvoking("DrawSurvivorsUI"));
  EXPECT_FALSE(game().IsInvoking("DrawUI"));
  EXPECT_EQ(hud().RoundTextDrawPanelS->text(), "ROUND TWO");
}

TEST_F(GameManagerTest, ALateVerdictOfADecidedRoundDoesNotReopenTheDrawScreen) {
  LoadTable(3);
  hud().StartGame();
  seat(2).Shot();
  for (int i = 0; i < 3; ++i) seat(i).HasShot = true;
  game().CheckIfGameEnded();
  // The dead participant's routine ends half a second later with a check of its own.
  Advance(0.5);
  game().CheckIfGameEnded();
  Advance(0.6);
  ASSERT_TRUE(Shown(hud().GameDrawSurvivorsCanvas));
  hud().NextRound();
  ASSERT_EQ(game().Round, 2);

  Advance(1.0);
  EXPECT_FALSE(Shown(hud().GameDrawSurvivorsCanvas));
  EXPECT_TRUE(Shown(hud().InGameCanvas));
  EXPECT_TRUE(Shown(hud().Barell));
  EXPECT_EQ(hud().RoundText->text(), "ROUND TWO");

  // The new round is decided on its own.
  for (int i : {0, 1}) seat(i).HasShot = true;
  game().CheckIfGameEnded();
  EXPECT_TRUE(game().IsInvoking("DrawSurvivorsUI"));
}

TEST_F(GameManagerTest, AResetCancelsTheResultScreensOfTheLevelItEnds) {
  struct Case {
    const char* name;
    std::vector<int> dead;
    bool resetGame;
  };
  // One case for each result screen at a table of three. The flag picks the kind of reset, so both
  // ResetGame and ResetLevel are tried on a draw and on a decided level.
  const Case cases[] = {{"draw", {}, false},
                        {"draw with survivors", {2}, true},
                        {"won", {1, 2}, false},
                        {"lost", {0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTable(3);
    hud().StartGame();
    for (int i : c.dead) seat(i).Shot();
    for (int i = 0; i < 3; ++i) seat(i).HasShot = true;
    game().CheckIfGameEnded();
    c.resetGame ? game().ResetGame() : game().ResetLevel();
    // Longer than the 2 s of the won screen, the longest delay among the results, so a call that
    // was not cancelled would have run by now.
    Advance(2.5);
    EXPECT_TRUE(Shown(hud().TapToStartCanvas));
    for (const auto& screen : {hud().GameWonCanvas, hud().GameLostCanvas, hud().GameDrawCanvas,
                               hud().GameDrawSurvivorsCanvas})
      EXPECT_FALSE(Shown(screen)) << screen->name;
  }
}

TEST_F(GameManagerTest, LoadingALevelEndsARunningClaim) {
  LoadTable(3);
  SetBullets(0, 6);
  SetBullets(1, 6);
  SetBullets(2, -10);
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return seat(1).HasShot && seat(2).HasShot; }));
  hud().SetPointerDown(true);
  ASSERT_TRUE(game().IsGameWon);
  ASSERT_EQ(Money(), 1200);
  Advance(2.1);
  hud().ClaimMoney();
  // Three frames are too few for the second step of the claim, so it is certainly still running
  // when the next level is loaded.
  Step(3);
  ASSERT_EQ(hud().OwnedMoney->text(), "1050$");

  hud().TapToLoadNextLevel();
  EXPECT_EQ(hud().OwnedMoney->text(), "$1100");  // the stored 1200 less the new minimum bet
  // Remembered after the load: any bill made from here on would come from the old claim.
  const int bills = billsMade;
  Advance(1.0);
  EXPECT_EQ(hud().OwnedMoney->text(), "$1100");
  EXPECT_EQ(hud().WinAmountText->text(), "$0");
  EXPECT_EQ(billsMade, bills);
  EXPECT_EQ(Money(), 1200);
}

TEST_F(GameManagerTest, MoneySumsStopAtTheInt32Range) {
  // Stops when the duel has started but the human has not fired, so that the caller can still
  // change the bet. A failed ASSERT inside a lambda leaves only the lambda, not the test.
  auto win = [&] {
    LoadTable(2);
    SetBullets(0, 6);
    SetBullets(1, -10);
    StartAndLoad();
    ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  };
  // A win at a large balance.
  store().SetPlayerMoney(INT_MAX - 50);
  win();
  // The win adds 2 x 1000000000 less the own bet, far more than the 50 left below INT_MAX. The
  // stored money stops at the bound, but the won screen still names the full winnings.
  game().BetAmount = 1'000'000'000;
  hud().SetPointerDown(true);
  ASSERT_TRUE(game().IsGameWon);
  EXPECT_EQ(Money(), INT_MAX);
  Advance(2.1);
  EXPECT_EQ(hud().WinAmountText->text(), "$1000000000");

  // A loss at a very negative balance.
  store().SetPlayerMoney(INT_MIN + 50);
  LoadTable(2);
  SetBullets(0, -10);
  SetBullets(1, 6);
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsGameOver; }));
  EXPECT_EQ(Money(), INT_MIN);
  hud().TapToRestartLevel();
  EXPECT_EQ(hud().OwnedMoney->text(), "$-2147483748");

  // A raise step so large that a second one passes the int32 range.
  store().SetPlayerMoney(INT_MAX);
  LoadTable(2);
  config().GamePlay.AddAmount = 2'000'000'000;
  hud().TapToStart();
  // The first raise gives 100 + 2000000000. A second would give 4000000100, above 2147483647, so
  // the bet stays as it was and the HUD shows 2147483647 - 2000000100 = 147483547.
  hud().MoneyPlus();
  EXPECT_EQ(game().BetAmount, 2'000'000'100);
  hud().MoneyPlus();
  EXPECT_EQ(game().BetAmount, 2'000'000'100);
  EXPECT_EQ(hud().OwnedMoney->text(), "$147483547");
}

TEST_F(GameManagerTest, AClaimAtTheMoneyBoundCountsFromTheMoneyBeforeTheCredit) {
  // Where the credit stopped at the bound, the counter starts from the money before it and
  // stops at the money stored, while the winnings still count down in full.
  auto winAt = [&](int money, int table, int bet) {
    store().SetPlayerMoney(money);
    LoadTable(table);
    for (int i = 1; i < table; ++i) SetBullets(i, 6);  // every opponent is hit in turn
    SetBullets(0, 6);
    StartAndLoad();
    ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
    // Set after the table has loaded, since loading would put it back to the minimum. The
    // opponents are then killed and marked as done by hand, which leaves the human's shot to bring
    // the verdict.
    game().BetAmount = bet;
    for (int i = 1; i < table; ++i) seat(i).Shot();
    for (int i = 1; i < table; ++i) seat(i).HasShot = true;
    hud().SetPointerDown(true);
    ASSERT_TRUE(game().IsGameWon);
    Advance(2.1);
  };

  // The counter starts at 2147483527 and adds 50 twice; the third step would pass the bound and
  // stops at 2147483647. The fourth step repeats that text, so the log holds three values against
  // four for the winnings.
  winAt(INT_MAX - 120, 3, 100);  // winnings 200, of which 120 fit
  ASSERT_EQ(Money(), INT_MAX);
  TextLog win{hud().WinAmountText, {}}, owned{hud().OwnedMoney, {}};
  hud().ClaimMoney();
  for (int i = 0; i < 90; ++i) {
    win.Poll();
    owned.Poll();
    Step();
  }
  EXPECT_THAT(win.seen, ::testing::ElementsAre("$150", "$100", "$50", "$0"));
  EXPECT_THAT(owned.seen, ::testing::ElementsAre("2147483577$", "2147483627$", "2147483647$"));

  // Four seats at 1000000000 less the own bet give 3000000000, which does not fit an int32, so the
  // winnings need a wider type as well.
  winAt(INT_MAX, 4, 1'000'000'000);  // winnings 3000000000, none of which fit
  hud().ClaimMoney();
  EXPECT_EQ(hud().WinAmountText->text(), "$2999999950");
  EXPECT_EQ(hud().OwnedMoney->text(), "2147483647$");
  Step(30);
  EXPECT_EQ(hud().OwnedMoney->text(), "2147483647$");
}

TEST_F(GameManagerTest, AfterADeathTheSurvivorsAimAtTheNextOneInPlay) {
  hud().StartGame();
  // The targets form a ring in seat order: 0 to 1, 1 to 2 and 2 back to 0.
  EXPECT_EQ(seat(0).TargetPlayer.get(), &seat(1));
  EXPECT_EQ(seat(1).TargetPlayer.get(), &seat(2));
  EXPECT_EQ(seat(2).TargetPlayer.get(), &seat(0));

  seat(1).Shot();
  EXPECT_EQ(seat(1).node().GetSiblingIndex(), 2);  // moved last
  for (int i = 0; i < 3; ++i) seat(i).HasShot = true;
  game().CheckIfGameEnded();
  hud().NextRound();

  // NextRound leaves the dead seat out of the list, so list positions and seat numbers differ from
  // here on: position 1 holds seat 2.
  ASSERT_EQ(game().PlayerList.size(), 2u);
  EXPECT_EQ(game().PlayerList[0].get(), &seat(0));
  EXPECT_EQ(game().PlayerList[1].get(), &seat(2));
  EXPECT_EQ(seat(0).TargetPlayer.get(), &seat(2));
  EXPECT_EQ(seat(2).TargetPlayer.get(), &seat(0));
  EXPECT_EQ(seat(1).TargetPlayer.get(), &seat(0));  // the dead one turns to the human
  const engine::Vec3 toTarget =
      (seat(2).node().position() - seat(0).node().position()).Normalized();
  // The dot product of two unit vectors is 1 when they point the same way, so this checks that the
  // human has really turned to its new target.
  EXPECT_NEAR(engine::Dot(seat(0).node().forward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(GameManagerTest, CheckIfAllPlayerShotCountsTheDeadAsDone) {
  hud().StartGame();
  EXPECT_FALSE(game().CheckIfAllPlayerShot());
  seat(0).HasShot = true;
  seat(1).HasShot = true;
  EXPECT_FALSE(game().CheckIfAllPlayerShot());
  // Seat 2 never gets HasShot, so its death alone must complete the round.
  seat(2).Shot();
  EXPECT_TRUE(game().CheckIfAllPlayerShot());
  EXPECT_EQ(game().GetNumberOfSurvivors(), 2);
  // With nobody in the list there is nobody to wait for, so an empty list counts as finished.
  game().PlayerList.clear();
  EXPECT_TRUE(game().CheckIfAllPlayerShot());
}

// The events are given plain functions, which cannot capture a fixture, so the counts live at
// namespace scope and outlast a single test.
int g_levelLoads = 0, g_levelResets = 0, g_gameResets = 0;
void CountLoad() {
  ++g_levelLoads;
}
void CountLevelReset() {
  ++g_levelResets;
}
void CountGameReset() {
  ++g_gameResets;
}

class DebugKeysTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    // Cleared because an earlier test in the same process may have left counts behind. Subscribing
    // after the base SetUp keeps the load of the first table out of them.
    g_levelLoads = g_levelResets = g_gameResets = 0;
    GameManagerBase::OnLevelLoaded->Subscribe(&CountLoad);
    GameManagerBase::OnLevelReset->Subscribe(&CountLevelReset);
    GameManagerBase::OnGameReset->Subscribe(&CountGameReset);
  }
  // Posts the keys together so that they go down in the same frame, holds them for that frame and
  // releases them in the next. A key posted by the test beforehand stays down throughout.
  void Press(std::initializer_list<engine::Key> keys) {
    auto& input = world->Service<engine::Input>();
    for (engine::Key k : keys) input.PostKey(k, true);
    Step();
    for (engine::Key k : keys) input.PostKey(k, false);
    Step();
  }
};

TEST_F(DebugKeysTest, RResetsTheLevelUnlessQOrEGoesDownWithIt) {
  Press({engine::Key::Q, engine::Key::R});
  Press({engine::Key::E, engine::Key::R});
  EXPECT_EQ(g_levelLoads, 0);
  Press({engine::Key::R});
  EXPECT_EQ(g_levelResets, 1);
  EXPECT_EQ(g_levelLoads, 1);
  EXPECT_EQ(g_gameResets, 0);
}

// R is handled twice here: the input manager resets the game, and the level reset of the test
// above still happens. Both load a table, hence two loads, but the game reset does not raise
// OnLevelReset.
TEST_F(DebugKeysTest, WithTheInputManagerRResetsTheGameAndThenTheLevel) {
  world->CreateObject("Input").AddComponent<InputManager>();
  Press({engine::Key::R});
  EXPECT_EQ(g_gameResets, 1);
  EXPECT_EQ(g_levelResets, 1);
  EXPECT_EQ(g_levelLoads, 2);

  g_levelLoads = g_levelResets = g_gameResets = 0;
  auto& input = world->Service<engine::Input>();
  // Shift goes down a frame earlier and is not released, so it is held when R arrives. The input
  // manager then resets the level instead of the game, which makes two level resets and no game
  // reset.
  input.PostKey(engine::Key::LeftShift, true);
  Step();
  Press({engine::Key::R});
  EXPECT_EQ(g_gameResets, 0);
  EXPECT_EQ(g_levelResets, 2);
  EXPECT_EQ(g_levelLoads, 2);
}

class StartUpTest : public DuelWorld {
 protected:
  // Left empty so that a test can write its prefs first and call Build itself; with the inherited
  // SetUp the scene would exist before the stored level is in place.
  void SetUp() override {}
};

TEST_F(StartUpTest, TheLevelCounterStopsAtTheInt32Bound) {
  world->prefs().SetInt("HighScoreLevel", INT_MAX - 1);
  Build();
  ASSERT_EQ(store().CurrentLevel(), INT_MAX - 1);
  // The first win moves the counter from INT_MAX - 1 to INT_MAX, and the second must leave it
  // there instead of overflowing.
  for (int win = 0; win < 2; ++win) {
    game().SetNumberOfPlayers = 2;
    game().ResetLevel();
    Step();
    SetBullets(0, 6);
    SetBullets(1, -10);
    StartAndLoad();
    ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
    hud().SetPointerDown(true);
    ASSERT_TRUE(game().IsGameWon);
  }
  EXPECT_EQ(store().CurrentLevel(), INT_MAX);
  EXPECT_EQ(store().HighScoreLevel(), INT_MAX);
}

// The stored high score of 3 also becomes the current level at start-up, before anything is
// played, and a table is loaded for it.
TEST_F(StartUpTest, PlayResumesAtTheHighestLevelReached) {
  world->prefs().SetInt("HighScoreLevel", 3);
  Build();
  EXPECT_EQ(store().CurrentLevel(), 3);
  EXPECT_EQ(game().GameState, eGameState::Idle);
  EXPECT_TRUE(game().CurrentLevel);
}

}  // namespace
}  // namespace duel_test
