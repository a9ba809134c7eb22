// The humanoid ragdoll: it falls and comes to rest on the ground in one piece, follows its
// root while kinematic, and takes a push when switched to physics.
#include <map>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;
using ::testing::FloatNear;

namespace {

class RagdollTest : public PhysicsTest {
 protected:
  /// Largest distance between the two ends of any joint: 0 while the bones hold together.
  float WorstJointGap(SceneObject& root) const {
    float worst = 0;
    for (Joint* j : root.GetComponentsInChildren<Joint>()) {
      Vec3 mine = j->node().TransformPoint(j->anchor());
      Node& parent = j->connectedBody()->node();
      // The pivot seen from the parent must stay where it was at rest.
      Vec3 theirs = parent.TransformPoint(restPivots.at(j));
      worst = std::max(worst, Distance(mine, theirs));
    }
    return worst;
  }
  void RememberRest(SceneObject& root) {
    for (Joint* j : root.GetComponentsInChildren<Joint>())
      restPivots[j] =
          j->connectedBody()->node().InverseTransformPoint(j->node().TransformPoint(j->anchor()));
  }
  std::map<const Joint*, Vec3> restPivots;
};

TEST_F(RagdollTest, BuildsElevenBonesUnderTheRoot) {
  auto& root = world->CreateObject("Figure");
  root.node().SetPosition({2, 0, 0});
  Ragdoll doll = BuildHumanoidRagdoll(root.node(), {.height = 1.8f, .mass = 70});
  ASSERT_EQ(doll.bodies.size(), static_cast<std::size_t>(Ragdoll::BoneCount));
  float mass = 0;
  for (Rigidbody* b : doll.bodies) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->node().IsChildOf(root.node()));
    EXPECT_NE(b->GetComponent<CapsuleCollider>(), nullptr);
    mass += b->mass();
  }
  EXPECT_THAT(mass, FloatNear(70, 1e-3f));
  EXPECT_EQ(doll.bodies[static_cast<std::size_t>(doll.headIndex)]->name(), "Head");
  EXPECT_EQ(root.GetComponentsInChildren<ConeTwistJoint>().size(), 6u);
  EXPECT_EQ(root.GetComponentsInChildren<HingeJoint>().size(), 4u);
  EXPECT_THAT(doll.bodies[Ragdoll::Head]->node().position().y, FloatNear(1.68f, 1e-4f));
  EXPECT_THAT(doll.bodies[Ragdoll::LowerLegLeft]->node().position().x, FloatNear(1.9f, 1e-4f));
  // Standing still in the air (kinematic) the bones do not overlap: nothing moves.
  for (Rigidbody* b : doll.bodies) b->SetUseGravity(false);
  Steps(20);
  for (Rigidbody* b : doll.bodies) EXPECT_LT(b->velocity().Length(), 1e-3f) << b->name();
  BuildHumanoidRagdoll(world->CreateObject("Bad").node(), {.height = -1, .mass = 0});
  EXPECT_TRUE(logs->Contains("Ragdoll height must be positive; using 1.8."));
  EXPECT_TRUE(logs->Contains("Ragdoll mass must be positive; using 70."));
}

struct FallCase {
  float height;  // of the root above the ground
  Vec3 lean;     // Euler angles of the root
  Vec3 push;     // impulse on the head
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const FallCase& c, std::ostream* os) {
  *os << "height " << c.height << ", lean (" << c.lean.x << "," << c.lean.y << "," << c.lean.z
      << "), push (" << c.push.x << "," << c.push.y << "," << c.push.z << ")";
}

