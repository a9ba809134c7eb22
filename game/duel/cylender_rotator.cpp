/*
 * Runs the 3D cylinder's bullet bookkeeping, its effects and its spin sequence. The sequence is
 * one routine started by MoveToTargetPosition: it carries the holder (the parent node) to the
 * target, applies torque to the body until IsStopped is set, widens the camera again, then puts
 * the holder back and deactivates it. StopRotation is the link from outside: the flag it sets is
 * what lets the routine leave its spin loop. Scene references are looked up at each use and
 * checked for null, so an unset one just skips its step or ends the routine.
 */
#include "game/duel/cylender_rotator.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/input.h"
#include "game/duel/game_config.h"

namespace {

constexpr float k_ArriveDistance = 0.01f;     // units
constexpr float k_ArriveAngle = 5.0f;         // degrees
constexpr float k_ApproachSpeed = 10.0f;      // units per second
constexpr float k_ApproachTurnSpeed = 60.0f;  // degrees per second
constexpr float k_ZoomedInSize = 1.8f;
constexpr float k_ZoomedOutSize = 2.25f;
constexpr float k_ZoomOutSpeed = 5.0f;
constexpr float k_PointerRayLength = 20.0f;

// Returns `to` itself once it is within one step, so the approach lands exactly and never
// overshoots. With 0.5 units left and a step of 0.2, the offset is scaled by 0.4. The small-length
// test keeps the division away from zero.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float length = d.Length();
  if (length <= maxStep || length < 1e-6f) return to;
  return from + d * (maxStep / length);
}

// Turns the step into a Slerp fraction: with 60 degrees left and a limit of 1.2, it moves 1.2 / 60
// = 0.02 of the way, which keeps the turning speed constant.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
  const float angle = engine::Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return engine::Quat::Slerp(from, to, maxDegrees / angle);
}

float SpinDecrement() {
  return GameConfig::GamePlayOrDefaults().BarellSpinSpeedDecrement;
}

}  // namespace

// The strings are lookup keys separate from the C++ names, so renaming a method must leave its
// string alone.
void CylenderRotator::DeclareCallables(Callables& c) {
  c.Add("RotateCylinder", [this] { RotateCylinder(); });
  c.Add("StopRotation", [this] { StopRotation(); });
  c.Add("SelectSpot", [this] { SelectSpot(); });
  c.Add("MoveToTargetPosition", [this] { MoveToTargetPosition(); });
  c.Add("ResetPlacement", [this] { ResetPlacement(); });
  c.Add("Shot", [this] { Shot(); });
  c.Add("FailShot", [this] { FailShot(); });
}

engine::Node* CylenderRotator::Holder() const {
  return node().parent();
}

// ResetPlacement depends on this value, so it has to be recorded before the spin routine moves the
// holder.
void CylenderRotator::OnStart() {
  if (engine::Node* holder = Holder()) m_HolderInitialPosition = holder->localPosition();
}

void CylenderRotator::RotateCylinder() {
  // The closing clip ends in the gun events that stop the cylinder again.
  if (engine::Animator* gun = GunAnimation.get()) gun->SetTrigger("Close");
}

void CylenderRotator::AddBullet() {
  CurrentBulletIndex += 1;
}

void CylenderRotator::LoadAtSpot(int i_Index) {
  engine::SceneObject* chambers = ChamberBullets.get();
  engine::Node* chamber = chambers ? chambers->node().GetChild(i_Index) : nullptr;
  if (!chamber) return;
  chamber->sceneObject().SetActive(true);
  // Counts each call that finds a chamber, even if its bullet was already showing.
  NumOfLoadedBullets += 1;
}

void CylenderRotator::StopRotation() {
  if (IsOnScreen) node().SetLocalRotation(engine::Quat::Identity());
  // Clears the spin that the routine's torque has built up; ending the loop alone would only stop
  // adding more.
  if (engine::Rigidbody* body = Body.get()) body->SetAngularVelocity(engine::Vec3::Zero());
  IsStopped = true;
  if (engine::SceneObject* pointer = Pointer.get()) pointer->SetActive(false);
}

