#include <gtest/gtest.h>

#include "game/duel/duel_scene.h"

namespace duel_test {
namespace {

class BarrelTest : public DuelWorld {
 protected:
  std::vector<bool> Loaded() {
    std::vector<bool> out;
    for (int k = 0; k < 6; ++k) out.push_back(spot(k).activeSelf());
    return out;
  }
  void SetAngle(float z) { barrel().Barell->node().SetEulerAngles({0, 0, z}); }
};

TEST_F(BarrelTest, ALevelLoadLeavesEverySpotEmptyAndTheSelectionOpen) {
  EXPECT_EQ(Loaded(), std::vector<bool>(6, false));
  EXPECT_TRUE(Shown(barrel().BarellSelectSpot));
  EXPECT_FALSE(Shown(barrel().Pointer));
  EXPECT_FLOAT_EQ(barrel().RotationSpeed, 30.0f);
  EXPECT_EQ(barrel().CurrentBulletIndex, 0);
}

TEST_F(BarrelTest, EachTapLoadsTheLowestEmptySpotWhicheverWasTapped) {
  hud().StartGame();
  EXPECT_TRUE(seat(0).IsLoadingGun);
  barrel().SelectedSpot(4);
  EXPECT_EQ(Loaded(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(barrel().CurrentBulletIndex, 1);
  EXPECT_FALSE(Shown(barrel().BarellSelectSpot));
  // Loading ends the human's loading step and opens the countdown.
  EXPECT_FALSE(seat(0).IsLoadingGun);
  EXPECT_EQ(hud().CountdownText->text(), "3");
  EXPECT_TRUE(Shown(hud().GetReady));

  // The next round re-opens the selection; the loaded spot stays loaded.
  barrel().LoadingGun();
  EXPECT_TRUE(Shown(barrel().BarellSelectSpot));
  barrel().SelectedSpot(0);
  EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false, false, false, false}));

  // A spot emptied by a skill shot is the next one filled.
  SetAngle(0);
  ASSERT_TRUE(barrel().StopBarell());
  barrel().SelectedSpot(5);
  EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(barrel().CurrentBulletIndex, 1);

  // A new level empties the barrel again.
  game().ResetLevel();
  EXPECT_EQ(Loaded(), std::vector<bool>(6, false));
}

TEST_F(BarrelTest, ATapOnAFullBarrelLoadsNothingButEndsTheLoadingStep) {
  hud().StartGame();
  for (int k = 0; k < 6; ++k) barrel().SelectedSpot(k);
  ASSERT_EQ(Loaded(), std::vector<bool>(6, true));
  ASSERT_EQ(barrel().CurrentBulletIndex, 6);

  // Round 7 of the chance mechanics: nothing was ever fired, so the barrel is full.
  barrel().LoadingGun();
  seat(0).IsLoadingGun = true;
  barrel().SelectedSpot(0);
  EXPECT_EQ(Loaded(), std::vector<bool>(6, true));
  EXPECT_EQ(barrel().CurrentBulletIndex, 6);
  EXPECT_FALSE(Shown(barrel().BarellSelectSpot));
  EXPECT_FALSE(seat(0).IsLoadingGun) << "the countdown must be able to start";
}

TEST_F(BarrelTest, TheSeventhRoundOfTheChanceMechanicsIsPlayed) {
  // Nobody ever hits: every round is a draw, and the barrel fills up after six.
  for (int i = 0; i < 3; ++i) SetBullets(i, -100);
  hud().TapToStart();
  for (int round = 1; round <= 7; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      hud().StartGame();
    } else {
      ASSERT_TRUE(StepUntil([&] { return Shown(hud().GameDrawCanvas); }));
      hud().NextRound();
    }
    ASSERT_EQ(game().Round, round);
    ASSERT_TRUE(StepUntil([&] { return Shown(barrel().BarellSelectSpot); }));
    barrel().SelectedSpot(0);
    ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  }
}

struct Angle {
  float degrees;
  int spot;
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const Angle& a, std::ostream* os) {
  *os << a.degrees << " deg -> spot " << a.spot;
}

class SpotAtAngleTest : public ::testing::TestWithParam<Angle> {};

TEST_P(SpotAtAngleTest, RoundsHalvesToTheEvenSpot) {
  EXPECT_EQ(CylenderRotator2D::SpotAtAngle(GetParam().degrees), GetParam().spot)
      << GetParam().degrees;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SpotAtAngleTest,
                         ::testing::Values(Angle{0, 0}, Angle{30, 0}, Angle{90, 2}, Angle{150, 2},
                                           Angle{210, 4}, Angle{270, 4}, Angle{330, 0},
                                           Angle{359.6f, 0}, Angle{60, 1}, Angle{29.4f, 0},
                                           Angle{30.6f, 1}, Angle{89.4f, 1}, Angle{120, 2},
                                           Angle{-60, 5}, Angle{420, 1}));

TEST_F(BarrelTest, StoppingFiresTheSpotUnderThePointer) {
  barrel().SelectedSpot(0);  // spot 0
  barrel().SelectedSpot(0);  // spot 1
  barrel().SelectedSpot(0);  // spot 2
  barrel().Rotate = true;

  SetAngle(90);  // a boundary: spot 2
  EXPECT_TRUE(barrel().StopBarell());
  EXPECT_FALSE(barrel().Rotate);
  EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false, false, false, false}));

  // The same, now empty spot: nothing is fired.
  EXPECT_FALSE(barrel().StopBarell());
  EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false, false, false, false}));

  SetAngle(359.6f);
  EXPECT_TRUE(barrel().StopBarell());
  EXPECT_EQ(Loaded(), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(BarrelTest, TheSpinSlowsToAHaltAfterSixSecondsAndThenTurnsBack) {
  hud().TapToLoadUI();  // the widget spins only while it is shown
  barrel().Rotate = true;
  Advance(6.0, 0.02f);
  EXPECT_NEAR(barrel().RotationSpeed, 0.0f, 0.011f);
  EXPECT_TRUE(Shown(barrel().Pointer));
  // 30 t - 2.5 t^2 degrees, in steps of 0.02 s.
  EXPECT_NEAR(barrel().Barell->node().eulerAngles().z, 90.3f, 0.2f);
  Advance(2.0, 0.02f);
  EXPECT_NEAR(barrel().RotationSpeed, -10.0f, 0.011f);

  barrel().Rotate = false;
  Step();
  EXPECT_FALSE(Shown(barrel().Pointer));
}

}  // namespace
}  // namespace duel_test
