// The object pool (building, naming, hand-out order, growth, taking back, game reset), the
// exploding object and the trigger check.
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/exploding_object_base.h"
#include "sdk/presentation/pool_manager_base.h"
#include "sdk/presentation/trigger_check_base.h"
#include "support/harness.h"

using namespace TessalySDKSlim;
using engine::SceneObject;
using engine::Vec3;
using ::testing::ElementsAre;

namespace {

// The one type that the pools here define. Its name shows up in the node name, in the names of the
// copies and in the log texts.
constexpr ePoolType kType = ePoolType::PerProject;

// Leaves UseList at its default, so the pool takes Template. A quantity of 0 gives a pool that
// starts empty.
PoolConfig Single(std::string templateName, int quantity) {
  PoolConfig c;
  c.Template = std::move(templateName);
  c.InitialQuantity = quantity;
  return c;
}
// Here InitialQuantity counts passes over the list, not copies: two templates with a quantity of 3
// give 2 x 3 = 6 copies.
PoolConfig FromList(std::vector<std::string> templates, int quantity) {
  PoolConfig c;
  c.UseList = true;
  c.TemplateList = std::move(templates);
  c.InitialQuantity = quantity;
  return c;
}

std::vector<std::string> Names(const SceneObjectList& list) {
  std::vector<std::string> out;
  for (auto& o : list.List) out.push_back(o ? o->name : "<none>");
  return out;
}

// Offers two templates, "Coin" and "Gem", and builds a pool from a given config. Since the pool
// renames its copies, the tag is what still tells which template a copy came from.
class PoolTest : public support::TestWorld {
 protected:
  PoolTest() {
    for (const char* t : {"Coin", "Gem"})
      world->RegisterTemplate(t, [t](engine::World& w) -> SceneObject& {
        auto& o = w.CreateObject(std::string(t) + "(Clone)");
        o.tag = t;
        return o;
      });
  }

  /// A pool manager with one definition, built as the scene loads.
  PoolManagerBase& LoadPool(PoolConfig config) {
    // The config is copied into the builder, which runs on loading. It has to be put into the
    // definition there, because the pool is already built when LoadScene returns.
    world->RegisterScene("Pool", [&, config](engine::World& w) {
      pool = &w.CreateObject("PoolManager").AddComponent<PoolManagerBase>();
      pool->PoolItemsDefinition[kType] = config;
    });
    world->LoadScene("Pool");
    return *pool;
  }
  // Dereferences the result of Find, so it works for a type that the loaded pool knows, which here
  // means kType.
  SceneObjectList& Available() { return *pool->AvailableObjects.Find(kType); }
  SceneObjectList& Active() { return *pool->ActiveObjects.Find(kType); }
  engine::Node* TypeNode() { return pool->PoolHolderType.Find(kType)->get(); }

  engine::Ref<PoolManagerBase> pool;
};

// The copies are made pass by pass, not template by template: Coin and Gem share number 0, then
// number 1, then number 2. The tags below confirm that alternation.
TEST_F(PoolTest, BuildsPassesOfInactiveCopiesNamedByTypeAndPass) {
  LoadPool(FromList({"Coin", "Gem"}, 3));

  EXPECT_TRUE(logs->Contains("Instantiating on Init. Please prebake to save some resources."));
  ASSERT_TRUE(pool->PoolHolder);
  EXPECT_EQ(pool->PoolHolder->sceneObject().name, "Pool Holder");
  EXPECT_EQ(pool->PoolHolder->parent(), &pool->node());
  ASSERT_NE(TypeNode(), nullptr);
  EXPECT_EQ(TypeNode()->sceneObject().name, "PerProject");
  EXPECT_EQ(TypeNode()->parent(), pool->PoolHolder.get());

  EXPECT_THAT(Names(Available()),
              ElementsAre("PerProject Pool 0", "PerProject Pool 0", "PerProject Pool 1",
                          "PerProject Pool 1", "PerProject Pool 2", "PerProject Pool 2"));
  std::vector<std::string> tags;
  for (auto& copy : Available().List) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->node().parent(), TypeNode());
    tags.push_back(copy->tag);
  }
  EXPECT_THAT(tags, ElementsAre("Coin", "Gem", "Coin", "Gem", "Coin", "Gem"));
  EXPECT_TRUE(Active().List.empty());
}