void CylenderRotator::SelectSpot() {
  engine::Camera* camera = MainCamera.get();
  if (!camera) return;
  const engine::Vec2 pointer = world().Service<engine::Input>().pointerPosition();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vec3(pointer));
  // The editor would draw the ray up to the hit; there is nothing else to do with it.
  engine::RaycastHit hit;
  world().Service<engine::Physics>().Raycast(ray.origin, ray.direction, k_PointerRayLength,
                                             engine::kAllLayers, hit);
}

void CylenderRotator::MoveToTargetPosition() {
  StartRoutine(SpinRoutine());
}

engine::Routine CylenderRotator::SpinRoutine() {
  engine::Node* holder = Holder();
  engine::SceneObject* target = TargetPosition.get();
  if (!holder || !target) co_return;
  auto zoomIn = [this](float dt) {
    if (engine::Camera* camera = MainCamera.get())
      if (camera->orthographicSize > k_ZoomedInSize) camera->orthographicSize -= dt;
  };

  // Approach (the first check runs without the zoom).
  for (;;) {
    // Looked up again after every wait because the target may have gone meanwhile; in that case
    // the routine ends here, without the zoom-out or ResetPlacement.
    target = TargetPosition.get();
    if (!target) co_return;
    const engine::Vec3 to = target->node().position();
    const engine::Quat toRotation = target->node().rotation();
    // Position and angle must both be within tolerance, so a holder already in place keeps turning
    // until it is within 5 degrees.
    if (engine::Distance(holder->position(), to) <= k_ArriveDistance &&
        engine::Angle(holder->rotation(), toRotation) <= k_ArriveAngle)
      break;
    const float dt = world().time().fixedDeltaTime;
    holder->SetPosition(MoveTowards(holder->position(), to, k_ApproachSpeed * dt));
    holder->SetRotation(RotateTowards(holder->rotation(), toRotation, k_ApproachTurnSpeed * dt));
    co_await engine::WaitForSeconds(dt);
    zoomIn(world().time().fixedDeltaTime);
  }

  // Spin until StopRotation() ends it.
  while (!IsStopped) {
    // Skipped entirely if IsStopped is still true on arrival, which is its initial value; the
    // routine then goes straight to the zoom-out.
    const float dt = world().time().fixedDeltaTime;
    zoomIn(dt);
    if (engine::Rigidbody* body = Body.get())
      body->AddTorque(node().forward() * SpinForce * dt, engine::ForceMode::VelocityChange);
    // Pulls the factor towards zero from either side without clamping, so it ends up alternating
    // around zero. With a decrement of 5 and a 0.02 s step, 0.05 becomes -0.05 and then 0.05
    // again.
    if (SpinForce > 0) {
      SpinForce -= SpinDecrement() * dt;
    } else {
      SpinForce += SpinDecrement() * dt;
    }
    co_await engine::WaitForSeconds(dt);
  }

  // Zoom out.
  for (;;) {
    engine::Camera* camera = MainCamera.get();
    if (!camera || camera->orthographicSize >= k_ZoomedOutSize) break;
    const float dt = world().time().fixedDeltaTime;
    // May pass the limit by less than one step: from 1.8 in steps of 0.1 it ends at about 2.3, not
    // 2.25.
    camera->orthographicSize += k_ZoomOutSpeed * dt;
    co_await engine::WaitForSeconds(dt);
  }
  co_await engine::WaitForSeconds(1.0f);

  // Placed back before it is deactivated, so the holder is already at its start when next shown.
  ResetPlacement();
  holder->sceneObject().SetActive(false);
}

void CylenderRotator::ResetPlacement() {
  engine::Node* holder = Holder();
  if (!holder) return;
  holder->SetLocalPosition(m_HolderInitialPosition);
  holder->SetLocalRotation(engine::Quat::Identity());
}

void CylenderRotator::Shot() {
  engine::SceneObject* bullet = CurrentBullet.get();
  engine::SceneObject* fx = ShootFx.get();
  // Without a current bullet the effect still plays, at whatever position it last had.
  if (fx && bullet) fx->node().SetPosition(bullet->node().position());
  if (bullet) bullet->SetActive(false);
  if (fx) fx->SetActive(true);
}

void CylenderRotator::FailShot() {
  if (engine::SceneObject* fx = FailFx.get()) fx->SetActive(true);
}
