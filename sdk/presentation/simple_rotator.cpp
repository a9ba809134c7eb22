/*
 * Turns a node a little per step. Three engine callbacks share one Rotate(), and each tests
 * UpdateType first, so a component turns in one phase only; the V2 class has just the per-frame
 * path.
 */
#include "sdk/presentation/simple_rotator.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace TessalySDKSlim {

void SimpleRotator::Rotate() {
  node().Rotate(RotationVector * Speed * world().time().deltaTime, true);
}

void SimpleRotator::OnUpdate() {
  if (UpdateType == eUpdateType::EveryFrame) Rotate();
}

void SimpleRotator::OnFixedUpdate() {
  if (UpdateType == eUpdateType::EveryPhysicsStep) Rotate();
}

void SimpleRotator::OnLateUpdate() {
  if (UpdateType == eUpdateType::AfterEveryFrame) Rotate();
}

}  // namespace TessalySDKSlim

void SimpleRotatorV2::OnUpdate() {
  node().Rotate(RotationVector * Speed * world().time().deltaTime, true);
}
