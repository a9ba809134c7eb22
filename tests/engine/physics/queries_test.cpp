// Ray casts and overlap queries: nearest hit, triggers, layer masks, distances, compound
// bodies, and what they must not see.
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

// The boxes have no bodies and are 1 unit wide, so their faces lie half a unit from their centres:
// Zone spans z 1.5 to 2.5, Near 4.5 to 5.5 and Far 7.5 to 8.5. The expected distances below follow
// from these spans.
class QueriesTest : public PhysicsTest {
 protected:
  // Along +z from the origin: a trigger at 2, a box on layer 3 at 5, a box at 8.
  QueriesTest() {
    auto& zone = Box("Zone", {0, 0, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    Box("Near", {0, 0, 5}).layer = 3;
    Box("Far", {0, 0, 8});
  }
  // Turns a cast into a name that can be compared, with "none" for a miss. Triggers are left out
  // unless asked for.
  std::string HitName(Vec3 origin, Vec3 direction, float max = kInfiniteDistance,
                      std::uint32_t mask = kAllLayers, bool triggers = false) {
    RaycastHit hit;
    if (!physics().Raycast(origin, direction, max, mask, hit, triggers)) return "none";
    return hit.collider->name();
  }
};

TEST_F(QueriesTest, RaycastPicksTheNearestSolidCollider) {
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  // The distance runs to the front face, 5 - 0.5, not to the centre.
  EXPECT_THAT(hit.distance, FloatNear(4.5f, 1e-3f));
  EXPECT_THAT(hit.point.z, FloatNear(4.5f, 1e-3f));
  EXPECT_THAT(hit.normal.z, FloatNear(-1, 1e-3f));
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The direction need not be of unit length.
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 7}), "Near");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, kAllLayers, true), "Zone");
  EXPECT_EQ(HitName({0, 0, 20}, {0, 0, -1}), "Far");
  // A resized or moved collider is seen at once.
  world->FindObject("Near")->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
  // No step runs between the change and the cast. A depth of 3 puts the front face at 5 - 1.5 =
  // 3.5.
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_THAT(hit.distance, FloatNear(3.5f, 1e-3f));
  // Five units up, Near spans y 4.5 to 5.5 and no longer crosses the ray along y = 0.
  world->FindObject("Near")->node().SetPosition({0, 5, 5});
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Far");
}

struct MaskCase {
  std::uint32_t mask;
  float maxDistance;
  const char* expected;
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << "mask 0x" << std::hex << c.mask << std::dec << ", max " << c.maxDistance << " -> "
      << c.expected;
}

class RaycastMaskTest : public QueriesTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, HonoursLayerMaskAndDistance) {
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, GetParam().maxDistance, GetParam().mask),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(MaskCase{kAllLayers, kInfiniteDistance, "Near"},
                      MaskCase{~(1u << 3), kInfiniteDistance, "Far"},  // skips layer 3
                      MaskCase{1u << 3, kInfiniteDistance, "Near"},
                      MaskCase{0, kInfiniteDistance, "none"}, MaskCase{kAllLayers, 4.4f, "none"},
                      MaskCase{kAllLayers, 4.6f, "Near"}, MaskCase{~(1u << 3), 7.4f, "none"}));

TEST_F(QueriesTest, BadRaysHitNothing) {
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 0}), "none");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, std::nanf("")}), "none");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, -1), "none");
  // This ray is well formed but points away from the boxes.
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "none");
}

TEST_F(QueriesTest, ARayStartingInsideAColliderPassesOutOfIt) {
  // The origin is the centre of Near, and a collider that holds the origin is not reported, so the
  // next one along the ray is.
  EXPECT_EQ(HitName({0, 0, 5}, {0, 0, 1}), "Far");
}

TEST_F(QueriesTest, RaycastAllListsEachColliderNearestFirst) {
  auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "Near");
  EXPECT_EQ(hits[1].collider->name(), "Far");
  EXPECT_THAT(hits[1].distance, FloatNear(7.5f, 1e-3f));
  // With triggers included, Zone joins the two solid boxes.
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true).size(), 3u);
}

TEST_F(QueriesTest, DestroyedAndInactiveCollidersAreNotHit) {
  world->Destroy(*world->FindObject("Near"));  // gone at once, freed at the end of the frame
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Far");
  world->FindObject("Far")->SetActive(false);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "none");
  // The step lets the frame end, so the last cast checks that nothing comes back once the
  // destroyed object has been freed.
  Steps(1);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "none");
}

TEST_F(QueriesTest, HitsTheRightPartOfABodyAndSeesItWhereItMovedTo) {
  auto& body = world->CreateObject("Body");
  body.node().SetPosition({10, 0, 0});
  body.AddComponent<SphereCollider>();
  auto& arm = world->CreateObject("Arm", &body.node());
  arm.node().SetLocalPosition({0, 3, 0});
  arm.AddComponent<BoxCollider>();
  arm.layer = 5;
  // The only rigidbody sits on the parent, added after both colliders. A hit on the arm must
  // therefore name the arm as collider but the parent's body as rigidbody. The arm's top is at y =
  // 3 + 0.5.
  auto& rb = body.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({10, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Arm");
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_THAT(hit.point.y, FloatNear(3.5f, 1e-3f));
  // Masking the arm's layer lets the ray reach the body's own sphere.
  ASSERT_TRUE(physics().Raycast({10, 10, 0}, {0, -1, 0}, kInfiniteDistance, ~(1u << 5), hit));
  EXPECT_EQ(hit.collider->name(), "Body");
  body.node().SetPosition({20, 0, 0});
  // Only the parent was moved and no step has run, so the ray finds the arm at x = 20 only if
  // children follow at once.
  ASSERT_TRUE(physics().Raycast({20, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Arm");
}

TEST_F(QueriesTest, ReachesFarAwayCollidersWithAnEndlessRay) {
  Box("Distant", {0, 0, 900});
  auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].collider->name(), "Distant");
  // The tolerance is wider than for the near boxes because a float is coarser at this range.
  EXPECT_THAT(hits[2].distance, FloatNear(899.5f, 0.01f));
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingColliders) {
  // Triggers are included by default here, the reverse of HitName.
  auto names = [this](Vec3 c, float r, std::uint32_t mask = kAllLayers, bool triggers = true) {
    std::vector<std::string> out;
    for (Collider* col : physics().OverlapSphere(c, r, mask, triggers)) out.push_back(col->name());
    return out;
  };
  // A radius of 1.1 around z = 3.5 covers 2.4 to 4.6, just past Zone's back face at 2.5 and Near's
  // front face at 4.5. With 0.9 it covers 2.6 to 4.4 and falls in the gap between them.
  EXPECT_THAT(names({0, 0, 3.5f}, 1.1f), ElementsAre("Zone", "Near"));
  EXPECT_THAT(names({0, 0, 3.5f}, 1.1f, kAllLayers, false), ElementsAre("Near"));
  EXPECT_THAT(names({0, 0, 3.5f}, 1.1f, ~(1u << 3)), ElementsAre("Zone"));
  EXPECT_THAT(names({0, 0, 3.5f}, 0.9f), ElementsAre());
  EXPECT_THAT(names({0, 0, 8}, 0.1f), ElementsAre("Far"));  // inside counts
  // A negative radius gives an empty list, even with the centre inside Far.
  EXPECT_THAT(names({0, 0, 8}, -1), ElementsAre());
}

}  // namespace
