#pragma once
// A humanoid ragdoll of capsules, built under a root node: pelvis, spine, head, upper and
// lower arms and legs, each with its own Rigidbody, joined by cone-twist joints (neck,
// shoulders, hips, waist) and hinges (elbows, knees). The bones are nested like a skeleton so
// an animation can drive them while they are kinematic.
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Rigidbody;

struct RagdollOptions {
  /// Standing height of the figure; every bone scales with it. The root is at the feet.
  float height = 1.8f;
  /// Total mass, shared among the bones like a human's.
  float mass = 70.0f;
  /// Start driven by animation (kinematic) instead of by physics.
  bool kinematic = false;
  /// Layer of the bones; -1 takes the root object's layer.
  int layer = -1;
};

struct Ragdoll {
  // Bone indices into `bodies`.
  enum Bone {
    Pelvis,
    Spine,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    UpperArmRight,
    LowerArmRight,
    UpperLegLeft,
    LowerLegLeft,
    UpperLegRight,
    LowerLegRight,
    BoneCount
  };
  /// One body per bone, in Bone order.
  std::vector<Rigidbody*> bodies;
  int headIndex = Head;
};

/// Builds the bones as child objects of `root` (named "Pelvis", "Spine", "Head",
/// "UpperArm.L", "LowerArm.L", "UpperArm.R", "LowerArm.R", "UpperLeg.L", "LowerLeg.L",
/// "UpperLeg.R", "LowerLeg.R") in the root's current pose, standing upright along its up axis
/// and facing its forward axis. A height or mass that is not positive is replaced by the
/// default with an error line.
Ragdoll BuildHumanoidRagdoll(Node& root, const RagdollOptions& options = {});

}  // namespace engine
