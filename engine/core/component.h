#pragma once
// Component: the unit of behaviour attached to a scene object. The world calls its hooks in
// the order fixed by the engine (creation, enabled, start, fixed update, update, late update,
// disabled, destroyed), sorted by the class's execution order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Node;
class World;
class Collider;
struct Collision;

/// Per-frame hooks, as bits of a class's hook mask.
enum HookBits : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// The object the component sits on (set before any hook runs).
  SceneObject& sceneObject() const { return *owner_; }
  /// That object's node.
  Node& node() const;
  /// The world that owns the object.
  World& world() const;
  /// The name of the object the component sits on.
  const std::string& name() const;

  /// The component's own switch (on when added).
  bool enabled() const { return enabled_; }
  /// Switches it; on an active object the enabled or disabled hook runs inside the call.
  void SetEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Hook order of the class: lower runs first; classes that do not override count 0.
  virtual int ExecutionOrder() const { return 0; }
  /// Readable class name for logs (demangled, namespace separated by "::").
  virtual std::string TypeName() const;

  /// SceneObject::GetComponent on this component's object.
  template <class T>
  T* GetComponent() const;
  /// SceneObject::GetComponentInChildren on this component's object.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// SceneObject::GetComponentInParent on this component's object.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Hooks. Each is called by the world; none needs to call a base.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Refused (warning, empty handle) when the object is not active.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops the routine at its current wait; an empty or finished handle is ignored.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine this component owns.
  void StopAllRoutines();

  /// Calls the operation declared under `name` after `delay` seconds of scaled time.
  void Invoke(std::string_view name, float delay);
  /// As Invoke, then again every `rate` seconds until cancelled.
  void InvokeRepeating(std::string_view name, float delay, float rate);
  /// Cancels every pending delayed call of this component.
  void CancelInvoke();
  /// Cancels the pending delayed calls of `name`.
  void CancelInvoke(std::string_view name);
  /// Any delayed call of this component is pending.
  bool IsInvoking() const;
  /// A delayed call of `name` is pending.
  bool IsInvoking(std::string_view name) const;
  /// Runs the operation declared under `name` now; an unknown name logs a warning.
  bool CallByName(std::string_view name);
  /// The class declares an operation under `name`.
  bool HasCallable(std::string_view name);

  /// The table of operations callable by name (delayed calls, animation events, UI controls).
  class Callables {
   public:
    /// Declares `fn` under `name`; the first declaration of a name wins.
    void Add(std::string name, std::function<void()> fn) {
      entries_.push_back({std::move(name), std::move(fn)});
    }
    /// The operation declared under `name`, or nullptr.
    const std::function<void()>* Find(std::string_view name) const {
      for (auto& e : entries_)
        if (e.name == name) return &e.fn;
      return nullptr;
    }

   private:
    struct Entry {
      std::string name;
      std::function<void()> fn;
    };
    std::vector<Entry> entries_;
  };

 protected:
  /// Override to declare the operations callable by name.
  virtual void DeclareCallables(Callables&) {}

 private:
  friend class World;
  friend class SceneObject;
  const Callables& callables();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;        // OnCreate has run
  bool started_ = false;        // OnStart has run
  bool enableApplied_ = false;  // OnEnable has run without a matching OnDisable
  // Which per-frame hooks the class may override (HookBits); the frame skips the others.
  std::uint8_t hooks_ = 0xff;
  int order_ = 0;
  std::uint64_t seq_ = 0;
  std::unique_ptr<Callables> callables_;
};

namespace detail {

/// Whether T leaves a hook as Component's own (do-nothing) one: name lookup in T then finds
/// Component's declaration. A hook redeclared anywhere on the way, even privately, counts as
/// overridden.
template <class T>
constexpr bool InheritsOnFixedUpdate() {
  if constexpr (requires { &T::OnFixedUpdate; })
    return std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
  else
    return false;
}
template <class T>
constexpr bool InheritsOnUpdate() {
  if constexpr (requires { &T::OnUpdate; })
    return std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
  else
    return false;
}
template <class T>
constexpr bool InheritsOnLateUpdate() {
  if constexpr (requires { &T::OnLateUpdate; })
    return std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
  else
    return false;
}

/// The per-frame hooks a component of class T may override.
template <class T>
constexpr std::uint8_t HookMask() {
  std::uint8_t m = 0;
  if (!InheritsOnFixedUpdate<T>()) m |= kFixedUpdateHook;
  if (!InheritsOnUpdate<T>()) m |= kUpdateHook;
  if (!InheritsOnLateUpdate<T>()) m |= kLateUpdateHook;
  return m;
}

/// `dynamic_cast<T*>(c)` for a component (not null), exact, mostly without the runtime's walk.
/// Finding components by type is the engine's most frequent question (layout, cameras,
/// physics ask it for objects every frame), and the runtime's dynamic_cast compares class
/// names up the whole hierarchy on every miss. Whether a component is a T depends on its
/// concrete class only, so each thread keeps that answer per concrete class. A T derived from
/// Component along a plain (non-virtual) line is then reached by static_cast; other targets
/// (interfaces beside Component) by the runtime's cast, which is only asked when it succeeds.
template <class T>
T* CastComponent(Component* c) {
  struct Known {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  // Direct-mapped by the class's type_info address; a clash only costs a runtime cast.
  static thread_local Known known[16];
  const std::type_info* type = &typeid(*c);
  Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 15u];
  if (k.type != type) {
    T* t = dynamic_cast<T*>(c);
    k.is = t != nullptr;
    k.type = type;
    return t;
  }
  if (!k.is) return nullptr;
  if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); })
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace detail

}  // namespace engine