TEST_F(PoolTest, WithoutAListTheLastWaitingCopyGoesFirst) {
  LoadPool(Single("Coin", 3));
  // A copy of the list, because the pool removes entries from its own list as it hands them out.
  const auto waiting = Available().List;

  SceneObject* first = pool->DequeueObject(kType);
  // Copies come from the end of the list, so with three waiting the order is index 2, then 1, then
  // 0.
  SceneObject* second = pool->DequeueObject(kType);
  EXPECT_EQ(first, waiting[2].get());
  EXPECT_EQ(second, waiting[1].get());
  EXPECT_FALSE(first->activeSelf());  // DequeueObject does not activate

  // Dequeue goes further than DequeueObject: it also activates the copy and places it at the given
  // position.
  SceneObject* third = pool->Dequeue(kType, {4, 5, 6});
  EXPECT_EQ(third, waiting[0].get());
  EXPECT_TRUE(third->activeSelf());
  EXPECT_EQ(third->node().position(), (Vec3{4, 5, 6}));
  EXPECT_EQ(third->name, "PerProject Pool 0");  // name and parent stay as they were
  // All three are counted, so the two taken with DequeueObject were moved to the active list as
  // well, though they are still inactive.
  EXPECT_EQ(Active().List.size(), 3u);
  EXPECT_TRUE(Available().List.empty());
}

// With nothing waiting, a request creates a copy on the spot. It belongs to no pass, so its name
// ends after "Pool " without a number.
TEST_F(PoolTest, AnEmptyPoolGrowsAndTheNewCopyJoinsThePoolWhenReturned) {
  LoadPool(Single("Gem", 0));
  ASSERT_TRUE(Available().List.empty());

  SceneObject* grown = pool->Dequeue(kType);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->name, "PerProject Pool ");
  EXPECT_EQ(grown->node().parent(), TypeNode());
  EXPECT_TRUE(grown->activeSelf());
  EXPECT_THAT(Names(Active()), ElementsAre("PerProject Pool "));

  pool->Queue(kType, grown);
  EXPECT_TRUE(Active().List.empty());
  EXPECT_THAT(Names(Available()), ElementsAre("PerProject Pool "));
  EXPECT_FALSE(grown->activeSelf());
  // Getting the same pointer back shows that the returned copy is used again before the pool grows
  // once more.
  EXPECT_EQ(pool->DequeueObject(kType), grown);
}

// The copy is moved, turned by 40 degrees and taken out of its parent first, so the return has to
// restore all three. Its name also changes, from "PerProject Pool 0" to the form without a number.
TEST_F(PoolTest, QueueingPutsACopyAwayAtTheOriginOnceOnly) {
  LoadPool(Single("Coin", 1));
  SceneObject* copy = pool->Dequeue(kType, {3, 3, 3});
  copy->node().SetParent(nullptr);
  copy->node().SetRotation(engine::Quat::AngleAxis(40, Vec3::Up()));

  pool->Queue(kType, copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->node().parent(), TypeNode());
  EXPECT_EQ(copy->node().position(), Vec3::Zero());
  // Compares the angle with a small tolerance, since rotations are floating point values.
  EXPECT_LT(engine::Angle(copy->node().rotation(), engine::Quat::Identity()), 1e-3f);
  EXPECT_EQ(copy->name, "PerProject Pool ");

  // Already waiting: not moved, renamed or counted again.
  copy->node().SetPosition({9, 9, 9});
  copy->name = "Moved";
  // The second return finds the copy already waiting and must change nothing. A second entry in
  // the list would let one object be handed out twice.
  pool->Queue(kType, copy);
  EXPECT_EQ(copy->node().position(), (Vec3{9, 9, 9}));
  EXPECT_EQ(copy->name, "Moved");
  EXPECT_EQ(Available().List.size(), 1u);
}

