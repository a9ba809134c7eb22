#include "engine/physics/ragdoll.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

struct BoneShape {
  const char* name;
  int parent;   // index into the table, -1 for the root
  Vec3 centre;  // in the root's space, for a 1.8 m figure
  float radius;
  float length;  // capsule height, end caps included
  CapsuleDirection direction;
  float massShare;
  Vec3 joint;  // pivot towards the parent, in the root's space
};

// A T-less standing pose: arms hang beside the body with a little room to the torso so that
// bones that are not joined do not start inside each other.
const BoneShape kBones[Ragdoll::BoneCount] = {
    {"Pelvis", -1, {0, 0.95f, 0}, 0.12f, 0.34f, CapsuleDirection::X, 0.16f, {}},
    {"Spine", 0, {0, 1.30f, 0}, 0.15f, 0.45f, CapsuleDirection::Y, 0.30f, {0, 1.07f, 0}},
    {"Head", 1, {0, 1.68f, 0}, 0.10f, 0.26f, CapsuleDirection::Y, 0.08f, {0, 1.54f, 0}},
    {"UpperArm.L",
     1,
     {-0.23f, 1.35f, 0},
     0.05f,
     0.30f,
     CapsuleDirection::Y,
     0.03f,
     {-0.23f, 1.50f, 0}},
    {"LowerArm.L",
     3,
     {-0.23f, 1.02f, 0},
     0.045f,
     0.32f,
     CapsuleDirection::Y,
     0.025f,
     {-0.23f, 1.19f, 0}},
    {"UpperArm.R",
     1,
     {0.23f, 1.35f, 0},
     0.05f,
     0.30f,
     CapsuleDirection::Y,
     0.03f,
     {0.23f, 1.50f, 0}},
    {"LowerArm.R",
     5,
     {0.23f, 1.02f, 0},
     0.045f,
     0.32f,
     CapsuleDirection::Y,
     0.025f,
     {0.23f, 1.19f, 0}},
    {"UpperLeg.L",
     0,
     {-0.10f, 0.62f, 0},
     0.07f,
     0.42f,
     CapsuleDirection::Y,
     0.10f,
     {-0.10f, 0.84f, 0}},
    {"LowerLeg.L",
     7,
     {-0.10f, 0.21f, 0},
     0.06f,
     0.40f,
     CapsuleDirection::Y,
     0.065f,
     {-0.10f, 0.41f, 0}},
    {"UpperLeg.R",
     0,
     {0.10f, 0.62f, 0},
     0.07f,
     0.42f,
     CapsuleDirection::Y,
     0.10f,
     {0.10f, 0.84f, 0}},
    {"LowerLeg.R",
     9,
     {0.10f, 0.21f, 0},
     0.06f,
     0.40f,
     CapsuleDirection::Y,
     0.065f,
     {0.10f, 0.41f, 0}},
};

constexpr float kReferenceHeight = 1.8f;

}  // namespace

Ragdoll BuildHumanoidRagdoll(Node& root, const RagdollOptions& options) {
  World& world = root.sceneObject().world();
  RagdollOptions opt = options;
  if (!(opt.height > 0) || !std::isfinite(opt.height)) {
    world.log().Error("Ragdoll height must be positive; using 1.8.");
    opt.height = 1.8f;
  }
  if (!(opt.mass > 0) || !std::isfinite(opt.mass)) {
    world.log().Error("Ragdoll mass must be positive; using 70.");
    opt.mass = 70.0f;
  }
  const float k = opt.height / kReferenceHeight;
  const int layer = opt.layer >= 0 ? opt.layer : root.sceneObject().layer;
  float shares = 0;
  for (const BoneShape& b : kBones) shares += b.massShare;

  Ragdoll out;
  out.bodies.resize(Ragdoll::BoneCount, nullptr);
  std::vector<Node*> nodes(Ragdoll::BoneCount, nullptr);
  // Build every bone first and the joints after, so that each joint sees both bodies in
  // their rest pose when it first takes effect.
  for (int i = 0; i < Ragdoll::BoneCount; ++i) {
    const BoneShape& shape = kBones[i];
    Node& parent = shape.parent < 0 ? root : *nodes[static_cast<std::size_t>(shape.parent)];
    SceneObject& bone = world.CreateObject(shape.name, &parent);
    bone.layer = layer;
    Node& n = bone.node();
    n.SetLocalRotation(Quat::Identity());
    n.SetPosition(root.TransformPoint(shape.centre * k));
    n.SetRotation(root.rotation());
    nodes[static_cast<std::size_t>(i)] = &n;

    auto& body = bone.AddComponent<Rigidbody>();
    body.SetMass(opt.mass * shape.massShare / shares);
    body.SetKinematic(opt.kinematic);
    // Some damping and sleep thresholds a little above a single body's let a fallen figure
    // come to rest within a few seconds; once it lies still it sleeps after half a second
    // (a body's default is two), since a figure on the floor is rarely touched again.
    body.SetDrag(0.05f);
    body.SetAngularDrag(1.0f);
    body.SetSleepThresholds(0.5f, 1.0f);
    body.SetSleepDelay(0.5f);
    auto& capsule = bone.AddComponent<CapsuleCollider>();
    capsule.SetRadius(shape.radius * k);
    capsule.SetHeight(shape.length * k);
    capsule.SetDirection(shape.direction);
    out.bodies[static_cast<std::size_t>(i)] = &body;
  }

  auto pivot = [&](int i) {
    const BoneShape& shape = kBones[i];
    return nodes[static_cast<std::size_t>(i)]->InverseTransformPoint(
        root.TransformPoint(shape.joint * k));
  };
  auto cone = [&](int i, float swing1, float swing2, float twist) {
    SceneObject& bone = nodes[static_cast<std::size_t>(i)]->sceneObject();
    auto& j = bone.AddComponent<ConeTwistJoint>();
    j.SetConnectedBody(out.bodies[static_cast<std::size_t>(kBones[i].parent)]);
    j.SetAnchor(pivot(i));
    j.SetAxis(Vec3::Up());  // twist along the bone
    j.SetSwingAxis(Vec3::Right());
    j.SetLimits(swing1, swing2, twist);
  };
  auto hinge = [&](int i, float lo, float hi) {
    SceneObject& bone = nodes[static_cast<std::size_t>(i)]->sceneObject();
    auto& j = bone.AddComponent<HingeJoint>();
    j.SetConnectedBody(out.bodies[static_cast<std::size_t>(kBones[i].parent)]);
    j.SetAnchor(pivot(i));
    j.SetAxis(Vec3::Right());  // bends forwards and backwards
    j.SetLimits(lo, hi);
  };
  cone(Ragdoll::Spine, 30, 20, 15);
  cone(Ragdoll::Head, 40, 30, 30);
  cone(Ragdoll::UpperArmLeft, 80, 60, 30);
  cone(Ragdoll::UpperArmRight, 80, 60, 30);
  cone(Ragdoll::UpperLegLeft, 60, 30, 15);
  cone(Ragdoll::UpperLegRight, 60, 30, 15);
  hinge(Ragdoll::LowerArmLeft, -110, 5);
  hinge(Ragdoll::LowerArmRight, -110, 5);
  hinge(Ragdoll::LowerLegLeft, -5, 100);
  hinge(Ragdoll::LowerLegRight, -5, 100);
  return out;
}

}  // namespace engine
