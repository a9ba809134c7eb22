// Rigid bodies: forces in every mode, gravity, kinematic bodies, teleports, explosions, sleep
// and determinism.
#include <cmath>
#include <thread>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;
using ::testing::FloatNear;

namespace {

// Adds nothing to PhysicsTest; it gives these tests a suite name of their own and ForceModeTest a
// base to build on.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityAsIntegrated) {
  auto& ball = Sphere("Ball", {0, 10, 0});
  Steps(50);  // one second
  // Semi-implicit Euler over 50 steps of 0.02 s: y = 10 - g dt^2 (1 + 2 + ... + 50).
  float expected = 10.0f - 9.81f * kDt * kDt * (50.0f * 51.0f / 2.0f);
  // The sum is 10 - 9.81 * 0.0004 * 1275 = 4.9969. The exact parabola would give 5.095, far
  // outside the tolerance, so this pins the integrator as well as gravity.
  EXPECT_THAT(ball.node().position().y, FloatNear(expected, 1e-3f));
  EXPECT_THAT(Body(ball).velocity().y, FloatNear(-9.81f, 1e-3f));
  EXPECT_THAT(ball.node().position().x, FloatNear(0, 1e-5f));
}

TEST_F(RigidbodyTest, WithoutGravityOrWithAnotherGravity) {
  auto& floating = Sphere("Floating", {0, 5, 0});
  Body(floating).SetUseGravity(false);
  auto& other = Sphere("Other", {5, 5, 0});
  // The new gravity has no y part, so Other must stay at height 5 while it speeds up along z: 25
  // steps of 0.02 s at 2 give 1.0.
  physics().SetGravity({0, 0, 2});
  Steps(25);
  // Compared exactly: with no gravity and no velocity, a body must not drift by even a rounding
  // error.
  EXPECT_EQ(floating.node().position(), Vec3(0, 5, 0));
  EXPECT_THAT(Body(other).velocity().z, FloatNear(1.0f, 1e-4f));
  EXPECT_THAT(other.node().position().y, FloatNear(5, 1e-5f));
}

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // for a 2 kg body pushed with 4 along x, after one step
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.mode) << " -> speed " << c.expectedSpeed;
}

