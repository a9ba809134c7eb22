/*
 * Moves a node vertically along a triangle wave whose phase grows with each fixed step.
 */
#include "sdk/presentation/updown_tween.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace {

// 0 -> 1 as t goes 0 -> length, back to 0 at 2 x length, repeating.
float PingPong(float t, float length) {
  const float period = 2 * length;
  float r = std::fmod(t, period);
  if (r < 0) r += period;
  // With length 1, t = 1.5 gives 1 - |1.5 - 1| = 0.5, on the way down.
  return length - std::fabs(r - length);
}

}  // namespace

void UpdownTween::OnCreate() {
  m_InitialPos = node().position();
}

void UpdownTween::OnFixedUpdate() {
  m_Step += world().time().fixedDeltaTime * Aspeed;
  node().SetPosition(
      engine::Lerp(m_InitialPos, m_InitialPos + engine::Vec3{0, Distance, 0}, PingPong(m_Step, 1)));
}
