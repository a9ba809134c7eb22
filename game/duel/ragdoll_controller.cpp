#include "game/duel/ragdoll_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

void RagdollController::OnCreate() {
  DisableRagdoll();
}

void RagdollController::DisableRagdoll() {
  if (engine::Animator* animator = CharacterAnimation.get()) animator->SetEnabled(true);
  for (const engine::Ref<engine::Rigidbody>& part : BodyParts)
    if (engine::Rigidbody* body = part.get()) {
      body->SetKinematic(true);
      // Seated, the bones only follow the animation: nothing is thrown at them, so they stay
      // out of the physics world (moving them there every step is a fifth of its work).
      body->SetDetectCollisions(false);
    }
}

void RagdollController::EnableRagdoll() {
  if (engine::Animator* animator = CharacterAnimation.get()) animator->SetEnabled(false);
  // Where nothing is drawn, nothing reads a fallen body: no bullet flies, no ray or trigger
  // acts on it, and the table is replaced after the level. It stays as it was hit.
  if (!world().Service<engine::Physics>().ragdollsFall()) return;
  for (const engine::Ref<engine::Rigidbody>& part : BodyParts)
    if (engine::Rigidbody* body = part.get()) {
      body->SetKinematic(false);
      body->SetDetectCollisions(true);
    }
}

void RagdollController::HeadShot(engine::Vec3 i_Force) {
  if (HeadIndex < 0 || HeadIndex >= static_cast<int>(BodyParts.size())) return;
  if (engine::Rigidbody* head = BodyParts[static_cast<std::size_t>(HeadIndex)].get())
    head->AddForce(i_Force, engine::ForceMode::Impulse);
}