// Takes the world and helpers from the fixture and one ModeCase from GoogleTest, so the body of
// the test below runs once per force mode.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMassAndStep) {
  auto& box = Box("Box", {0, 0, 0}, Vec3::One(), true);
  Body(box).SetMass(2);
  // Gravity is off so that the push is the only thing that can change the velocity.
  Body(box).SetUseGravity(false);
  Body(box).AddForce({4, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_THAT(Body(box).velocity().x, FloatNear(GetParam().expectedSpeed, 1e-4f));
  // Forces last one step; the body then keeps its speed.
  Steps(1);
  EXPECT_THAT(Body(box).velocity().x, FloatNear(GetParam().expectedSpeed, 1e-4f));
}

// Force and Impulse divide by the 2 kg mass, Force and Acceleration multiply by the step. The push
// of 4 therefore gives 0.04, 0.08, 2 and 4 in this order.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 4.0f / 2 * kDt},
                                           ModeCase{ForceMode::Acceleration, 4.0f * kDt},
                                           ModeCase{ForceMode::Impulse, 4.0f / 2},
                                           ModeCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(RigidbodyTest, ImpulseMovesTheBodyAndItsNode) {
  auto& box = Box("Box", {0, 0, 0}, Vec3::One(), true);
  Body(box).SetUseGravity(false);
  Body(box).AddForce({0, 0, 3}, ForceMode::Impulse);
  // An impulse changes the velocity inside AddForce itself, so callers can read the result without
  // stepping; the default mass of 1 leaves 3 / 1 = 3.
  EXPECT_EQ(Body(box).velocity(), Vec3(0, 0, 3));  // at once, before the step
  Steps(10);
  // Ten steps of 0.02 s at speed 3 carry the node 0.6, which shows that the body's pose is written
  // back to its node.
  EXPECT_THAT(box.node().position().z, FloatNear(3 * 10 * kDt, 1e-4f));
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsAndMaxAngularVelocityCapsIt) {
  auto& box = Box("Box", {0, 0, 0}, Vec3::One(), true);
  Rigidbody& rb = Body(box);
  rb.SetUseGravity(false);
  // Without angular drag the spin is not damped, so the values below can be compared tightly.
  rb.SetAngularDrag(0);
  // A unit cube of 1 kg has inertia 1/6 about every axis.
  rb.AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
  // 0.5 / (1/6) = 3 radians per second.
  EXPECT_THAT(rb.angularVelocity().y, FloatNear(3.0f, 1e-3f));
  // This asks for 103 radians per second in total; the length read after the step must be the
  // default cap of 7.
  rb.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_THAT(rb.angularVelocity().Length(), FloatNear(7.0f, 1e-3f));
  Quat before = box.node().rotation();
  Steps(1);
  // One step at the cap turns the node 7 * 0.02 = 0.14 radians, about 8.02 degrees, so the cap
  // limits the actual turning and not just the reported velocity.
  EXPECT_THAT(Angle(before, box.node().rotation()), FloatNear(7.0f * kDt * kRad2Deg, 0.05f));
}

TEST_F(RigidbodyTest, DragSlowsByItsLaw) {
  auto& box = Box("Box", {0, 0, 0}, Vec3::One(), true);
  Body(box).SetUseGravity(false);
  Body(box).SetDrag(5);
  Body(box).SetVelocity({10, 0, 0});
  Steps(1);
  // The drag law divides: 10 / (1 + 0.1) = 9.0909. Multiplying by 1 - 0.1 would give 9.0 and fail
  // here.
  EXPECT_THAT(Body(box).velocity().x, FloatNear(10.0f / (1 + 5 * kDt), 1e-4f));
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndFollowsItsNode) {
  auto& mover = Box("Mover", {0, 2, 0}, Vec3::One(), true);
  Rigidbody& rb = Body(mover);
  rb.SetKinematic(true);
  // Neither the impulse nor the velocity set next may survive on a kinematic body; its velocity
  // comes from the motion of its node alone.
  rb.AddForce({100, 0, 0}, ForceMode::Impulse);
  rb.SetVelocity({5, 0, 0});
  Steps(10);
  EXPECT_EQ(mover.node().position(), Vec3(0, 2, 0));  // no gravity, no push
  EXPECT_EQ(rb.velocity(), Vec3());                   // its node did not move

  // For a kinematic body the node leads: the step reads its pose into the body and must not write
  // an older pose back.
  mover.node().SetPosition({3, 2, 0});
  mover.node().SetRotation(Quat::Euler(0, 90, 0));
  Steps(1);
  EXPECT_EQ(mover.node().position(), Vec3(3, 2, 0));
  EXPECT_THAT(rb.worldCenterOfMass().x, FloatNear(3, 1e-5f));
  // Ray casts see it where its node is.
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  // The cube's centre is at height 2 and its half height is 0.5, so the ray from above meets the
  // top at 2.5. The quarter turn about y leaves that height unchanged.
  EXPECT_THAT(hit.point.y, FloatNear(2.5f, 1e-3f));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsAMovingParent) {
  auto& holder = world->CreateObject("Holder");
  auto& bone = Box("Bone", {0, 1, 0}, Vec3::One(), true, &holder.node());
  Body(bone).SetKinematic(true);
  Steps(1);
  // Only the parent moves, so the bone's local pose stays the same. The body has to follow the
  // world pose, which goes from x = 0 to x = 4.
  holder.node().SetPosition({4, 0, 0});
  Steps(1);
  EXPECT_THAT(Body(bone).worldCenterOfMass().x, FloatNear(4, 1e-5f));
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOne) {
  auto& pusher = Box("Pusher", {0, 0.5f, 0}, Vec3::One(), true);
  Body(pusher).SetKinematic(true);
  auto& crate = Box("Crate", {1.2f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
  Body(crate).SetUseGravity(false);
  // The pusher's face starts at 0.5 and the crate's near side at 0.95, so at 0.05 a step they meet
  // after about nine steps and the rest of the loop is pushing.
  for (int i = 0; i < 30; ++i) {
    pusher.node().Translate({0.05f, 0, 0}, false);
    Steps(1);
  }
  EXPECT_THAT(pusher.node().position().x, FloatNear(1.5f, 1e-4f));
  // The pusher's face ends at 2.0 and the crate's half width is 0.25, so exact contact puts its
  // centre at 2.25. The bound of 2.2 leaves room for a slight overlap.
  EXPECT_GT(crate.node().position().x, 1.5f + 0.7f);  // ahead of the pusher's face
  // The node moves 0.05 per 0.02 s, or 2.5 per second, and the crate must have taken up a good
  // part of that speed.
  EXPECT_GT(Body(crate).velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, SwitchingToDynamicStartsAtRestAndFalls) {
  auto& box = Box("Box", {0, 5, 0}, Vec3::One(), true);
  Body(box).SetKinematic(true);
  for (int i = 0; i < 5; ++i) {
    // One unit per step amounts to 50 units per second, which would fling the box away if it were
    // carried over into the dynamic body.
    box.node().Translate({1, 0, 0}, false);  // fast animated motion
    Steps(1);
  }
  Body(box).SetKinematic(false);
  // Checked before the step, since the switch itself has to clear the velocity; the next step then
  // adds gravity only.
  EXPECT_EQ(Body(box).velocity(), Vec3());
  Steps(1);
  EXPECT_THAT(Body(box).velocity().x, FloatNear(0, 1e-5f));
  EXPECT_LT(Body(box).velocity().y, 0);
  EXPECT_LT(box.node().position().y, 5);
}

TEST_F(RigidbodyTest, MovingTheNodeTeleportsAndKeepsTheVelocity) {
  auto& ball = Sphere("Ball", {0, 0, 0});
  Body(ball).SetUseGravity(false);
  Body(ball).SetVelocity({1, 0, 0});
  Steps(5);
  // Setting the node of a dynamic body moves the body there before the next step, instead of being
  // overwritten by the simulated pose.
  ball.node().SetPosition({10, 3, 0});
  Steps(1);
  // The step runs from the new place with the old velocity: 10 + 1 * 0.02 = 10.02.
  EXPECT_THAT(ball.node().position().x, FloatNear(10 + kDt, 1e-4f));
  EXPECT_THAT(ball.node().position().y, FloatNear(3, 1e-5f));
  EXPECT_THAT(Body(ball).velocity().x, FloatNear(1, 1e-5f));
}

TEST_F(RigidbodyTest, ChildColliderFormsACompoundWithTheCentreOfMassBetween) {
  auto& body = world->CreateObject("Dumbbell");
  body.node().SetPosition({0, 5, 0});
  body.AddComponent<SphereCollider>().SetCenter({-1, 0, 0});
  auto& right = world->CreateObject("Right", &body.node());
  right.node().SetLocalPosition({1, 0, 0});
  right.AddComponent<SphereCollider>();
  // Added after both colliders, so the body has to gather those already present, on its own object
  // and on the child.
  auto& rb = body.AddComponent<Rigidbody>();
  // The child has no body of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(right.GetComponent<Collider>()->attachedRigidbody(), &rb);
  // Equal spheres at x = -1 and x = 1 balance at x = 0.
  EXPECT_THAT(rb.worldCenterOfMass().x, FloatNear(0, 1e-4f));
  // A push at one end turns it about its middle.
  rb.SetUseGravity(false);
  rb.AddForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
  // The lever arm (1, 0, 0) crossed with the push (0, 0, 1) points along negative y, hence the
  // absolute value.
  EXPECT_GT(std::fabs(rb.angularVelocity().y), 0.1f);
  // Where the push is applied affects only the spin; the centre of mass gains 1 / 1 = 1 along z.
  EXPECT_THAT(rb.velocity().z, FloatNear(1, 1e-4f));
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndUpWithFalloff) {
  auto& near = Box("Near", {2, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
  auto& far = Box("Far", {-4, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
  auto& outside = Box("Outside", {0, 0, 6}, {0.2f, 0.2f, 0.2f}, true);
  for (auto* o : {&near, &far, &outside}) {
    Body(*o).SetUseGravity(false);
    // The arguments are force 10, centre, radius 5 and upwards modifier 1. Each impulse acts at
    // once, so the velocities are read without a step.
    Body(*o).AddExplosionForce(10, {0, 0, 0}, 5, 1, ForceMode::Impulse);
  }
  Vec3 vn = Body(near).velocity(), vf = Body(far).velocity();
  EXPECT_GT(vn.x, 0);
  EXPECT_LT(vf.x, 0);
  EXPECT_GT(vn.y, 0);  // the upwards modifier tilts the push up
  EXPECT_GT(vf.y, 0);
  // Direction from (0, -1, 0); size 10 * (1 - d / 5) over a mass of 1.
  EXPECT_THAT(vn.Length(), FloatNear(10 * (1 - 2.0f / 5), 1e-3f));
  EXPECT_THAT(vn.y / vn.x, FloatNear(1.0f / 2, 1e-4f));
  EXPECT_THAT(vf.Length(), FloatNear(10 * (1 - 4.0f / 5), 1e-3f));
  // At distance 6 the box is beyond the radius of 5 and gets no push at all.
  EXPECT_EQ(Body(outside).velocity(), Vec3());
  // Radius 0: full force at any distance.
  Body(outside).AddExplosionForce(3, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
  EXPECT_THAT(Body(outside).velocity().z, FloatNear(3, 1e-4f));
}

TEST_F(RigidbodyTest, PieceReshownAndRepositionedExplodesFromItsNewPlace) {
  // The exploding-object flow: pieces under a hidden parent are shown, put back, made
  // dynamic and blasted in the same frame.
  auto& model = world->CreateObject("Exploded Model");
  auto& piece = Box("Piece", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true, &model.node());
  Body(piece).SetKinematic(true);
  // Hiding the parent takes the piece out of the simulation too, and the steps that follow give
  // its body time to go stale.
  model.SetActive(false);
  Steps(2);
  model.SetActive(true);
  piece.node().SetLocalPosition({1, 0, 0});
  Body(piece).SetVelocity({});
  Body(piece).SetKinematic(false);
  Body(piece).AddExplosionForce(5, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  // No step has run since the node moved, so the blast must read the node's new place: distance 1
  // of radius 10 leaves 5 * 0.9 = 4.5.
  EXPECT_THAT(Body(piece).velocity().x, FloatNear(5 * 0.9f, 1e-3f));
  Steps(1);
  EXPECT_GT(piece.node().position().x, 1.0f);
}

TEST_F(RigidbodyTest, FreezeConstraintsHoldAxes) {
  auto& box = Box("Box", {0, 5, 0}, Vec3::One(), true);
  // Gravity stays on, so the frozen y axis has to hold against it as well as against the upward
  // part of the push.
  Body(box).SetConstraints(RigidbodyConstraints::FreezePositionY |
                           RigidbodyConstraints::FreezeRotation);
  // The point is off the centre, so this push would spin a free box; along x it gives speed 1,
  // about 0.2 in ten steps.
  Body(box).AddForceAtPosition({1, 1, 0}, {0, 5.5f, 0.5f}, ForceMode::Impulse);
  Steps(10);
  EXPECT_THAT(box.node().position().y, FloatNear(5, 1e-5f));
  EXPECT_GT(box.node().position().x, 0.1f);
  EXPECT_LT(Angle(box.node().rotation(), Quat::Identity()), 1e-3f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
  Ground();
  auto& box = Box("Box", {0, 0.5f, 0}, Vec3::One(), true);
  // 150 steps are 3 s, longer than the default sleep delay of 2 s.
  Steps(150);
  EXPECT_TRUE(Body(box).IsSleeping());
  EXPECT_THAT(box.node().position().y, FloatNear(0.5f, 0.02f));
  Body(box).AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // AddForce wakes the body itself; waiting for the next step would be too late for code that asks
  // right away.
  EXPECT_FALSE(Body(box).IsSleeping());
  Steps(1);
  EXPECT_GT(box.node().position().y, 0.55f);

  auto& floating = Sphere("Floating", {5, 5, 0});
  Body(floating).SetUseGravity(false);
  Body(floating).SetVelocity({1, 0, 0});
  Body(floating).Sleep();
  // Awake, the sphere would drift 0.06 in these steps; asleep, it must keep its place exactly in
  // spite of the velocity it was given.
  Steps(3);
  EXPECT_TRUE(Body(floating).IsSleeping());
  EXPECT_EQ(floating.node().position(), Vec3(5, 5, 0));
  Body(floating).WakeUp();
  EXPECT_FALSE(Body(floating).IsSleeping());
}

TEST_F(RigidbodyTest, ShorterSleepDelayLetsARestingBodySleepSooner) {
  Ground();
  auto& quick = Box("Quick", {0, 0.5f, 0}, Vec3::One(), true);
  auto& slow = Box("Slow", {3, 0.5f, 0}, Vec3::One(), true);
  // Only Quick gets the shorter delay; Slow keeps the default of 2 s, so 0.8 s lies between the
  // two.
  Body(quick).SetSleepDelay(0.5f);
  Steps(40);  // 0.8 s at rest
  EXPECT_TRUE(Body(quick).IsSleeping());
  EXPECT_FALSE(Body(slow).IsSleeping());
  // Brings the total to 150 steps, or 3 s, past the default delay.
  Steps(110);
  EXPECT_TRUE(Body(slow).IsSleeping());
  // Pushed again, it has to be slow for its delay once more before it sleeps.
  Body(quick).AddForce({0, 3, 0}, ForceMode::VelocityChange);
  // At speed 3 the hop lasts about 2 * 3 / 9.81 = 0.61 s, so after 0.6 s the box has had no time
  // to rest.
  Steps(30);
  EXPECT_FALSE(Body(quick).IsSleeping());
  // That makes 1.8 s since the push, more than the hop and the 0.5 s delay together.
  Steps(60);
  EXPECT_TRUE(Body(quick).IsSleeping());
  // Zero, too long and negative: each is refused and the former delay of 2 s stays.
  for (float bad : {0.0f, 2.5f, -1.0f}) Body(slow).SetSleepDelay(bad);
  EXPECT_EQ(Body(slow).sleepDelay(), 2.0f);
  EXPECT_TRUE(logs->Contains(
      "Rigidbody on 'Slow': the sleep delay must be above 0 and at most 2 seconds."));
}

TEST_F(RigidbodyTest, BodyThatDetectsNoCollisionsIsLeftOutOfTheWorld) {
  Ground();
  auto& shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2}, true);
  Body(shelf).SetKinematic(true);
  Body(shelf).SetDetectCollisions(false);
  auto& ball = Sphere("Ball", {0, 3, 0}, 0.25f);
  RaycastHit hit;
  // The shelf spans x from -1 to 1, so a ray at 0.8 would hit it if it were in the world; the same
  // ray also clears the ball.
  EXPECT_TRUE(physics().Raycast({0.8f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Ground");  // the ray passes through the shelf
  Steps(100);
  EXPECT_THAT(ball.node().position().y, FloatNear(0.25f, 0.02f));  // and so does the ball
  // Back in the world, it follows its node, is hit and holds what lands on it.
  shelf.node().SetPosition({0, 1.5f, 0});
  Body(shelf).SetDetectCollisions(true);
  // No step comes between, so rejoining the world must itself take the node's new pose: 1.5 + 0.1
  // puts the top at 1.6.
  EXPECT_TRUE(physics().Raycast({0.8f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Shelf");
  EXPECT_THAT(hit.point.y, FloatNear(1.6f, 1e-3f));
  auto& second = Sphere("Second", {0, 3, 0}, 0.25f);
  Steps(100);
  // The ball rests on the shelf at 1.6 plus its radius of 0.25.
  EXPECT_THAT(second.node().position().y, FloatNear(1.85f, 0.02f));
}

TEST_F(RigidbodyTest, InactiveOrDisabledBodyIsOutOfTheSimulation) {
  auto& ball = Sphere("Ball", {0, 5, 0});
  EXPECT_EQ(physics().bodyCount(), 1u);
  Body(ball).SetEnabled(false);
  // Disabling removes the body at once, not at the next step.
  EXPECT_EQ(physics().bodyCount(), 0u);
  Body(ball).AddForce({1, 0, 0}, ForceMode::Impulse);  // ignored
  Steps(10);
  EXPECT_EQ(ball.node().position(), Vec3(0, 5, 0));
  Body(ball).SetEnabled(true);
  // The push given while disabled was dropped rather than kept for later, so the body comes back
  // at rest.
  EXPECT_EQ(Body(ball).velocity(), Vec3());
  // Deactivating the whole object must have the same effect as disabling the component.
  ball.SetActive(false);
  EXPECT_EQ(physics().bodyCount(), 0u);
  ball.SetActive(true);
  Steps(1);
  EXPECT_LT(ball.node().position().y, 5);
}

TEST_F(RigidbodyTest, RefusesABadMassWithAWarning) {
  auto& ball = Sphere("Ball", {0, 5, 0});
  Body(ball).SetMass(-1);
  // NaN compares false with everything, so a plain test for mass <= 0 would let it through.
  Body(ball).SetMass(std::nanf(""));
  EXPECT_EQ(Body(ball).mass(), 1.0f);
  // Each refused call logs its own warning, and the mass stays at its default of 1.
  EXPECT_EQ(logs->Count("Rigidbody on 'Ball': mass must be positive and finite."), 2);
}

/// Builds a small pile and returns every body's pose after two seconds.
std::vector<float> RunPile(std::uint64_t seed) {
  engine::WorldOptions o;
  o.seed = seed;
  // Every run gets its own folder, so worlds running at once do not share one. It is declared
  // before the world and thus outlives it.
  support::TempDir dir;
  o.persistentDataPath = dir.path();
  engine::World w(o);
  auto& ground = w.CreateObject("Ground");
  ground.node().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  std::vector<SceneObject*> boxes;
  // Each box is shifted and turned a little more than the one below: box 5 starts at (0.5, 6.1,
  // -0.35), turned 85 degrees. The contacts are uneven, so a change in their order would show in
  // the poses.
  for (int i = 0; i < 6; ++i) {
    auto& b = w.CreateObject("Box");
    b.node().SetPosition({0.1f * static_cast<float>(i), 0.6f + 1.1f * static_cast<float>(i),
                          -0.07f * static_cast<float>(i)});
    b.node().SetRotation(Quat::Euler(0, 17.0f * static_cast<float>(i), 5));
    b.AddComponent<BoxCollider>();
    b.AddComponent<Rigidbody>();
    boxes.push_back(&b);
  }
  BuildHumanoidRagdoll(w.CreateObject("Figure").node());
  w.FindObject("Figure")->node().SetPosition({3, 1, 0});
  for (int i = 0; i < 100; ++i) w.Step(kDt);
  std::vector<float> out;
  for (auto* b : boxes) {
    Vec3 p = b->node().position();
    Quat r = b->node().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
  }
  // This covers the ragdoll's bodies and the boxes once more. The order found here must be the
  // same in every run, or the vectors would differ.
  for (auto* r : w.FindAllOfType<Rigidbody>()) {
    Vec3 p = r->node().position();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSamePoses) {
  std::vector<float> a = RunPile(1);
  std::vector<float> b = RunPile(2);
  // Vector equality allows no tolerance, and a NaN in any pose fails it too, as NaN is unequal to
  // itself.
  EXPECT_EQ(a, b);  // bit for bit; the seed plays no part
  // Worlds on different threads share nothing, so running them at once changes nothing.
  std::vector<float> c, d;
  // Each thread writes only its own vector, and the vectors are read only after both joins.
  std::thread t1([&c] { c = RunPile(3); });
  std::thread t2([&d] { d = RunPile(4); });
  t1.join();
  t2.join();
  EXPECT_EQ(c, a);
  EXPECT_EQ(d, a);
}

}  // namespace
