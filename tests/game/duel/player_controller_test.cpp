/*
 * Plays the duel's participants through hits, loading and shooting, and reads the outcome from
 * their seats, the barrel and the HUD. The shooting tests follow one path: start the game, load
 * the human's spot, then step until IsDuelStarted, since a press before that fires nothing.
 * Settings that shape the table, the physics or the input are changed before the game starts. Shot
 * times are checked as ranges because events fall on frame boundaries.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/duel/duel_scene.h"
#include "game/duel/triggered_by_animation.h"

namespace duel_test {
namespace {

class PlayerControllerTest : public DuelWorld {
 protected:
  // Body part 0 stands for the whole ragdoll: kinematic means it still follows the animation,
  // non-kinematic means physics moves it.
  engine::Rigidbody& head(int i) { return *seat(i).Ragdoll->BodyParts[0]; }
};

TEST_F(PlayerControllerTest, AHitParticipantFallsAsARagdollPushedBackwards) {
  hud().StartGame();
  ASSERT_TRUE(head(1).isKinematic());
  // Read before the shot, so the push is measured against the way the victim faced when hit.
  const engine::Vec3 backwards = -seat(1).node().forward();
  seat(1).Shot();
  EXPECT_TRUE(seat(1).IsDead);
  EXPECT_TRUE(seat(1).BloodFx->activeSelf());
  EXPECT_EQ(seat(1).node().GetSiblingIndex(), 2);
  EXPECT_FALSE(head(1).isKinematic());
  Step(3);
  // The dot product keeps only the backwards part of the velocity, so a body dropping straight
  // down would give about 0 and not pass.
  EXPECT_GT(engine::Dot(head(1).velocity(), backwards), 1.0f);
  EXPECT_TRUE(head(2).isKinematic());  // the others stay animated
}

TEST_F(PlayerControllerTest, WhereRagdollsDoNotFallAHitParticipantKeepsItsPose) {
  world->Service<engine::Physics>().SetRagdollsFall(false);
  hud().StartGame();
  const engine::Vec3 before = head(1).node().position();
  seat(1).Shot();
  // The rules see the same hit: dead, blood, moved last among the seats.
  EXPECT_TRUE(seat(1).IsDead);
  EXPECT_TRUE(seat(1).BloodFx->activeSelf());
  EXPECT_EQ(seat(1).node().GetSiblingIndex(), 2);
  Step(30);
  EXPECT_TRUE(head(1).isKinematic());
  EXPECT_EQ(head(1).node().position(), before);
  seat(1).Shot();  // hit again later in the round: still nothing moves
  Step(3);
  EXPECT_EQ(head(1).node().position(), before);
}

TEST_F(PlayerControllerTest, AnOpponentLoadsWaitsForTheDuelAndThenShoots) {
  hud().StartGame();
  PlayerController& opponent = seat(1);
  const int bullets = opponent.GunCylender->CurrentBulletIndex;
  Advance(2.6);  // loading takes 1 to 2.5 s
  EXPECT_EQ(opponent.GunCylender->CurrentBulletIndex, bullets + 1);
  Advance(10);  // no duel without the human's loading
  EXPECT_FALSE(opponent.HasShot);

  barrel().SelectedSpot(0);
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  const double duel = Now();
  ASSERT_TRUE(StepUntil([&] { return opponent.HasShot; }));
  // The opponent fires 2.0 to 2.5 s after the duel starts. The small slack absorbs rounding, and
  // the two frames allow for both moments being noticed only when a frame ends.
  EXPECT_GE(Now() - duel, 2.0 - 1e-3);
  EXPECT_LE(Now() - duel, 2.5 + 2 * kFrame);
}

TEST_F(PlayerControllerTest, TheSkillShotHitsWhenTheBarrelStopsOnTheLoadedSpot) {
  config().GamePlay.InputMechanics = eMechanics::SkillShot;
  // The player count takes effect when ResetLevel builds the table. With two seats, hitting the
  // one opponent also wins the game, which the last check relies on.
  game().SetNumberOfPlayers = 2;
  game().ResetLevel();
  Step();
  SetBullets(0, -10);  // the chance draw must not matter here
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  // The barrel has turned about 15 degrees since "GO!": spot 0 is under the pointer.
  ASSERT_TRUE(barrel().Rotate);
  hud().SetPointerDown(true);
  EXPECT_TRUE(seat(0).HasShot);
  EXPECT_TRUE(game().PlayerShot);
  EXPECT_FALSE(barrel().Rotate);
  EXPECT_TRUE(seat(1).IsDead);
  EXPECT_FALSE(spot(0).activeSelf());  // fired
  EXPECT_TRUE(seat(0).BulletFx->activeSelf());
  EXPECT_TRUE(game().IsGameWon);
}

TEST_F(PlayerControllerTest, TheSkillShotMissesOnAnEmptySpot) {
  config().GamePlay.InputMechanics = eMechanics::SkillShot;
  // 6 here against -10 in the hitting test: in both, the spot under the pointer decides the result
  // and this number does not.
  SetBullets(0, 6);
  StartAndLoad();
  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  barrel().Barell->node().SetEulerAngles({0, 0, 120});  // spot 2, empty
  hud().SetPointerDown(true);
  EXPECT_TRUE(seat(0).HasShot);
  EXPECT_FALSE(seat(1).IsDead);
  EXPECT_TRUE(spot(0).activeSelf());
  EXPECT_FALSE(Shown(hud().TapToShoot));
}

TEST_F(PlayerControllerTest, ThePressShootsOnlyOnceTheDuelHasStartedAndOnlyOnce) {
  SetBullets(0, -10);
  hud().SetPointerDown(true);  // the game has not started: nothing changes
  EXPECT_FALSE(hud().PointerDown);

  StartAndLoad();
  const double three = Now();
  // 3.5 s is a quarter second short of the duel's start at 3.75 s: the press is recorded in
  // PointerDown but fires nothing.
  ASSERT_TRUE(StepUntil([&] { return Now() - three >= 3.5 - 1e-6; }));
  hud().SetPointerDown(true);
  EXPECT_FALSE(seat(0).HasShot);
  EXPECT_TRUE(hud().PointerDown);

  ASSERT_TRUE(StepUntil([&] { return game().IsDuelStarted; }));
  hud().SetPointerDown(true);
  EXPECT_TRUE(seat(0).HasShot);
  seat(0).HasShot = false;  // even so, a dead or shot participant ignores a press
  // With HasShot cleared by hand, IsDead has to block the press.
  seat(0).IsDead = true;
  hud().SetPointerDown(true);
  EXPECT_FALSE(seat(0).HasShot);
}

TEST_F(PlayerControllerTest, TheGunClosingEventStopsTheCylinder) {
  engine::SceneObject& character = world->CreateObject("Character");
  auto& receiver = character.AddComponent<TriggeredByAnimation>();
  receiver.Cylender = seat(1).GunCylender;
  receiver.Player = &seat(1);
  // Cleared first, so that the true below comes from the event.
  seat(1).GunCylender->IsStopped = false;
  EXPECT_TRUE(receiver.CallByName("GunClosed"));
  EXPECT_TRUE(seat(1).GunCylender->IsStopped);
  EXPECT_TRUE(logs->Contains("GunClosed"));
  EXPECT_TRUE(logs->Contains("Gun Ready"));
  EXPECT_TRUE(receiver.CallByName("PointedAtHead"));
  EXPECT_TRUE(seat(1).IsPointingGun);
}

}  // namespace
}  // namespace duel_test
