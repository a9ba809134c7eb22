/*
 * Keeps the node hierarchy linked and derives world poses and effective activity from it. Only
 * local poses and each object's own active flag are stored as truth; world matrices, world
 * rotations and activity are worked out up the parent chain and cached against the world's
 * transformVersion_ or hierarchyVersion_. Any change to a pose, parent link or flag must therefore
 * advance the matching counter, or readers get stale values. The world-space setters convert into
 * the parent's space and finish in the local setters, which advance the transform counter through
 * Touch.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// ---- Node ----

Node* Node::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

// Leaves the node as a root with its local pose untouched; the remaining siblings keep their
// order.
void Node::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++owner_->world_->hierarchyVersion_;
  ++owner_->world_->parentVersion_;
  ++owner_->world_->transformVersion_;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == parent_) return;
  // IsChildOf also matches the node itself. A cycle would make every walk up the parents endless,
  // so this is refused before anything changes.
  if (parent && parent->IsChildOf(*this)) {
    owner_->world().log().Error("Cannot make '" + owner_->name +
                                "' a child of its own descendant '" + parent->sceneObject().name +
                                "'.");
    return;
  }
  // Activity and world pose depend on the old parent chain, so they are read before the link is
  // cut.
  bool wasActive = owner_->activeInHierarchy();
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    // A former root returns early from DetachFromParent without moving the counters, so they must
    // move here, before the pose and activity reads below.
    ++owner_->world_->hierarchyVersion_;
    ++owner_->world_->parentVersion_;
    ++owner_->world_->transformVersion_;
  }
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // World scale 2 under a parent scale of 4 needs a local 0.5. Under a parent scale of 0 no
    // local value can restore it, so the world value is kept as the local one.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  // Without keepWorld no setter has run, yet the node's place in the world may differ, so its
  // stamp moves here.
  Touch();
  // Moved under an object destroyed earlier in the frame: it goes with its new parent.
  if (parent && !parent->sceneObject().IsAlive()) {
    owner_->world().Destroy(*owner_);
    return;
  }
  bool nowActive = owner_->activeInHierarchy();
  // Moving between two parents that are both active, or both inactive, leaves the effective state
  // alone and needs no activation pass.
  if (wasActive != nowActive) owner_->world().ApplyActivation(*owner_, nowActive);
}

int Node::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = owner_->world().Roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The range is taken after removal, so the index counts the other siblings only: in A, B, C,
  // moving A to 1 gives B, A, C, and moving it to 9 clamps to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Node::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to turn an oversized index into the last place.
  SetSiblingIndex(1 << 30);
}
void Node::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

Node* Node::Find(std::string_view name) const {
  auto slash = name.find('/');
  // Without a slash, substr runs to the end and head is the whole name. For "a/b/c", head is "a"
  // and the recursion looks for "b/c".
  std::string_view head = name.substr(0, slash);
  for (Node* c : children_) {
    if (c->owner_->name == head) {
      if (slash == std::string_view::npos) return c;
      if (Node* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

// Invalidates the cached poses of every node in the world, not just this subtree, which keeps a
// write cheap and leaves the work to the next read.
void Node::Touch() {
  ++stamp_;
  ++owner_->world_->transformVersion_;
}

void Node::NoteLayoutMove() {
  owner_->world_->NoteLayoutChange(*this);
}

void Node::TouchWorld(World& world) {
  ++world.transformVersion_;
}

// The recursion fills the cache of each ancestor on the way, so siblings read afterwards reuse the
// parent's matrix. The parent's matrix stands on the left because the local transform applies
// first.
Mat4 Node::localToWorld() const {
  const std::uint64_t version = owner_->world_->transformVersion_;
  if (matrixVersion_ == version) return worldMatrix_;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
  matrixVersion_ = version;
  return worldMatrix_;
}

Vec3 Node::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Has its own version, so asking for a rotation does not force the matrix to be built, or the
// reverse.
Quat Node::rotation() const {
  const std::uint64_t version = owner_->world_->transformVersion_;
  if (rotationVersion_ == version) return worldRotation_;
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  rotationVersion_ = version;
  return worldRotation_;
}

Vec3 Node::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Node::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetRotation(Quat r) {
  // World rotation is parent * local, so local is the parent's inverse times r, in that order.
  // Normalising stops rounding errors from piling up over repeated calls.
  SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * r).Normalized() : r);
}

Vec3 Node::TransformPoint(Vec3 p) const {
  return localToWorld().MultiplyPoint(p);
}
Vec3 Node::InverseTransformPoint(Vec3 p) const {
  // Only the forward matrix is cached; the inverse is computed again on each call.
  return localToWorld().Inverse().MultiplyPoint(p);
}

void Node::Translate(Vec3 delta, bool selfSpace) {
  SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Node::Rotate(Vec3 euler, bool selfSpace) {
  Quat q = Quat::Euler(euler);
  if (selfSpace) {
    // Multiplying on the right turns about the node's own axes; the world branch multiplies on the
    // left to turn about the world's.
    SetLocalRotation((localRotation_ * q).Normalized());
  } else {
    SetRotation((q * rotation()).Normalized());
  }
}

void Node::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // The limit is squared: closer than 1e-6 there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

// ---- SceneObject ----

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), node_(*this) {}

SceneObject::~SceneObject() = default;

// Walks from the object upwards and stops at the first flag that is off.
bool SceneObject::activeInHierarchy() const {
  if (activeVersion_ == world_->hierarchyVersion_) return activeCached_;
  bool active = true;
  for (const Node* n = &node_; n; n = n->parent())
    if (!n->sceneObject().activeSelf_) {
      active = false;
      break;
    }
  activeCached_ = active;
  activeVersion_ = world_->hierarchyVersion_;
  return active;
}

void SceneObject::SetActive(bool active) {
  world_->SetObjectActive(*this, active);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move empties c. It refers to the component itself, so it stays valid if
  // components_ reallocates.
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Comes last, so that the component already has its owner and can be found in components_ when
  // the world handles it.
  world_->OnComponentAttached(ref);
}

}  // namespace engine