// The active list holds a, b, c and is emptied from its end, so the waiting list becomes c, b, a.
// Since copies are handed out from the end, a would be the next one out again.
TEST_F(PoolTest, AGameResetTakesEveryHandedOutCopyBackLastFirst) {
  LoadPool(Single("Coin", 3));
  SceneObject* a = pool->Dequeue(kType, {1, 0, 0});
  SceneObject* b = pool->Dequeue(kType, {2, 0, 0});
  SceneObject* c = pool->Dequeue(kType, {3, 0, 0});

  GameManagerV1::GameManagerBase::OnGameReset->Raise();
  EXPECT_TRUE(Active().List.empty());
  ASSERT_EQ(Available().List.size(), 3u);
  EXPECT_EQ(Available().List[0].get(), c);
  EXPECT_EQ(Available().List[2].get(), a);
  for (SceneObject* copy : {a, b, c}) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->node().position(), Vec3::Zero());
  }
}

// The missing template is met once per pass, so two passes log two lines and the two Coin copies
// remain.
TEST_F(PoolTest, MissingTemplatesAreReportedAndSkipped) {
  LoadPool(FromList({"Coin", "Nope"}, 2));
  EXPECT_EQ(logs->Count("Prefab is Null. Check Pool Manager dictionary PerProject prefab."), 2);
  EXPECT_EQ(Available().List.size(), 2u);

  LoadPool(Single("", 1));
  // The log is kept across the reload, so the total is the 2 lines from before plus 1 for the
  // empty template name.
  EXPECT_EQ(logs->Count("Prefab is Null. Check Pool Manager dictionary PerProject prefab."), 3);
  // The pool is empty and cannot grow either, so the caller gets null and must be ready for it.
  // Nothing may be entered in the active list.
  EXPECT_EQ(pool->Dequeue(kType), nullptr);
  EXPECT_TRUE(logs->Contains("Prefab is Null. Check Pool Manager dictionary -PerProject entry."));
  EXPECT_TRUE(Active().List.empty());

  // An empty list is a separate case with its own text, and it also ends in null.
  LoadPool(FromList({}, 1));
  EXPECT_EQ(pool->Dequeue(kType), nullptr);
  EXPECT_TRUE(logs->Contains(
      "Prefab List value is Null. Check Pool Manager dictionary -PerProject entry."));
}

// The hierarchy already exists and PoolHolder is set, so the pool takes the two children it finds.
// The quantity of 5 is not used to add more.
TEST_F(PoolTest, APrebakedHierarchyIsAdoptedAsItIs) {
  world->RegisterScene("Prebaked", [&](engine::World& w) {
    auto& o = w.CreateObject("PoolManager");
    auto& holder = w.CreateObject("Pool Holder", &o.node());
    auto& typeNode = w.CreateObject("PerProject", &holder.node());
    w.CreateObject("PerProject Pool 0", &typeNode.node()).SetActive(false);
    // Left active, unlike its neighbour, to show that an active child is taken into the waiting
    // list too.
    w.CreateObject("PerProject Pool 1", &typeNode.node());
    pool = &o.AddComponent<PoolManagerBase>();
    pool->PoolItemsDefinition[kType] = Single("Coin", 5);
    // Assigned before the scene starts the pool. Without a holder, the pool would build its own
    // copies, as in the tests above.
    pool->PoolHolder = holder.node();
  });
  world->LoadScene("Prebaked");

  EXPECT_FALSE(logs->Contains("Instantiating on Init. Please prebake to save some resources."));
  EXPECT_THAT(Names(Available()), ElementsAre("PerProject Pool 0", "PerProject Pool 1"));
  EXPECT_EQ(TypeNode()->sceneObject().name, "PerProject");
}

TEST_F(PoolTest, UndefinedTypesAreRefused) {
  LoadPool(Single("Coin", 1));
  // A value without a definition in the loaded pool. The log shows it as the number 3.
  const auto other = static_cast<ePoolType>(3);
  EXPECT_EQ(pool->Dequeue(other), nullptr);
  pool->Queue(other, Available().List[0].get());
  // One line comes from Dequeue and one from Queue. The copy passed to Queue was already waiting,
  // and the list must still hold it once.
  EXPECT_EQ(logs->Count("Pool type 3 is not in Pool Manager dictionary. Check Pool Manager "
                        "dictionary."),
            2);
  EXPECT_EQ(Available().List.size(), 1u);
}

// ---- exploding object ----

