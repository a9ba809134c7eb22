#pragma once
// The manager registry: one component that holds references to the SDK's managers, so any
// code reaches, say, the store through Managers::Instance()->Storage. The references are those
// set when the scene is built (Reset fills the empty ones from the registry's own subtree);
// nothing wires them at run time. Its start-up switches the engine's whole log output from
// GameSettings' General.IsDebugEnabled.
//
// The registry sits below the managers it names, so it knows their types only by name: each
// manager's own module registers how Reset fills that manager's reference (and the lifecycle's
// module how the Simulate* steps reach the game manager). A game that does not link a module
// has none of its managers to fill.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "sdk/base/singleton.h"

namespace TessalySDKSlim {

class SplashScreenManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class StorageManagerBase;
class HapticManager;
class InteractionManager;
class Managers;
namespace GameManagerV1 {
class GameManagerBase;
}

class ManagersBase : public Singleton<Managers> {
 public:
  bool IsHapticEnabled = false;
  engine::Ref<TessalySDKSlim::SplashScreenManager> SplashScreen;
  engine::Ref<TessalySDKSlim::AdsManager> Ads;
  engine::Ref<TessalySDKSlim::AnalyticsManager> Analytics;
  engine::Ref<TessalySDKSlim::RemoteSettingsManager> RemoteSettings;
  engine::Ref<TessalySDKSlim::StorageManagerBase> Storage;
  engine::Ref<TessalySDKSlim::GameManagerV1::GameManagerBase> GameManager;
  engine::Ref<TessalySDKSlim::HapticManager> HapticManager;
  engine::Ref<TessalySDKSlim::InteractionManager> InteractionManager;

  /// The base hook, then log output on exactly when GameSettings' General.IsDebugEnabled.
  void OnAwakeEvent() override;
  /// Fills each empty reference with the first active component of its type on this object or
  /// below; filled references, IsHapticEnabled and DummyReferences stay as they are.
  virtual void Reset();

  /// Loads the active scene again by its name.
  void ReloadScene();
  /// A loss without continue on the registry's game manager.
  void SimulateLevelFailed();
  /// A completion, then a level reset, on the registry's game manager.
  void SimulateLevelCompleted();

  /// Fills `slot`, when empty, with the first active M on this object or below (Reset's work
  /// for one reference, run by the module that defines M).
  template <class M>
  void FillFromSubtree(engine::Ref<M>& slot) const {
    if (!slot) slot = GetComponentInChildren<M>();
  }
  /// One manager module's part of Reset.
  using SlotFiller = void (*)(ManagersBase& registry);
  /// Adds `fill` to what every Reset runs; true, so that a module registers as it loads.
  static bool AddSlotFiller(SlotFiller fill);
  /// The lifecycle's steps behind SimulateLevelFailed / SimulateLevelCompleted.
  struct LevelSimulation {
    void (*failed)(ManagersBase& registry) = nullptr;
    void (*completed)(ManagersBase& registry) = nullptr;
  };
  /// Set once by the lifecycle's module as it loads; true.
  static bool SetLevelSimulation(LevelSimulation steps);

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Names of data assets the registry refers to; nothing reads them.
  std::vector<std::string> DummyReferences;
  /// Nothing.
  void SelectGameSettings() {}
};

class Managers : public ManagersBase {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.Managers";
};

/// Finds, never creates: the registry's reference while it is live, else the registered
/// instance (of a single-instance manager), else the first active one; nullptr without one.
// For code that must not start a manager's own start-up work (count a launch, start the
// services) by merely looking for it. The registry itself is found the same way.
template <class M>
M* FindManager(engine::Ref<M> ManagersBase::*slot) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  Managers* registry =
      Managers::IsInstanceNull() ? world->FindFirstOfType<Managers>() : Managers::Instance();
  if (registry)
    if (M* m = (registry->*slot).get()) return m;
  if constexpr (requires { M::IsInstanceNull(); }) {
    if (!M::IsInstanceNull()) return M::Instance();
  }
  return world->FindFirstOfType<M>();
}

/// Finds or creates: the registry's reference while it is live, else the manager's own
/// accessor (which finds or creates it).
// Both name the same single instance, and a slot left empty in the scene must not make a
// lifecycle step lose its effect.
template <class M>
M* ResolveManager(engine::Ref<M> ManagersBase::*slot) {
  if (Managers* registry = Managers::Instance())
    if (M* m = (registry->*slot).get()) return m;
  return M::Instance();
}

}  // namespace TessalySDKSlim
