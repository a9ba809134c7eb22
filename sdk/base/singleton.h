#pragma once
// Single-instance manager components. Every manager type has exactly one live instance per
// world: the first one created registers itself, later copies are removed with their whole
// object, and the static accessor finds the instance in the loaded scenes or creates one on
// demand. Managers put their start-up into OnAwakeEvent, which runs once per accepted
// instance, after registration.
//
// T names itself for the log lines with `static constexpr const char* k_FullName` (the
// dotted, namespace-qualified name, e.g. "TessalySDKSlim.StorageManager").
//
// The SDK's managers are singletons of their base class (Singleton<StorageManagerBase>), so
// the SDK reaches "the store" without naming the game's class. A game that derives its own
// manager (StorageManager : StorageManagerBase) registers it per world with
// UseOnDemandType<StorageManager>() and gives it the typed accessor DerivedInstance provides;
// a manager the accessor has to create is then made as the game's class. Without a
// registration the base itself is made, unless the base says it only exists derived
// (`static constexpr bool k_CreatedByTheGame = true`): then an error line says so.
#include <string>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace TessalySDKSlim {

/// Component base whose only operation is the creation handler.
template <class T>
class SingletonBase : public engine::Component {
 public:
  /// The creation handler; nothing here.
  void OnCreate() override {}
};

template <class T>
class Singleton : public SingletonBase<Singleton<T>> {
 public:
  /// The class whose single instance this is (the SDK's manager base).
  using SingletonType = T;

  /// When true at creation, the object is made to survive scene loads.
  bool DontDestroyLoad = false;

  /// The single instance: the registered one while live, else the first active one in the
  /// loaded scenes, else a new one. Nullptr only while the application quits (or when T cannot
  /// be created, or no world is current).
  static T* Instance();
  /// True when no live instance is registered; never searches or creates.
  static bool IsInstanceNull();
  /// Makes this world's on-demand creation add `D` (the game's class derived from T).
  template <class D>
  static void UseOnDemandType() {
    static_assert(std::is_base_of_v<T, D>, "the on-demand type must derive from the manager");
    Statics().make = &Make<D>;
  }
  /// Whether this world has an on-demand type registered.
  static bool HasOnDemandType() { return Statics().make != nullptr; }

  /// Accessor guard: once set, a missing instance is not created any more.
  static bool applicationIsQuitting() { return Statics().applicationIsQuitting; }
  static void SetApplicationIsQuitting(bool on) { Statics().applicationIsQuitting = on; }

  /// Marks the object to survive scene loads, moving it to the scene root first.
  void setKeepAcrossScenes();

  /// Registers this instance or removes a duplicate with its whole object; then
  /// setKeepAcrossScenes when asked, then OnAwakeEvent. Managers start up in OnAwakeEvent.
  void OnCreate() final;
  /// The manager's start-up hook, run once per accepted instance. Overrides call the base first.
  virtual void OnAwakeEvent() {}
  void OnStart() override {}
  void OnDisable() override {}
  void OnDestroy() override {}
  /// Late accesses while the application shuts down must not create managers any more.
  /// Overrides call the base.
  void OnApplicationQuit() override { Statics().applicationIsQuitting = true; }

 protected:
  /// Set on a rejected duplicate just before its object is destroyed.
  bool m_IsDestroyed = false;

 private:
  struct State {
    engine::Ref<T> s_Instance;
    bool applicationIsQuittingFlag = false;  // kept for parity; nothing reads it
    bool applicationIsQuitting = false;
    T* (*make)(engine::SceneObject&) = nullptr;  // the game's registered type
  };
  static State& Statics() { return *s_State; }
  static T* MakeOnDemand(engine::World& world, const std::string& fullName);
  template <class D>
  static T* Make(engine::SceneObject& object) {
    return &object.template AddComponent<D>();
  }

  static inline engine::WorldLocal<State> s_State;
};

template <class T>
T* Singleton<T>::Instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  State& s = Statics();
  if (T* live = s.s_Instance.get()) return live;

  const std::string fullName(T::k_FullName);
  T* found = world->template FindFirstOfType<T>();
  s.s_Instance = found;
  if (!found) {
    // A world whose quit was requested is shutting down for every manager type, also for the
    // ones that had no instance to receive OnApplicationQuit.
    if (world->quitRequested()) s.applicationIsQuitting = true;
    if (s.applicationIsQuitting && (world->app().isPlaying || world->quitRequested())) {
      world->log().Warning("[Singleton] IsQuitting Instance '" + fullName +
                           "' is null, returning.");
      return nullptr;
    }
    T* made = MakeOnDemand(*world, fullName);
    if (!made) return nullptr;
    s.s_Instance = made;
    world->log().Info("[Singleton] An instance of '" + fullName +
                      "' was created: " + made->sceneObject().ToString());
  } else {
    world->log().Info("[Singleton] Found instance of '" + fullName +
                      "': " + found->sceneObject().name);
  }
  return s.s_Instance.get();
}

template <class T>
T* Singleton<T>::MakeOnDemand(engine::World& world, const std::string& fullName) {
  T* (*make)(engine::SceneObject&) = Statics().make;
  constexpr bool byTheGameOnly = std::is_abstract_v<T> || requires {
    T::k_CreatedByTheGame;
  };
  if (byTheGameOnly && !make) {
    world.log().Error("[Singleton] An instance of '" + fullName +
                      "' can't be created: the game registered no factory for it.");
    return nullptr;
  }
  engine::SceneObject& object = world.CreateObject("[Singleton] " + fullName);
  if (make) return make(object);
  if constexpr (!std::is_abstract_v<T>) return &object.template AddComponent<T>();
  return nullptr;
}

/// The typed accessor of a game's class `D` derived from an SDK manager base: registers D as
/// this world's on-demand type (unless one is registered already), then returns the single
/// instance as a D; nullptr when there is none or it is not a D.
template <class D>
D* DerivedInstance() {
  using Base = typename D::SingletonType;
  if (!engine::World::Current()) return nullptr;
  if (!Base::HasOnDemandType()) Base::template UseOnDemandType<D>();
  // The engine's cast for components: asked every frame (an opponent's routine waits on the
  // game manager's flag), and the runtime's cast walks the class names.
  Base* instance = Base::Instance();
  return instance ? engine::detail::CastComponent<D>(instance) : nullptr;
}

template <class T>
bool Singleton<T>::IsInstanceNull() {
  if (!engine::World::Current()) return true;
  return Statics().s_Instance.get() == nullptr;
}

template <class T>
void Singleton<T>::setKeepAcrossScenes() {
  DontDestroyLoad = true;
  this->world().KeepAcrossScenes(this->sceneObject());
}

template <class T>
void Singleton<T>::OnCreate() {
  State& s = Statics();
  T* self = dynamic_cast<T*>(this);
  if (!s.s_Instance.get()) {
    s.s_Instance = this->template GetComponent<T>();
  } else if (s.s_Instance.get() != self) {
    m_IsDestroyed = true;
    this->world().Destroy(this->sceneObject());
    return;
  }
  if (DontDestroyLoad) setKeepAcrossScenes();
  OnAwakeEvent();
}

}  // namespace TessalySDKSlim
