#pragma once
// Scene objects and their nodes (the transform hierarchy). The world owns every object; a
// parent's children are kept in order (sibling index).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Node {
 public:
  explicit Node(SceneObject& owner) : owner_(&owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  /// The object this node places; a node lives and dies with it.
  SceneObject& sceneObject() const { return *owner_; }
  /// The parent node, or nullptr at the scene root.
  Node* parent() const { return parent_; }
  /// Direct children in sibling order.
  const std::vector<Node*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child `i` in sibling order; nullptr when `i` is negative or not below childCount().
  Node* GetChild(int i) const;
  /// Root of this node's hierarchy.
  Node& root();

  /// Re-parents the node (nullptr: to the scene root), appended as the last child. With
  /// `keepWorld` the world position, rotation and (approximately) scale stay the same.
  void SetParent(Node* parent, bool keepWorld = true);
  /// Index among the parent's children (for a root node: among the world's roots).
  int GetSiblingIndex() const;
  /// Moves the node to `index` among its siblings, clamped to their range; a root node stays.
  void SetSiblingIndex(int index);
  /// Moves the node behind its last sibling.
  void SetAsLastSibling();
  /// Moves the node before its first sibling.
  void SetAsFirstSibling();
  /// The first direct child with this name, or nullptr; "a/b" walks down one name per level
  /// (trying every child named "a"). Matches are exact and include inactive children.
  Node* Find(std::string_view name) const;
  /// True when `ancestor` is this node, its parent, or further up.
  bool IsChildOf(const Node& ancestor) const;

  /// The pose relative to the parent (to the world for a root node).
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
    if (layoutWatched_) NoteLayoutMove();
  }
  void SetLocalRotation(Quat r) {
    localRotation_ = r;
    Touch();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  /// The pose in world space, composed up the parent chain.
  Vec3 position() const;
  Quat rotation() const;
  /// The product of the scales up the chain (exact only without rotated, unevenly scaled
  /// parents).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  /// Sets the world position by changing the local one.
  void SetPosition(Vec3 p);
  /// Sets the world rotation by changing the local one.
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  /// The node's axes in world space (+z forward, +x right, +y up).
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  /// A point from this node's space to world space (position, rotation and scale).
  Vec3 TransformPoint(Vec3 p) const;
  /// A world point into this node's space.
  Vec3 InverseTransformPoint(Vec3 p) const;
  /// A direction from this node's space to world space (rotation only).
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  /// A world direction into this node's space (rotation only).
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
  /// The matrix of TransformPoint.
  Mat4 localToWorld() const;

  /// Moves by `delta`, along the node's own axes or the world's.
  void Translate(Vec3 delta, bool selfSpace = true);
  /// Rotates by Euler angles (degrees) about the node's own axes, or the world's.
  void Rotate(Vec3 euler, bool selfSpace = true);
  /// Turns +z towards the target; a target at the node's own position changes nothing.
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  /// Grows on every change of this node's local pose (for systems that mirror nodes).
  std::uint64_t changeStamp() const { return stamp_; }

  /// Like SetLocalPosition, but the world's cached poses are left as they were: the caller
  /// must call TouchWorld before anything reads a world pose. For a system that writes many
  /// nodes in one pass (the tweens), so the world's transform version moves once per pass.
  void SetLocalPositionDeferred(Vec3 p) {
    localPosition_ = p, ++stamp_;
    if (layoutWatched_) NoteLayoutMove();
  }
  /// SetLocalRotation with the same deferral.
  void SetLocalRotationDeferred(Quat r) { localRotation_ = r, ++stamp_; }
  /// SetLocalScale with the same deferral.
  void SetLocalScaleDeferred(Vec3 s) { localScale_ = s, ++stamp_; }
  /// Makes every cached world pose of `world` stale (after deferred writes).
  static void TouchWorld(World& world);
  /// Where a local position write lands (its stamp and position, next to each other), for a
  /// system that prefetches many nodes before writing them.
  const void* localPositionSlot() const { return &stamp_; }
  static constexpr std::size_t kLocalPositionSlotSize = sizeof(std::uint64_t) + sizeof(Vec3);

  /// From now on, a change of this node's local position moves the world's layout version
  /// (World::layoutVersion): the node is placed by a UI layout, which must see such moves.
  void WatchForLayout() { layoutWatched_ = true; }

 private:
  friend class SceneObject;
  friend class World;
  void Touch();  // the local pose changed
  void NoteLayoutMove();
  void DetachFromParent();

  SceneObject* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  // Beside the position, so that a position write mostly dirties one cache line.
  std::uint64_t stamp_ = 0;
  Vec3 localPosition_;
  bool layoutWatched_ = false;  // beside the position its writes test it with
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  // World pose computed on demand and kept while no node of the world has moved (the world's
  // transform version): ragdolls, layouts and the renderer ask for the same chains many times.
  mutable Mat4 worldMatrix_;
  mutable Quat worldRotation_;
  mutable std::uint64_t matrixVersion_ = 0;
  mutable std::uint64_t rotationVersion_ = 0;
};

