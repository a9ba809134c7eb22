/*
 * Turns named animation events into actions on the gun, the cylinder and the character. Each
 * target is looked up through a reference, and an unset one skips just its own step. GunReady and
 * GunClosed lead to the same result: the cylinder stops, then the character is told to aim.
 */
#include "game/duel/triggered_by_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/player_controller.h"

void TriggeredByAnimation::DeclareCallables(Callables& c) {
  c.Add("GrabGunStart", [this] { GrabGunStart(); });
  c.Add("GrabGunEnd", [this] { GrabGunEnd(); });
  c.Add("StartReload", [this] { StartReload(); });
  c.Add("GunReady", [this] { GunReady(); });
  c.Add("PointedAtHead", [this] { PointedAtHead(); });
  c.Add("GunClosed", [this] { GunClosed(); });
}

void TriggeredByAnimation::StartReload() {
  if (engine::Animator* gun = GunAnimation.get()) gun->SetTrigger("Open");
}

void TriggeredByAnimation::GunReady() {
  world().log().Info("Gun Ready");
  if (CylenderRotator* cylinder = Cylender.get()) cylinder->StopRotation();
  if (engine::Animator* character = PlayerAnimation.get()) character->SetTrigger("AimHead");
}

void TriggeredByAnimation::PointedAtHead() {
  // Only records the state; PlayerController clears the flag again at the next round start.
  if (PlayerController* player = Player.get()) player->IsPointingGun = true;
}

void TriggeredByAnimation::GunClosed() {
  world().log().Info("GunClosed");
  GunReady();
}
