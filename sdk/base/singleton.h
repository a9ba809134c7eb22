#pragma once
// Single-instance manager components. Every manager type has exactly one live instance per
// world: the first one created registers itself, later copies are removed with their whole
// object, and the static accessor finds the instance in the loaded scenes or creates one on
// demand. Managers put their start-up into OnAwakeEvent, which runs once per accepted
// instance, after registration.
//
// T names itself for the log lines with `static constexpr const char* k_FullName` (the
// dotted, namespace-qualified name, e.g. "TessalySDKSlim.StorageManager"). A T that cannot be
// added by the SDK itself (its concrete class lives in the game) supplies
// `static T* CreateOnDemand(engine::World&, const std::string& objectName)`.
#include <string>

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
  /// When true at creation, the object is made to survive scene loads.
  bool DontDestroyLoad = false;

  /// The single instance: the registered one while live, else the first active one in the
  /// loaded scenes, else a new one. Nullptr only while the application quits (or when T cannot
  /// be created, or no world is current).
  static T* Instance();
  /// True when no live instance is registered; never searches or creates.
  static bool IsInstanceNull();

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
  };
  static State& Statics() { return *s_State; }
  static T* MakeOnDemand(engine::World& world, const std::string& fullName);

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
  const std::string objectName = "[Singleton] " + fullName;
  if constexpr (requires { T::CreateOnDemand(world, objectName); }) {
    return T::CreateOnDemand(world, objectName);
  } else {
    engine::SceneObject& object = world.CreateObject(objectName);
    return &object.template AddComponent<T>();
  }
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
