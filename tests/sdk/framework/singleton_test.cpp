// Single-instance managers: registration, duplicates, on-demand creation, the log lines of the
// accessor, surviving scene loads, and shutdown.
#include <gmock/gmock.h>

#include "fixtures.h"
#include "sdk/base/singleton.h"
#include "sdk/storage/storage_manager_base.h"
#include "support/harness.h"

using TessalySDKSlim::Singleton;
using TessalySDKSlim::StorageManagerBase;
using ::testing::ElementsAre;

namespace {

// Checks the life cycle of a manager that exists once per world: it registers itself when created,
// can be found or created through the accessor, and goes with its scene unless it is marked as
// kept. A small manager counts its wake-ups and notes them in a trace shared through
// fixtures::g_trace, so a missed or doubled wake-up shows as a wrong number. The log is checked as
// closely as the pointers, because its lines tell which path the accessor took: already
// registered, found by a search, created, or refused. Most tests use the fixture's world, while
// the last one runs two worlds side by side.
class ProbeManager : public Singleton<ProbeManager> {
 public:
  static constexpr const char* k_FullName = "Tests.ProbeManager";
  void OnAwakeEvent() override {
    // The base class's wake-up runs first, so the count and the note describe a manager whose base
    // part is already set up.
    Singleton::OnAwakeEvent();
    ++awakeCount;
    fixtures::Note("awake:" + name());
  }
  int awakeCount = 0;
};

// Has no behaviour of its own. It sits beside the duplicate to show that the whole object is
// destroyed and not just the second manager.
class Companion : public engine::Component {};

// Looks the manager up from its own creation hook, before the manager's hook has run.
class EarlyCaller : public engine::Component {
 public:
  // Lower orders run first, so this hook comes before the manager's even though the manager is
  // added to the scene earlier.
  int ExecutionOrder() const override { return -100; }
  void OnCreate() override { found = ProbeManager::Instance(); }
  ProbeManager* found = nullptr;
};

class SingletonTest : public support::TestWorld {
 protected:
  SingletonTest() { fixtures::g_trace = &trace; }
  // Cleared because the global would otherwise point to a vector that dies with this fixture.
  ~SingletonTest() override { fixtures::g_trace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(SingletonTest, DuplicateIsRemovedWithItsWholeObjectAndNeverWakes) {
  // Refs: a destroyed object's memory goes at the end of the load.
  engine::Ref<ProbeManager> first, second;
  engine::Ref<Companion> companion;
  world->RegisterScene("Main", [&](engine::World& w) {
    first = &w.CreateObject("A").AddComponent<ProbeManager>();
    auto& b = w.CreateObject("B");
    second = &b.AddComponent<ProbeManager>();
    companion = &b.AddComponent<Companion>();
  });
  world->LoadScene("Main");

  EXPECT_THAT(trace, ElementsAre("awake:A"));
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(companion);
  EXPECT_EQ(world->FindObject("B"), nullptr);
  EXPECT_EQ(ProbeManager::Instance(), first.get());
  // The first manager registered itself in its creation hook, so the accessor had no need to
  // search and wrote no line about finding it.
  EXPECT_FALSE(logs->Contains("[Singleton] Found instance of 'Tests.ProbeManager': A"));
}

TEST_F(SingletonTest, InstanceFoundBeforeItsCreationHookStillWakesOnce) {
  EarlyCaller* caller = nullptr;
  ProbeManager* manager = nullptr;
  world->RegisterScene("Main", [&](engine::World& w) {
    manager = &w.CreateObject("Manager").AddComponent<ProbeManager>();
    caller = &w.CreateObject("Caller").AddComponent<EarlyCaller>();
  });
  world->LoadScene("Main");

  EXPECT_EQ(caller->found, manager);
  // The early lookup finds the manager before its own hook has run. The hook still follows later
  // in the load, and the two together must wake it once, not twice.
  EXPECT_EQ(manager->awakeCount, 1);
  EXPECT_TRUE(logs->Contains("[Singleton] Found instance of 'Tests.ProbeManager': Manager"));
  EXPECT_EQ(ProbeManager::Instance(), manager);
}

TEST_F(SingletonTest, MissingManagerIsCreatedOnDemandAndAwakeBeforeTheAccessorReturns) {
  ASSERT_TRUE(StorageManagerBase::IsInstanceNull());
  StorageManagerBase* store = StorageManagerBase::Instance();
  ASSERT_NE(store, nullptr);
  // An object made on demand is named after the manager's full name with the [Singleton] prefix;
  // the creation line below contains that name twice for this reason.
  EXPECT_EQ(store->name(), "[Singleton] TessalySDKSlim.StorageManager");
  EXPECT_EQ(store->GameLaunchCount(), 1);  // its start-up counted the launch
  // Being created on demand does not make a manager persistent; that depends on DontDestroyLoad,
  // which nothing has set here.
  EXPECT_FALSE(store->sceneObject().keptAcrossScenes());
  const std::string created =
      "[Singleton] An instance of 'TessalySDKSlim.StorageManager' was created: "
      "[Singleton] TessalySDKSlim.StorageManager (SceneObject)";
  EXPECT_EQ(logs->Count(created), 1);

  // Emptied so that the check after the second access proves it silent: a registered instance is
  // returned without a search or a creation line.
  logs->Clear();
  EXPECT_EQ(StorageManagerBase::Instance(), store);
  EXPECT_TRUE(logs->lines().empty());
}

TEST_F(SingletonTest, IsInstanceNullNeverSearchesOrCreates) {
  world->CreateObject("Manager").AddComponent<ProbeManager>();
  logs->Clear();
  // The live component registered itself on creation.
  EXPECT_FALSE(ProbeManager::IsInstanceNull());

  ProbeManager* manager = ProbeManager::Instance();
  world->Destroy(manager->sceneObject());
  // Counted after the destroy call and before the question, so an object created by IsInstanceNull
  // itself would show as a difference.
  const auto objects = world->ObjectCount();
  EXPECT_TRUE(ProbeManager::IsInstanceNull());  // at once, before the end of the frame
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_TRUE(logs->lines().empty());
}

TEST_F(SingletonTest, IsInstanceNullBeforeAnyAccessWithNoManagerAnywhere) {
  EXPECT_TRUE(ProbeManager::IsInstanceNull());
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(SingletonTest, KeptManagerUnderAParentMovesToTheRootAndSurvivesSceneLoads) {
  ProbeManager* manager = nullptr;
  world->RegisterScene("Main", [&](engine::World& w) {
    auto& parent = w.CreateObject("Parent");
    manager = &w.CreateObject("Child", &parent.node()).AddComponent<ProbeManager>();
    // Set while the scene is being built, before the creation hooks run, so the manager already
    // sees the flag when it wakes.
    manager->DontDestroyLoad = true;
  });
  world->RegisterScene("Other", [](engine::World& w) { w.CreateObject("Floor"); });
  world->LoadScene("Main");

  EXPECT_EQ(manager->node().parent(), nullptr);
  EXPECT_TRUE(manager->sceneObject().keptAcrossScenes());
  world->LoadScene("Other");
  EXPECT_TRUE(manager->IsAlive());
  // The former parent went with its scene. Had the manager stayed below it, it would have been
  // destroyed too.
  EXPECT_EQ(world->FindObject("Parent"), nullptr);
  EXPECT_EQ(ProbeManager::Instance(), manager);
  EXPECT_EQ(manager->awakeCount, 1);
}

TEST_F(SingletonTest, SceneInstanceGoesWithItsSceneAndTheNextSceneOneIsFound) {
  auto build = [](engine::World& w) { w.CreateObject("Manager").AddComponent<ProbeManager>(); };
  world->RegisterScene("Main", build);
  world->RegisterScene("Next", build);
  world->LoadScene("Main");
  // Held as a Ref because the next load destroys this instance, and the test then asks whether it
  // is still there.
  engine::Ref<ProbeManager> first = ProbeManager::Instance();
  world->LoadScene("Next");

  EXPECT_FALSE(first);
  EXPECT_FALSE(ProbeManager::IsInstanceNull());  // the new scene's registered itself
  ProbeManager* second = ProbeManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->awakeCount, 1);
}

TEST_F(SingletonTest, AfterQuitAMissingManagerIsNotCreated) {
  // Quits while no manager exists, so the accessor would have to create one; it returns null, adds
  // no object and logs the reason.
  world->Quit();
  const auto objects = world->ObjectCount();
  EXPECT_EQ(ProbeManager::Instance(), nullptr);
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_TRUE(
      logs->Contains("[Singleton] IsQuitting Instance 'Tests.ProbeManager' is null, "
                     "returning."));
}

TEST_F(SingletonTest, QuitReachesTheLiveInstanceButItStaysReachable) {
  ProbeManager& manager = world->CreateObject("Manager").AddComponent<ProbeManager>();
  world->Quit();
  EXPECT_TRUE(ProbeManager::applicationIsQuitting());
  // Quitting blocks creation, not access: code that shuts down late can still reach a manager that
  // is alive.
  EXPECT_EQ(ProbeManager::Instance(), &manager);
}

TEST_F(SingletonTest, GameManagerWithoutARegisteredFactoryIsNotCreated) {
  using TessalySDKSlim::GameManagerV1::GameManagerBase;
  EXPECT_EQ(GameManagerBase::Instance(), nullptr);
  EXPECT_EQ(world->ObjectCount(), 0u);
  EXPECT_TRUE(
      logs->Contains("[Singleton] An instance of 'TessalySDKSlim.GameManager' can't be "
                     "created: the game registered no factory for it."));

  // Tells the accessor which concrete class to build for the base. The cast below confirms the
  // type, while the object's name still comes from the base's full name.
  GameManagerBase::UseOnDemandType<fixtures::TestGame>();
  GameManagerBase* game = GameManagerBase::Instance();
  ASSERT_NE(dynamic_cast<fixtures::TestGame*>(game), nullptr);
  EXPECT_EQ(game->name(), "[Singleton] TessalySDKSlim.GameManager");
  EXPECT_EQ(static_cast<fixtures::TestGame*>(game)->awakeCount, 1);
}

TEST(SingletonWorlds, EachWorldHasItsOwnInstance) {
  support::TempDir dir;
  engine::WorldOptions o;
  o.persistentDataPath = dir.path() / "a";
  auto a = std::make_unique<engine::World>(o);
  ProbeManager* inA = ProbeManager::Instance();
  {
    o.persistentDataPath = dir.path() / "b";
    engine::World b(o);
    // The new world became current when it was constructed. The first world still has its manager,
    // yet this one reports none, so the registration is kept per world.
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    ProbeManager* inB = ProbeManager::Instance();
    EXPECT_NE(inB, inA);
  }
  // A destroyed world is left current by the engine; make the first current again.
  engine::World::Scope first(*a);
  EXPECT_EQ(ProbeManager::Instance(), inA);
}

}  // namespace
