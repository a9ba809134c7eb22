/*
 * Holds the shape settings of colliders and tells the physics implementation when they change.
 * Enabling registers a collider, disabling or destroying it unregisters it. Each setter stores its
 * value and ends in ShapeChanged, and shapeInfo() hands the geometry out as plain data, without
 * centre or trigger flag.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_impl.h"

namespace engine {

namespace {
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Collider::Collider() = default;

// Covers a collider destroyed while still registered, so physics keeps no pointer to it.
Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnEnable() {
  world().Service<Physics>().impl().Register(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

// A rejected centre leaves the previous one in force.
void Collider::SetCenter(Vec3 center) {
  if (!Finite(center)) {
    world().log().Error("Collider on '" + name() + "': centre must be finite.");
    return;
  }
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  return physics_ ? physics_->FindBody(*this) : nullptr;
}

// Marks this collider's own state and then the physics as a whole. Unregistered, it does nothing,
// but the setter has already stored the value.
void Collider::ShapeChanged() {
  if (!physics_ || !state_) return;
  state_->dirty = true;
  physics_->MarkDirty();
}

void BoxCollider::SetSize(Vec3 size) {
  if (!Finite(size)) {
    world().log().Error("BoxCollider on '" + name() + "': size must be finite.");
    return;
  }
  // Signs are dropped per edge: (-2, 1, -3) becomes (2, 1, 3).
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

Collider::ShapeInfo BoxCollider::shapeInfo() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Box;
  s.size = size_;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    world().log().Error("SphereCollider on '" + name() + "': radius must be finite.");
    return;
  }
  radius_ = std::fabs(radius);
  ShapeChanged();
}

Collider::ShapeInfo SphereCollider::shapeInfo() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Sphere;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    world().log().Error("CapsuleCollider on '" + name() + "': radius must be finite.");
    return;
  }
  radius_ = std::fabs(radius);
  ShapeChanged();
}

// The height is not checked against the radius, so one below twice the radius is stored as given.
void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height)) {
    world().log().Error("CapsuleCollider on '" + name() + "': height must be finite.");
    return;
  }
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}

Collider::ShapeInfo CapsuleCollider::shapeInfo() const {
  ShapeInfo s;
  s.kind = ShapeInfo::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  // Relies on CapsuleDirection having the same numbers as ShapeInfo::axis (X 0, Y 1, Z 2);
  // renumbering either would turn capsules.
  s.axis = static_cast<int>(direction_);
  return s;
}

}  // namespace engine
