#include "game/scenes/animations.h"

#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::PoseChannel;
using engine::PoseKey;
using engine::Quat;
using engine::Vec3;

constexpr const char* kUpperArm = "Pelvis/Spine/UpperArm.R";
constexpr const char* kSpine = "Pelvis/Spine";
// The right shoulder in the spine's space and the upper arm's half length, for the 1.8 m
// humanoid ragdoll: the arm turns about the shoulder, not about its own middle.
constexpr Vec3 kShoulder{0.23f, 0.20f, 0};
constexpr float kUpperArmHalf = 0.15f;
constexpr Vec3 kSpineRest{0, 0.35f, 0};

// Arm raised forward by `degrees` (0 hangs down, 90 points ahead).
Vec3 ArmEuler(float degrees) {
  return {-degrees, 0, 0};
}
Vec3 ArmPosition(float degrees) {
  return kShoulder + Quat::Euler(ArmEuler(degrees)) * Vec3{0, -kUpperArmHalf, 0};
}

// Keys of the arm's position and rotation following `angles` at `times`.
void AddArm(AnimationClip& clip, const std::vector<float>& times,
            const std::vector<float>& angles) {
  std::vector<PoseKey> pos, rot;
  for (std::size_t i = 0; i < times.size(); ++i) {
    pos.push_back({times[i], ArmPosition(angles[i])});
    rot.push_back({times[i], ArmEuler(angles[i])});
  }
  clip.AddCurve(kUpperArm, PoseChannel::Position, std::move(pos));
  clip.AddCurve(kUpperArm, PoseChannel::Rotation, std::move(rot));
}

constexpr float kHoldAngle = 50;  // the gun held in front, over the table
constexpr float kAimAngle = 88;   // the gun raised to the target's head

std::shared_ptr<const engine::AnimatorController> BuildCharacter() {
  auto idle = std::make_shared<AnimationClip>("Idle", 2.0f, true);
  AddArm(*idle, {0}, {0});
  idle->AddCurve(kSpine, PoseChannel::Position,
                 {{0, kSpineRest}, {1, kSpineRest + Vec3{0, 0.01f, 0}}, {2, kSpineRest}});

  auto grab = std::make_shared<AnimationClip>("GrabGun", 0.6f);
  AddArm(*grab, {0, 0.6f}, {0, kHoldAngle});
  grab->AddEvent(0, "GrabGunStart").AddEvent(0.35f, "StartReload").AddEvent(0.6f, "GrabGunEnd");

  auto hold = std::make_shared<AnimationClip>("Hold", 1.0f, true);
  AddArm(*hold, {0}, {kHoldAngle});

  auto aim = std::make_shared<AnimationClip>("AimHead", 0.4f);
  AddArm(*aim, {0, 0.4f}, {kHoldAngle, kAimAngle});
  aim->AddEvent(0.4f, "PointedAtHead");

  auto aiming = std::make_shared<AnimationClip>("Aiming", 1.0f, true);
  AddArm(*aiming, {0}, {kAimAngle});

  auto shoot = std::make_shared<AnimationClip>("Shoot", 0.3f);
  AddArm(*shoot, {0, 0.06f, 0.3f}, {kAimAngle, kAimAngle + 25, kAimAngle});

  // An empty click: the arm sinks a little and comes back up.
  auto empty = std::make_shared<AnimationClip>("EmptyShot", 0.5f);
  AddArm(*empty, {0, 0.2f, 0.5f}, {kAimAngle, kAimAngle - 15, kAimAngle});

  auto c = std::make_shared<engine::AnimatorController>("Character");
  c->AddState("Idle", idle);
  c->AddState("GrabGun", grab).next = "Hold";
  c->AddState("Hold", hold);
  c->AddState("AimHead", aim).next = "Aiming";
  c->AddState("Aiming", aiming);
  c->AddState("Shoot", shoot).next = "Aiming";
  c->AddState("EmptyShot", empty).next = "Aiming";
  c->AddAnyStateTransition("GrabGun").Trigger("GrabGun");
  // A shot takes the trigger first; the empty click follows in the next frame.
  c->AddAnyStateTransition("Shoot").Trigger("Shoot");
  c->AddAnyStateTransition("EmptyShot").Trigger("EmptyShot");
  for (const char* from : {"Idle", "GrabGun", "Hold"})
    c->AddTransition(from, "AimHead").Trigger("AimHead");
  // Already raised: a further "AimHead" (the countdown's, after the gun's own) only holds.
  for (const char* from : {"AimHead", "Aiming"})
    c->AddTransition(from, "Aiming").Trigger("AimHead");
  return c;
}

std::shared_ptr<const engine::AnimatorController> BuildGun() {
  constexpr const char* kHolder = "CylinderHolder";
  constexpr const char* kCylinder = "CylinderHolder/Cylinder";
  constexpr Vec3 kOpen{0, 0, 70};  // the cylinder swung out to the side

  auto open = std::make_shared<AnimationClip>("Open", 0.3f);
  open->AddCurve(kHolder, PoseChannel::Rotation, {{0, Vec3{}}, {0.3f, kOpen}});
  auto opened = std::make_shared<AnimationClip>("Opened", 1.0f, true);
  opened->AddCurve(kHolder, PoseChannel::Rotation, {{0, kOpen}});

  // Closing rolls the cylinder two turns while it swings back in, then reports GunClosed.
  auto close = std::make_shared<AnimationClip>("Closing", kGunCloseSeconds);
  close->AddCurve(kHolder, PoseChannel::Rotation, {{0, kOpen}, {kGunCloseSeconds * 0.4f, Vec3{}}});
  close->AddCurve(kCylinder, PoseChannel::Rotation,
                  {{0, Vec3{}}, {kGunCloseSeconds, Vec3{0, 0, 720}}});
  close->AddEvent(kGunCloseSeconds, "GunClosed");

  auto c = std::make_shared<engine::AnimatorController>("Gun");
  c->AddState("Idle");
  c->AddState("Open", open).next = "Opened";
  c->AddState("Opened", opened);
  c->AddState("Closing", close).next = "Idle";
  c->AddTransition("Idle", "Open").Trigger("Open");
  c->AddAnyStateTransition("Closing").Trigger("Close");
  return c;
}

struct Controllers {
  std::shared_ptr<const engine::AnimatorController> character = BuildCharacter();
  std::shared_ptr<const engine::AnimatorController> gun = BuildGun();
};

// One set per world: nothing is shared between the worlds of different threads.
engine::WorldLocal<Controllers> s_Controllers;

}  // namespace

std::shared_ptr<const engine::AnimatorController> CharacterController() {
  return s_Controllers->character;
}

std::shared_ptr<const engine::AnimatorController> GunController() {
  return s_Controllers->gun;
}

}  // namespace content
