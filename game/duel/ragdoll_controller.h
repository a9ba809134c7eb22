#pragma once
// Switches a character between its animation (body parts kinematic, moved by the animator) and
// physics (body parts simulated), and throws the head when the character is hit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class RagdollController : public engine::Component {
 public:
  /// The ragdoll's bodies.
  std::vector<engine::Ref<engine::Rigidbody>> BodyParts;
  /// Index of the head in BodyParts.
  int HeadIndex = 0;
  /// The character's animations, off while the ragdoll is live.
  engine::Ref<engine::Animator> CharacterAnimation;

  /// Starts animated.
  void OnCreate() override;
  /// Animator on, every body part kinematic and out of the physics world.
  void DisableRagdoll();
  /// Animator off, every body part simulated (and back in the physics world); where the
  /// physics' ragdolls do not fall, the parts stay kinematic in the pose they had.
  void EnableRagdoll();
  /// Applies `i_Force` as an impulse to the head (nothing when HeadIndex names no body or the
  /// ragdoll is not simulated).
  void HeadShot(engine::Vec3 i_Force);
};