class ExplodingTest : public support::TestWorld {
 protected:
  /// A crate with an intact model and a broken model of three pieces (boxes without bodies).
  ExplodingObjectBase& Crate(bool prepare) {
    ExplodingObjectBase* crate = nullptr;
    // The crate is expected to prepare itself from Model and ExplodedModel, and these are set
    // after AddComponent. All of it therefore belongs in one batch.
    world->BuildBatch([&] {
      auto& o = world->CreateObject("Crate");
      auto& model = world->CreateObject("Model", &o.node());
      auto& broken = world->CreateObject("Exploded Model", &o.node());
      for (int i = 0; i < 3; ++i) {
        auto& piece = world->CreateObject("Piece", &broken.node());
        // The pieces stand at x = -1, 0 and 1. With boxes 0.5 wide there is a gap of 0.5 between
        // neighbours, so they do not push each other apart before the blast.
        piece.node().SetLocalPosition({static_cast<float>(i) - 1, 0.5f, 0});
        piece.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      }
      crate = &o.AddComponent<ExplodingObjectBase>();
      crate->ExplosionForceRange = {8, 12};
      crate->ExplosionUpModifierRange = {0.5f, 1};
      crate->HorizontalForce = 1;
      crate->Torque = 2;
      crate->ExplosionRadius = 5;
      if (prepare) {
        // Prepares the lists ahead of time and finds the two models itself, so the fields are not
        // assigned on this path.
        crate->SetRefs();
      } else {
        crate->Model = &model;
        crate->ExplodedModel = &broken;
      }
    });
    return *crate;
  }
};

// The pieces are created with colliders and no bodies, so the preparation has to add the bodies as
// well as record the positions. Being kinematic, they stay in place until the explosion.
TEST_F(ExplodingTest, AnUnpreparedObjectPreparesItselfAndSaysSo) {
  auto& crate = Crate(false);
  EXPECT_TRUE(logs->Contains("CrateYou should prebake the explosion lists"));
  ASSERT_EQ(crate.ExplodedModelPieces.size(), 3u);
  EXPECT_THAT(crate.ExplodedModelPiecesPos,
              ElementsAre(Vec3{-1, 0.5f, 0}, Vec3{0, 0.5f, 0}, Vec3{1, 0.5f, 0}));
  for (auto& piece : crate.ExplodedModelPieces) EXPECT_TRUE(piece->isKinematic());
  EXPECT_TRUE(crate.Model->activeSelf());
  EXPECT_FALSE(crate.ExplodedModel->activeSelf());
}

// Covers the reuse of one crate. The second explosion must put the pieces back before it pushes
// them, or they would start from where the first one left them.
TEST_F(ExplodingTest, ExplodingTwiceStartsTheSecondBlastFromThePreparedPlaces) {
  auto& crate = Crate(true);
  EXPECT_FALSE(logs->Contains("CrateYou should prebake the explosion lists"));

  crate.Explode({0, 0, 0});
  EXPECT_FALSE(crate.Model->activeSelf());
  EXPECT_TRUE(crate.ExplodedModel->activeSelf());
  for (auto& piece : crate.ExplodedModelPieces) {
    EXPECT_FALSE(piece->isKinematic());
    EXPECT_GT(piece->velocity().Length(), 1);
  }
  // Gives the pieces time to fly more than one unit away. Otherwise the return to the prepared
  // places below would prove nothing.
  Advance(0.5);
  EXPECT_GT(Distance(crate.ExplodedModelPieces[0]->node().localPosition(),
                     crate.ExplodedModelPiecesPos[0]),
            1);

  crate.Explode({0, 0, 0});
  // No step has run since the second call, so the positions can be compared exactly.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(crate.ExplodedModelPieces[i]->node().localPosition(),
              crate.ExplodedModelPiecesPos[i]);
    EXPECT_EQ(crate.ExplodedModelPieces[i]->node().localRotation(), engine::Quat::Identity());
  }
  Step();
  // After one step the middle piece must be moving again, so returning it to its place did not
  // leave it frozen.
  EXPECT_GT(crate.ExplodedModelPieces[1]->velocity().Length(), 1);

  crate.SetEnabled(false);  // disabling resets the object
  EXPECT_TRUE(crate.Model->activeSelf());
  EXPECT_FALSE(crate.ExplodedModel->activeSelf());
}

