// Contact callbacks: trigger enter/stay/exit, collision enter, who hears them, their order,
// layers, and destroying or disabling things in the middle of it.
#include <algorithm>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

class ContactsTest : public PhysicsTest {
 protected:
  /// A ball without gravity gliding along x at `speed`.
  SceneObject& Glider(const std::string& name, Vec3 pos, float speed) {
    auto& o = Sphere(name, pos, 0.25f);
    Body(o).SetUseGravity(false);
    Body(o).SetVelocity({speed, 0, 0});
    return o;
  }
  SceneObject& Trigger(const std::string& name, Vec3 pos, Vec3 size = {2, 2, 2}) {
    auto& o = Box(name, pos, size);
    o.GetComponent<BoxCollider>()->SetTrigger(true);
    return o;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
};

TEST_F(ContactsTest, TriggerEnterThenStayEveryStepThenExitOnBothSides) {
  auto& zone = Trigger("Zone", {0, 0, 0});
  Listen(zone);
  auto& ball = Glider("Ball", {-2, 0, 0}, 5);
  Listen(ball);
  std::vector<std::vector<std::string>> perStep;
  for (int i = 0; i < 40; ++i) {
    events.clear();
    Steps(1);
    perStep.push_back(events);
  }
  auto first = std::find_if(perStep.begin(), perStep.end(), [](auto& e) { return !e.empty(); });
  ASSERT_NE(first, perStep.end());
  EXPECT_THAT(*first, ElementsAre("Zone enter Ball", "Ball enter Zone"));
  auto it = first + 1;
  int stays = 0;
  for (; it != perStep.end() && it->size() == 2 && (*it)[0] == "Zone stay Ball"; ++it) {
    EXPECT_EQ((*it)[1], "Ball stay Zone");
    ++stays;
  }
  // 2 + 2 * 0.25 of overlap at 5 m/s, 0.1 m per step.
  EXPECT_NEAR(stays, 24, 2);
  ASSERT_NE(it, perStep.end());
  EXPECT_THAT(*it, ElementsAre("Zone exit Ball", "Ball exit Zone"));
  for (++it; it != perStep.end(); ++it) EXPECT_TRUE(it->empty());
}

TEST_F(ContactsTest, AStaticTriggerMovedOntoASleepingBodyFindsIt) {
  Ground();
  auto& box = Box("Box", {0, 0.5f, 0}, Vec3::One(), true);
  Steps(150);
  ASSERT_TRUE(Body(box).IsSleeping());
  auto& zone = Trigger("Zone", {10, 0.5f, 0});
  Listen(zone);
  Steps(2);
  EXPECT_TRUE(events.empty());
  zone.node().SetPosition({0.5f, 0.5f, 0});
  Steps(2);
  EXPECT_THAT(events, ElementsAre("Zone enter Box", "Zone stay Box"));
  EXPECT_TRUE(Body(box).IsSleeping());  // a static object does not wake what it overlaps
  events.clear();
  zone.node().SetPosition({10, 0.5f, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone exit Box"));
}

TEST_F(ContactsTest, StaysComeBeforeExitsWithinAStep) {
  // Two objects inside; the one that leaves is reported after the one that stays, so a
  // listener that keeps one flag sets it again only at the next step.
  auto& zone = Trigger("Zone", {0, 0, 0});
  Listen(zone);
  auto& leaving = Glider("Leaving", {0.5f, 0, 0}, 10);
  Glider("Staying", {0, 0.5f, 0}, 0);
  Steps(1);
  events.clear();
  while (Count("Zone exit Leaving") == 0 && events.size() < 200) Steps(1);
  ASSERT_EQ(Count("Zone exit Leaving"), 1);
  auto stay = std::find(events.rbegin(), events.rend(), "Zone stay Staying");
  auto exit = std::find(events.rbegin(), events.rend(), "Zone exit Leaving");
  EXPECT_GT(std::distance(events.rbegin(), stay), 0);
  EXPECT_LT(std::distance(events.rbegin(), exit), std::distance(events.rbegin(), stay));
  (void)leaving;
}

TEST_F(ContactsTest, WhichPairsReportTriggers) {
  // Static-static never meets; a kinematic body in a static trigger does; so does a static
  // collider entering a trigger carried by a body.
  auto& zone = Trigger("Zone", {0, 0, 0});
  Listen(zone);
  Box("Wall", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto& mover = Box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  Body(mover).SetKinematic(true);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Mover"));
  events.clear();
  Body(mover).SetEnabled(false);  // now a static collider inside a static trigger
  Steps(2);
  EXPECT_THAT(events, ElementsAre("Zone exit Mover"));
}

TEST_F(ContactsTest, TriggerOnABodyReportsToItsObjectAndToTheBodysObject) {
  Listen(Ground());
  auto& ball = Sphere("Ball", {0, 3, 0}, 0.25f);
  Listen(ball);
  auto& sensor = world->CreateObject("Sensor", &ball.node());
  auto& s = sensor.AddComponent<SphereCollider>();
  s.SetRadius(0.5f);
  s.SetTrigger(true);
  Listen(sensor);
  EXPECT_EQ(s.attachedRigidbody(), &Body(ball));
  for (int i = 0; i < 100 && Count("Ball hit Ground") == 0; ++i) Steps(1);
  EXPECT_EQ(Count("Sensor enter Ground"), 1);
  EXPECT_EQ(Count("Ball enter Ground"), 1);  // the body's object hears its trigger too
  EXPECT_EQ(Count("Ground enter Sensor"), 1);
  EXPECT_EQ(Count("Ball hit Ground"), 1);
  EXPECT_LT(std::find(events.begin(), events.end(), "Sensor enter Ground"),
            std::find(events.begin(), events.end(), "Ball hit Ground"));
  // The trigger never holds the body up: the ball rests on its solid sphere.
  Steps(60);
  EXPECT_THAT(ball.node().position().y, FloatNear(0.25f, 0.02f));
}

TEST_F(ContactsTest, CollisionEnterOnceOnBothSidesWithTheContactSeenFromEach) {
  auto& ground = Ground();
  auto& groundLog = Listen(ground);
  auto& ball = Sphere("Ball", {0, 2, 0}, 0.5f);
  auto& ballLog = Listen(ball);
  Steps(150);  // falls, lands, rests
  EXPECT_THAT(events, ElementsAre("Ground hit Ball", "Ball hit Ground"));
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  const Collision& c = ballLog.collisions[0];
  EXPECT_EQ(c.collider, ground.GetComponent<Collider>());
  EXPECT_EQ(c.thisCollider, ball.GetComponent<Collider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_THAT(c.contacts[0].normal.y, FloatNear(1, 1e-3f));  // from the ground to the ball
  EXPECT_THAT(c.contacts[0].point.y, FloatNear(0, 0.05f));
  EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the ground comes up at the falling ball
  EXPECT_GT(c.impulse.y, 0);
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  EXPECT_EQ(groundLog.collisions[0].rigidbody, &Body(ball));
  EXPECT_THAT(groundLog.collisions[0].contacts[0].normal.y, FloatNear(-1, 1e-3f));
}

TEST_F(ContactsTest, TwoBodiesMeetAgainAfterParting) {
  auto& a = Glider("A", {-1, 0, 0}, 2);
  auto& b = Glider("B", {1, 0, 0}, -2);
  Listen(a);
  Steps(40);
  EXPECT_EQ(Count("A hit B"), 1);
  a.node().SetPosition({-1, 0, 0});
  Body(a).SetVelocity({2, 0, 0});
  b.node().SetPosition({1, 0, 0});
  Body(b).SetVelocity({-2, 0, 0});
  Steps(40);
  EXPECT_EQ(Count("A hit B"), 2);
}

TEST_F(ContactsTest, IgnoredLayersPassThrough) {
  auto& ground = Ground();
  ground.layer = 9;
  Listen(ground);
  auto& ball = Sphere("Ball", {0, 1, 0}, 0.25f);
  ball.layer = 8;
  physics().IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  Steps(50);
  EXPECT_LT(ball.node().position().y, -1);
  EXPECT_TRUE(events.empty());
  // Restored, and a layer change of a live object is noticed.
  physics().IgnoreLayerCollision(8, 9, false);
  auto& other = Sphere("Other", {3, 1, 0}, 0.25f);
  other.layer = 8;
  Steps(1);
  physics().IgnoreLayerCollision(7, 9);
  other.layer = 7;
  Steps(50);
  EXPECT_LT(other.node().position().y, -1);
  physics().IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(logs->Contains("IgnoreLayerCollision: layers must be between 0 and 31."));
}

/// Destroys its own object, or another one, on the first contact it hears of.
struct Destroyer : Component {
  SceneObject* victim = nullptr;  // nullptr: itself
  bool immediate = false;
  int* calls = nullptr;  // outside the component, which may be gone when it is read
  void Go() {
    ++*calls;
    SceneObject& v = victim ? *victim : sceneObject();
    if (immediate) {
      world().DestroyImmediate(v);
    } else {
      world().Destroy(v);
    }
  }
  void OnCollisionEnter(const Collision&) override { Go(); }
  void OnTriggerEnter(Collider&) override { Go(); }
};

TEST_F(ContactsTest, ABulletThatDestroysItselfOnImpactStillReachesTheTarget) {
  auto& target = Box("Target", {3, 0, 0});
  Listen(target);
  auto& bullet = Glider("Bullet", {0, 0, 0}, 20);
  int calls = 0;
  bullet.AddComponent<Destroyer>().calls = &calls;
  Listen(bullet);
  Steps(20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Count("Target hit Bullet"), 1);
  EXPECT_EQ(world->FindObject("Bullet"), nullptr);
  EXPECT_EQ(physics().bodyCount(), 0u);
  Steps(5);
}

TEST_F(ContactsTest, DestroyingTheOtherSideInACallbackSilencesIt) {
  for (bool immediate : {false, true}) {
    events.clear();
    auto& zone = Trigger("Zone", {0, 10, 0});
    auto& ball = Glider("Ball", {0, 10, 0}, 0);
    Listen(ball);
    // The zone's collider has the lower id, so it hears first and removes the ball.
    int calls = 0;
    auto& d = zone.AddComponent<Destroyer>();
    d.victim = &ball;
    d.immediate = immediate;
    d.calls = &calls;
    Steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events.empty()) << immediate;
    world->Destroy(zone);
    Steps(1);
  }
}

TEST_F(ContactsTest, DestroyingBodiesAndJointsMidSimulationIsSafe) {
  Ground();
  auto& figure = world->CreateObject("Figure");
  figure.node().SetPosition({0, 1, 0});
  Ragdoll doll = BuildHumanoidRagdoll(figure.node());
  auto& crate = Box("Crate", {0, 4, 0}, Vec3::One(), true);
  Steps(10);
  world->Destroy(doll.bodies[Ragdoll::Spine]->sceneObject());  // takes head and arms along
  Steps(10);
  auto legs = figure.GetComponentsInChildren<Joint>();
  EXPECT_EQ(legs.size(), 4u);
  for (Joint* j : legs) EXPECT_TRUE(j->isConnected());
  EXPECT_EQ(physics().bodyCount(), 6u);  // pelvis, legs, crate
  world->Destroy(figure);
  Steps(10);
  EXPECT_EQ(physics().bodyCount(), 1u);

  // A joint whose connected body is destroyed lets go; its own body carries on.
  auto& hook = Box("Hook", {5, 3, 0}, {0.2f, 0.2f, 0.2f}, true);
  Body(hook).SetKinematic(true);
  auto& weight = Box("Weight", {5, 2, 0}, {0.2f, 0.2f, 0.2f}, true);
  auto& hinge = weight.AddComponent<HingeJoint>();
  hinge.SetConnectedBody(&Body(hook));
  hinge.SetAnchor({0, 1, 0});
  Steps(20);
  EXPECT_TRUE(hinge.isConnected());
  EXPECT_THAT(weight.node().position().y, FloatNear(2, 0.01f));
  world->Destroy(hook);
  Steps(20);
  EXPECT_FALSE(hinge.isConnected());
  EXPECT_LT(weight.node().position().y, 1.5f);
  world->Destroy(crate);
  world->Destroy(weight);
  Steps(1);
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContactsWithoutAnExit) {
  auto& zone = Trigger("Zone", {0, 0, 0});
  Listen(zone);
  auto& ball = Glider("Ball", {0, 0, 0}, 0);
  Steps(2);
  EXPECT_THAT(events, ElementsAre("Zone enter Ball", "Zone stay Ball"));
  events.clear();
  ball.GetComponent<Collider>()->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(events.empty());
  ball.GetComponent<Collider>()->SetEnabled(true);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Ball"));
  events.clear();
  ball.SetActive(false);
  Steps(1);
  ball.SetActive(true);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Ball"));
}

}  // namespace

// A world that does not step its physics keeps bodies where their nodes are and reports no
// contact, yet a ray still sees where things are now; turned back on, it carries on from
// the nodes as they are.
TEST_F(ContactsTest, WithSteppingOffNothingMovesOrTouchesButRaysStillSeeTheNodes) {
  auto& zone = Trigger("Zone", {0, 0, 0});
  Listen(zone);
  auto& ball = Sphere("Ball", {0, 5, 0}, 0.25f, true);
  physics().SetStepping(false);
  Steps(30);
  EXPECT_EQ(ball.node().position(), Vec3(0, 5, 0));  // no gravity applied
  ball.node().SetPosition({0, 0, 0});
  Steps(5);
  EXPECT_TRUE(events.empty());
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "Ball");
  physics().SetStepping(true);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Ball"));
  EXPECT_LT(ball.node().position().y, 0.0f);
}