class SceneObject : public Object {
 public:
  /// Objects are made by the world (World::CreateObject), which owns them.
  SceneObject(World& world, std::string objectName);
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  /// The object's place in the hierarchy.
  Node& node() { return node_; }
  const Node& node() const { return node_; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Its own flag and that of every parent are on.
  bool activeInHierarchy() const;
  /// Activation runs the creation and enabled hooks of components that now become active;
  /// deactivation runs the disabled hooks and stops the routines of the objects below.
  void SetActive(bool active);

  /// Adds a component; on a live, active object outside a template or scene build its
  /// creation and enabled hooks run before this returns.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->hooks_ = detail::HookMask<T>();
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  /// The first live component of type T (or derived) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  /// Every live component of type T on this object, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  /// Every match of GetComponentInChildren, in the same depth-first order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
  }
  /// Calls `f(T&)` for every match of GetComponentsInChildren, in the same order, without
  /// making the list; `f` must not add or remove objects or components.
  template <class T, class F>
  void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
    VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
      for (auto& c : o.components_)
        if (c->IsAlive())
          if (auto* t = detail::CastComponent<T>(c.get())) f(*t);
      return true;
    });
  }
  /// This object, then its parents upwards.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = &node_; n; n = n->parent()) {
      const SceneObject& o = n->sceneObject();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      if (auto* t = o.GetComponent<T>()) return t;
    }
    return nullptr;
  }

  /// Every component, destroyed ones included until the end of the frame.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The engine's text of the object: its name and kind.
  std::string ToString() const { return name + " (SceneObject)"; }
  /// Name of the scene the object belongs to ("DontDestroyOnLoad" once kept).
  const std::string& sceneName() const { return scene_; }
  /// The object survives scene loads.
  bool keptAcrossScenes() const { return kept_; }
  /// Unique within the world, in creation order.
  std::uint64_t id() const { return id_; }

 private:
  friend class World;
  friend class Component;
  friend class Node;
  void Attach(std::unique_ptr<Component> c);
  template <class F>
  bool VisitDepthFirst(bool includeInactive, F&& f) const {
    if (!IsAlive()) return true;
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!f(*this)) return false;
    for (Node* c : node_.children())
      if (!c->sceneObject().VisitDepthFirst(includeInactive, f)) return false;
    return true;
  }

  World* world_;
  Node node_;
  bool activeSelf_ = true;
  mutable bool activeCached_ = false;
  mutable std::uint64_t activeVersion_ = 0;  // the world's hierarchy version activeCached_ is of
  bool kept_ = false;
  bool inBatch_ = false;  // built inside a template or scene build whose hooks are pending
  bool torn_ = false;     // destruction hooks have run; freed at the end of the frame
  std::string scene_;
  std::uint64_t id_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