class RagdollFallTest : public RagdollTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(RagdollFallTest, FallsOntoTheGroundAndSettlesInOnePiece) {
  Ground();
  auto& root = world->CreateObject("Figure");
  root.node().SetPosition({0, GetParam().height, 0});
  root.node().SetRotation(Quat::Euler(GetParam().lean));
  Ragdoll doll = BuildHumanoidRagdoll(root.node());
  RememberRest(root);
  doll.bodies[Ragdoll::Head]->AddForce(GetParam().push, ForceMode::Impulse);
  float worstGap = 0;
  for (int i = 0; i < 400; ++i) {  // eight seconds
    Steps(1);
    worstGap = std::max(worstGap, WorstJointGap(root));
  }
  EXPECT_LT(worstGap, 0.1f);  // joints stretch a little on impact, never come apart
  EXPECT_LT(WorstJointGap(root), 0.02f);
  for (Rigidbody* b : doll.bodies) {
    EXPECT_LT(b->velocity().Length(), 0.05f) << b->name();
    EXPECT_LT(b->angularVelocity().Length(), 0.05f) << b->name();
    EXPECT_GT(b->node().position().y, 0.0f) << b->name();  // nothing sank into the floor
  }
  // It lies on the floor.
  EXPECT_LT(doll.bodies[Ragdoll::Head]->node().position().y, 0.4f);
  EXPECT_LT(doll.bodies[Ragdoll::Pelvis]->node().position().y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Falls, RagdollFallTest,
                         ::testing::Values(FallCase{0.5f, {10, 30, 0}, {0, 0, -60}},
                                           FallCase{0.3f, {-5, 60, 7}, {-20, 0, -40}},
                                           FallCase{1.5f, {5, 300, 35}, {20, 0, -40}}));

TEST_F(RagdollTest, KinematicFollowsTheRootThenFallsBackwardsWhenShot) {
  Ground();
  auto& root = world->CreateObject("Figure");
  Ragdoll doll = BuildHumanoidRagdoll(root.node(), {.kinematic = true});
  Steps(30);
  EXPECT_THAT(doll.bodies[Ragdoll::Head]->node().position().y, FloatNear(1.68f, 1e-4f));
  root.node().SetPosition({0, 0, 3});
  root.node().SetRotation(Quat::Euler(0, 180, 0));  // faces -z
  Steps(1);
  EXPECT_THAT(doll.bodies[Ragdoll::Head]->worldCenterOfMass().z, FloatNear(3, 1e-4f));
  EXPECT_THAT(doll.bodies[Ragdoll::UpperArmLeft]->worldCenterOfMass().x, FloatNear(0.23f, 1e-4f));
  // Hit: physics takes over, the head is pushed along the figure's backward direction.
  for (Rigidbody* b : doll.bodies) b->SetKinematic(false);
  Vec3 back = -root.node().forward();
  doll.bodies[Ragdoll::Head]->AddForce(back * 20, ForceMode::Impulse);
  Steps(100);
  Vec3 head = doll.bodies[Ragdoll::Head]->node().position();
  EXPECT_GT(head.z, 3.5f);  // fell towards +z, behind the figure
  EXPECT_LT(head.y, 0.6f);
}

TEST_F(RagdollTest, OutOfTheWorldWhileAnimatedThenFallsInOnePieceAndSleepsSoon) {
  Ground();
  auto& root = world->CreateObject("Figure");
  Ragdoll doll = BuildHumanoidRagdoll(root.node(), {.kinematic = true});
  RememberRest(root);
  for (Rigidbody* b : doll.bodies) b->SetDetectCollisions(false);
  EXPECT_EQ(physics().bodyCount(), doll.bodies.size());  // registered, not simulated
  auto& ball = Sphere("Ball", {0, 2.5f, 0}, 0.1f);
  Box("Wall", {0, 1, -2}, {2, 2, 0.2f});
  RaycastHit hit;
  EXPECT_TRUE(physics().Raycast({0, 1.3f, 2}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");  // not the spine in front of it
  // Moved around as an animation would, it takes no part: the ball drops through it.
  for (int i = 0; i < 60; ++i) {
    root.node().SetPosition({0, 0, 0.001f * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_LT(ball.node().position().y, 0.2f);
  ball.SetActive(false);
  // Shot: back in the world and simulated, it falls in one piece and soon sleeps.
  for (Rigidbody* b : doll.bodies) {
    b->SetKinematic(false);
    b->SetDetectCollisions(true);
  }
  doll.bodies[Ragdoll::Head]->AddForce({0, 0, 20}, ForceMode::Impulse);
  float worstGap = 0;
  int asleepAt = -1;
  for (int i = 0; i < 400 && asleepAt < 0; ++i) {
    Steps(1);
    worstGap = std::max(worstGap, WorstJointGap(root));
    if (doll.bodies[Ragdoll::Pelvis]->IsSleeping()) asleepAt = i;
  }
  EXPECT_LT(worstGap, 0.1f);
  EXPECT_LT(doll.bodies[Ragdoll::Head]->node().position().y, 0.6f);
  ASSERT_GE(asleepAt, 0);
  EXPECT_LT(asleepAt, 200);  // within four seconds of the shot
  for (Rigidbody* b : doll.bodies) EXPECT_TRUE(b->IsSleeping()) << b->name();
}

}  // namespace
