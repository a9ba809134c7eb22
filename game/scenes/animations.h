#pragma once
// The animator controllers of a character and of its gun, built in code. Their triggers are the
// ones the duel sets ("GrabGun", "AimHead", "Shoot", "EmptyShot" on the character; "Open",
// "Close" on the gun), and their clips send the events the duel listens to: the grab calls
// GrabGunStart / StartReload / GrabGunEnd, the raise to the head ends in PointedAtHead, and the
// gun's closing clip ends in GunClosed.
//
// The poses move the right arm of the humanoid ragdoll (engine/physics/ragdoll.h) and the
// cylinder holder of the gun; both controllers are made once per world and shared read-only.
#include <memory>

#include "engine/anim/animator_controller.h"

namespace content {

/// Seconds of the gun's closing clip (the cylinder spins shut, then GunClosed).
inline constexpr float kGunCloseSeconds = 0.5f;

/// The character's state machine (paths: the ragdoll's bones under the character's root).
std::shared_ptr<const engine::AnimatorController> CharacterController();
/// The gun's state machine (paths: "CylinderHolder", "CylinderHolder/Cylinder").
std::shared_ptr<const engine::AnimatorController> GunController();

}  // namespace content
