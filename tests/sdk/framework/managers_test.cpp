// The manager registry, the persistent-object guard and the execution order of managers.
#include <gmock/gmock.h>

#include "fixtures.h"
#include "sdk/base/execution_order.h"
#include "sdk/base/managers.h"
#include "sdk/base/persistent_object_guard.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/analytics/interaction_manager.h"
#include "game/duel/camera_behaviour.h"
#include "game/duel/input_manager.h"
#include "sdk/presentation/animated_widgets.h"
#include "sdk/presentation/haptic_manager.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/menu_screens_refs.h"
#include "sdk/presentation/simple_rotator.h"
#include "sdk/presentation/sound_manager_base.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "sdk/remote/remote_settings_manager.h"
#include "game/duel/game_managers.h"
#include "sdk/storage/storage_manager_base.h"

using namespace TessalySDKSlim;
using GameManagerV1::eGameState;
using GameManagerV1::GameManagerBase;
using ::testing::ElementsAre;

namespace {

// Most tests here register a scene as a builder function, load it, and then read what the
// managers' creation hooks left behind: filled registry slots, log lines, kept objects or a trace
// of events. The trace is a vector owned by the fixture and reached through the global
// fixtures::g_trace, so test doubles deep inside a scene can append to it without being handed a
// pointer. Building comes first and hooks run afterwards in execution order, which lets a builder
// set fields that the hooks will read. The log switch tests build their own world instead, because
// they control which settings asset exists before the registry is created.
class ManagersTest : public support::TestWorld {
 protected:
  ManagersTest() { fixtures::g_trace = &trace; }
  // The global points into this fixture, so it has to be cleared here; left set, the next note
  // would write into a destroyed vector.
  ~ManagersTest() override { fixtures::g_trace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(ManagersTest, ResetFillsOnlyEmptySlotsFromItsOwnSubtree) {
  Managers* registry = nullptr;
  HapticManager* preset = nullptr;
  world->RegisterScene("Main", [&](engine::World& w) {
    // Active but outside the registry's subtree. A search of the whole world would pick it up, and
    // the null check on the InteractionManager slot would then fail.
    w.CreateObject("OutsideInteraction").AddComponent<InteractionManager>();
    preset = &w.CreateObject("OutsideHaptics").AddComponent<HapticManager>();
    auto& root = w.CreateObject("Managers");
    registry = &root.AddComponent<Managers>();
    auto& holder = w.CreateObject("Holder", &root.node());
    w.CreateObject("Splash", &holder.node()).AddComponent<SplashScreenManager>();
    w.CreateObject("Ads", &root.node()).AddComponent<AdsManager>();
    w.CreateObject("Analytics", &root.node()).AddComponent<AnalyticsManager>();
    w.CreateObject("Remote", &root.node()).AddComponent<RemoteSettingsManager>();
    w.CreateObject("Store", &root.node()).AddComponent<StorageManagerBase>();
    w.CreateObject("Game", &root.node()).AddComponent<fixtures::TestGame>();
    w.CreateObject("Haptics", &root.node()).AddComponent<HapticManager>();
    // This one is in the right place but switched off. Together with the active one outside, it
    // leaves no valid candidate, so the slot has to stay null.
    auto& inactive = w.CreateObject("Interaction", &root.node());
    inactive.AddComponent<InteractionManager>();
    inactive.SetActive(false);
  });
  world->LoadScene("Main");
  // Filled before Reset so that the Haptics child competes with a slot already taken; Reset must
  // leave both this pointer and the flag below as they are.
  registry->HapticManager = preset;
  registry->IsHapticEnabled = true;
  registry->Reset();

  EXPECT_EQ(registry->SplashScreen->name(), "Splash");  // found below a child as well
  EXPECT_EQ(registry->Ads->name(), "Ads");
  EXPECT_EQ(registry->Analytics->name(), "Analytics");
  EXPECT_EQ(registry->RemoteSettings->name(), "Remote");
  EXPECT_EQ(registry->Storage->name(), "Store");
  EXPECT_EQ(registry->GameManager->name(), "Game");
  EXPECT_EQ(registry->HapticManager.get(), preset);  // a filled slot stays
  // Only active components below the registry count.
  EXPECT_EQ(registry->InteractionManager.get(), nullptr);
  EXPECT_TRUE(registry->IsHapticEnabled);
}

TEST(ManagersLogSwitch, DebugSwitchOffSilencesEveryLineFromThenOn) {
  fixtures::EmptyResourcesWorld env;
  // The asset has to be in place before the registry component is added, because adding it is what
  // reads the switch and turns the log off.
  env.world->assets().Add({{"$type", "GameSettings"}, {"General", {{"IsDebugEnabled", false}}}});
  env.world->log().Info("before");
  env.world->CreateObject("Managers").AddComponent<Managers>();
  env.world->log().Info("after");
  env.world->log().Error("after error");
  StorageManagerBase::Instance();  // would log its creation line

  EXPECT_FALSE(env.world->log().enabled());
  EXPECT_TRUE(env.logs->Contains("before"));
  EXPECT_FALSE(env.logs->Contains("after"));
  EXPECT_FALSE(env.logs->Contains("after error"));
  // Stronger than the text checks above: the last line is still the first one written, so neither
  // the errors nor the storage manager's creation added anything.
  EXPECT_EQ(env.logs->lines().back().text, "before");
}

TEST(ManagersLogSwitch, DebugSwitchOnKeepsTheOutputAndAMissingAssetLeavesItOn) {
  // Both rounds must keep the log on. They differ in the complaint about the settings object: none
  // when the asset exists, exactly one when it is missing.
  for (bool withAsset : {true, false}) {
    fixtures::EmptyResourcesWorld env;
    if (withAsset)
      env.world->assets().Add({{"$type", "GameSettings"}, {"General", {{"IsDebugEnabled", true}}}});
    env.world->CreateObject("Managers").AddComponent<Managers>();
    env.world->log().Info("after");
    EXPECT_TRUE(env.logs->Contains("after")) << withAsset;
    EXPECT_EQ(env.logs->Count("Something is wrong. Can't find the object - "
                              "TessalySDKSlim.GameSettings. Make sure it's on the Resources "
                              "folder."),
              withAsset ? 0 : 1);
  }
}

TEST_F(ManagersTest, ReloadSceneLoadsTheActiveSceneAgain) {
  int builds = 0;
  world->RegisterScene("Main", [&](engine::World& w) {
    ++builds;
    w.CreateObject("Managers").AddComponent<Managers>();
  });
  world->LoadScene("Main");
  // A Ref and not a raw pointer, since the reload destroys this registry and the test asks
  // afterwards whether it is gone.
  engine::Ref<Managers> first = Managers::Instance();
  first->ReloadScene();
  Step();  // inside a frame the load happens at its end

  // One build from LoadScene and one from ReloadScene; a count of 1 would mean the reload did not
  // run the builder again.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(world->activeSceneName(), "Main");
  EXPECT_FALSE(first);
  EXPECT_NE(Managers::Instance(), nullptr);
}

TEST_F(ManagersTest, DebugOperationsDriveTheRegistrysGameManager) {
  Managers* registry = nullptr;
  fixtures::TestGame* game = nullptr;
  world->RegisterScene("Main", [&](engine::World& w) {
    auto& root = w.CreateObject("Managers");
    registry = &root.AddComponent<Managers>();
    w.CreateObject("Store", &root.node()).AddComponent<StorageManagerBase>();
    w.CreateObject("Analytics", &root.node()).AddComponent<fixtures::RecordingAnalytics>();
    game = &w.CreateObject("Game", &root.node()).AddComponent<fixtures::TestGame>();
  });
  world->LoadScene("Main");
  // Fills the game manager and storage slots from the children. The simulated results below act
  // through these slots, so they need this call first.
  registry->Reset();
  game->MaxContinueAmount = 5;  // a forced loss ignores the continues left

  registry->SimulateLevelFailed();
  EXPECT_EQ(game->GameState, eGameState::GameOver);
  // Both doubles write to the same trace, which fixes the order between them: the loss is reported
  // to analytics before the game's own hook runs.
  EXPECT_THAT(trace, ElementsAre("analytics:LevelFailed", "game:LevelFailedNoContinue"));

  // ElementsAre matches the whole list, so the entries of the loss must go before the completion
  // is checked.
  trace.clear();
  registry->SimulateLevelCompleted();
  // Completing a level goes straight on to loading the next one, which is why the state is Idle
  // and the trace ends with two LevelLoaded entries.
  EXPECT_EQ(game->GameState, eGameState::Idle);
  EXPECT_THAT(trace,
              ElementsAre("analytics:LevelCompleted", "analytics:LevelLoaded", "game:LevelLoaded"));
  EXPECT_EQ(registry->Storage->GameWonSessionAttempts(), 1);
}

TEST_F(ManagersTest, GuardDestroysTheCopyAReloadedSceneBringsAgain) {
  world->RegisterScene("Main", [](engine::World& w) {
    w.CreateObject("Music").AddComponent<PersistentObjectGuard>();
    auto& holder = w.CreateObject("Holder");
    // Takes index 0 under Holder, so that Fx gets index 1 and its key shows that the index is
    // counted among siblings.
    w.CreateObject("Spare", &holder.node());
    w.CreateObject("Fx", &holder.node()).AddComponent<PersistentObjectGuard>();
  });
  // The same names at other indices.
  world->RegisterScene("Shifted", [](engine::World& w) {
    w.CreateObject("Floor");
    w.CreateObject("Music").AddComponent<PersistentObjectGuard>();
  });
  world->LoadScene("Main");
  auto* music = world->FindObject("Music");
  auto* fx = world->FindObject("Fx");
  ASSERT_NE(music, nullptr);
  // The key is the object's name, an underscore and its sibling index: Music is the first root
  // object, so Music_0, and Fx is the second child of Holder, so Fx_1.
  EXPECT_EQ(music->GetComponent<PersistentObjectGuard>()->Key(), "Music_0");
  EXPECT_EQ(fx->GetComponent<PersistentObjectGuard>()->Key(), "Fx_1");
  EXPECT_TRUE(music->keptAcrossScenes());
  EXPECT_EQ(fx->node().parent(), nullptr);  // kept objects live at the root

  // The builder makes a second Music and Fx with the same keys. The guards remove the newcomers,
  // so the count stays 2 and the lookups still give the original pointers.
  world->LoadScene("Main");
  EXPECT_EQ(world->FindAllOfType<PersistentObjectGuard>().size(), 2u);
  EXPECT_EQ(world->FindObject("Music"), music);
  EXPECT_EQ(world->FindObject("Fx"), fx);

  world->LoadScene("Shifted");
  auto guards = world->FindAllOfType<PersistentObjectGuard>();
  // In Shifted, Music comes after Floor and gets the key Music_1. That key is new, so the object
  // stays beside the kept Music_0 and Fx_1, which makes three.
  ASSERT_EQ(guards.size(), 3u);
  EXPECT_EQ(guards.back()->Key(), "Music_1");
  EXPECT_THAT(PersistentObjectGuard::PersistentObjectKeys(),
              ElementsAre("Fx_1", "Music_0", "Music_1"));

  world->Quit();
  // A key that outlived the quit would make a guard take the first copy of its object for a
  // duplicate.
  EXPECT_TRUE(PersistentObjectGuard::PersistentObjectKeys().empty());
}

// Probes in each slot of the order table, created in the reverse of their expected order.
template <int Order>
class OrderProbe : public engine::Component {
 public:
  TESSALY_EXECUTION_ORDER(Order)
  void OnCreate() override { fixtures::Note(std::to_string(Order)); }
};

// Declares no order and so runs at the default 0, between the widgets at -10 and the camera at
// 100.
class Plain : public engine::Component {
 public:
  void OnCreate() override { fixtures::Note("0"); }
};

TEST_F(ManagersTest, ExecutionOrderTableReachesTheEngine) {
  world->RegisterScene("Main", [](engine::World& w) {
    auto& o = w.CreateObject("All");
    o.AddComponent<OrderProbe<eExecutionOrderBase::CameraBehaviour>>();
    o.AddComponent<Plain>();
    o.AddComponent<OrderProbe<eExecutionOrderBase::AnimatedWidget>>();
    o.AddComponent<OrderProbe<eExecutionOrderBase::SoundManager>>();
    o.AddComponent<OrderProbe<eExecutionOrderBase::MenuScreenRef>>();
    o.AddComponent<OrderProbe<eExecutionOrderBase::MenuManager>>();
    o.AddComponent<OrderProbe<eExecutionOrder::GameManager>>();
    o.AddComponent<OrderProbe<eExecutionOrderBase::InputManager>>();
  });
  world->LoadScene("Main");
  // The components were added from 100 down to -75. If the engine ran the hooks in the order of
  // adding, this list would come out exactly reversed.
  EXPECT_THAT(trace, ElementsAre("-75", "-70", "-60", "-55", "-50", "-10", "0", "100"));
  // Belongs to no scene object; it serves to show that a class derived from the game manager base
  // inherits the order -70.
  fixtures::TestGame game;
  EXPECT_EQ(game.ExecutionOrder(), -70);
  EXPECT_EQ(GameManagerBase::k_ExecutionOrderAttribute.ExecutionOrder, -70);
}

// The order a component of class T runs at, read from one on its own object (so that one
// singleton manager's creation never meets another's).
template <class T>
int OrderOf(engine::World& world) {
  return world.CreateObject("Probe").AddComponent<T>().ExecutionOrder();
}

TEST_F(ManagersTest, EachClassRunsAtTheOrderOfItsRowAndEveryOtherAtZero) {
  // The leading colons pick the classes of the global namespace, whatever names the using
  // directive brings in.
  EXPECT_EQ(OrderOf<::InputManager>(*world), -75);
  EXPECT_EQ(OrderOf<MenuManagerV1::MenuManager>(*world), -60);
  EXPECT_EQ(OrderOf<MenuManagerV1::MenuScreensRefs>(*world), -55);
  EXPECT_EQ(OrderOf<SoundManagerV1::SoundManager>(*world), -50);
  EXPECT_EQ(OrderOf<Rotator>(*world), -10);
  EXPECT_EQ(OrderOf<::CameraBehaviour>(*world), 100);
  // The other widgets have no row of their own.
  EXPECT_EQ(OrderOf<AnchorMover>(*world), 0);
  EXPECT_EQ(OrderOf<Mover>(*world), 0);
  EXPECT_EQ(OrderOf<Scaler>(*world), 0);
  EXPECT_EQ(OrderOf<TextBlinker>(*world), 0);
  EXPECT_EQ(OrderOf<SimpleRotator>(*world), 0);
  EXPECT_EQ(OrderOf<SimpleRotatorV2>(*world), 0);
}

}  // namespace