// ---- trigger check ----

constexpr eTags kPlayer{"Player"};

// Sets up a trigger zone that reacts to the "Player" tag and records both callbacks in order. The
// cube has a side of 4 around the origin, so it reaches from -2 to 2: visitors at 0.5 are inside
// and those at 20 are well outside.
class TriggerTest : public support::TestWorld {
 protected:
  TriggerTest() {
    auto& zone = world->CreateObject("Zone");
    zone.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
    zone.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    check = &zone.AddComponent<TriggerCheckBase>();
    check->TagsToCheck = {kPlayer};
    // The two callbacks write to one shared list, so a test can check their order and also that no
    // call was repeated.
    check->OnIsActive = [this] { events.push_back("active"); };
    check->OnIsNotActive = [this] { events.push_back("not active"); };
  }
  // Creates a small sphere with a kinematic body. Gravity does not move it, so it enters and
  // leaves the zone only when a test sets its position.
  SceneObject& Visitor(const std::string& name, const std::string& tag, Vec3 at) {
    auto& o = world->CreateObject(name);
    o.tag = tag;
    o.node().SetPosition(at);
    o.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return o;
  }
  // Runs the world in fixed steps of 0.02 seconds. Contact changes are noticed while stepping, so
  // a moved visitor has no effect before the next call.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.02f);
  }

  TriggerCheckBase* check = nullptr;
  std::vector<std::string> events;
};

// The check keeps one flag and not a count. When one of two visitors leaves, the flag drops
// although the other is still inside, and a later step sets it again.
TEST_F(TriggerTest, OneFlagForTwoObjectsIsSetAgainByTheOneStillInside) {
  auto& first = Visitor("First", "Player", {0.5f, 0, 0});
  auto& second = Visitor("Second", "Player", {-0.5f, 0, 0});
  Steps(3);
  EXPECT_TRUE(check->IsActive);
  EXPECT_THAT(events, ElementsAre("active"));
  // Two objects are inside but one is listed, and "active" was raised once: while the flag is set,
  // a further visitor is not added.
  ASSERT_EQ(check->ObjectsInsideTrigger.size(), 1u);

  first.node().SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_FALSE(check->IsActive);
  EXPECT_THAT(events, ElementsAre("active", "not active"));
  // One more step is enough for the visitor that stayed to set the flag again and take the place
  // in the list.
  Steps(1);
  EXPECT_TRUE(check->IsActive);
  EXPECT_THAT(events, ElementsAre("active", "not active", "active"));
  ASSERT_EQ(check->ObjectsInsideTrigger.size(), 1u);
  EXPECT_EQ(check->ObjectsInsideTrigger[0].get(), &second);

  second.node().SetPosition({-20, 0, 0});
  Steps(2);
  EXPECT_FALSE(check->IsActive);
  EXPECT_TRUE(check->ObjectsInsideTrigger.empty());
}

// Entering and leaving are both tried, since an object with another tag must not raise the flag
// and must not clear it either.
TEST_F(TriggerTest, OtherTagsNeverChangeTheFlag) {
  auto& stranger = Visitor("Stranger", "Untagged", {0, 0, 0});
  Steps(3);
  stranger.node().SetPosition({20, 0, 0});
  Steps(2);
  EXPECT_FALSE(check->IsActive);
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(check->CheckTag("Player"));
  // Tags are compared with upper and lower case kept apart, and an empty tag list matches nothing.
  EXPECT_FALSE(check->CheckTag("player"));
  check->TagsToCheck.clear();
  EXPECT_FALSE(check->CheckTag("Player"));
}

TEST_F(TriggerTest, ResetClearsTheFlagAndTheList) {
  Visitor("First", "Player", {0, 0, 0});
  Steps(2);
  ASSERT_TRUE(check->IsActive);
  // No step follows the reset. The visitor is still inside, and a further step could set the flag
  // again, as in the test with two objects.
  check->Reset();
  EXPECT_FALSE(check->IsActive);
  EXPECT_TRUE(check->ObjectsInsideTrigger.empty());
}

}  // namespace
