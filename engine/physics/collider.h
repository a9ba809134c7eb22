#pragma once
// Colliders: the shapes of scene objects for contacts and ray casts. A collider moves with the
// nearest enabled Rigidbody on its object or above it; without one it is static. A trigger
// collider reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsImpl;
struct ColliderState;
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  /// A trigger reports overlaps and lets everything pass through.
  void SetTrigger(bool trigger);
  /// Centre of the shape in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);
  /// The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  /// The geometry of a collider, in the object's local units (before its scale).
  struct ShapeInfo {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size = Vec3::One();
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;  // capsule: 0 X, 1 Y, 2 Z
  };
  virtual ShapeInfo shapeInfo() const = 0;

 protected:
  /// A derived collider calls this after its geometry changed.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsImpl;
  bool trigger_ = false;
  Vec3 center_;
  std::uint64_t id_ = 0;  // stable order of contact callbacks; assigned when first enabled
  physics_detail::PhysicsImpl* physics_ = nullptr;  // set while registered
  std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Collider {
 public:
  /// Full edge lengths in local units.
  Vec3 size() const { return size_; }
  /// Negative edges are taken by their magnitude.
  void SetSize(Vec3 size);
  ShapeInfo shapeInfo() const override;

 private:
  Vec3 size_ = Vec3::One();
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeInfo shapeInfo() const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// Total height including both end caps; below twice the radius it is a sphere.
  float height() const { return height_; }
  void SetHeight(float height);
  /// The local axis the capsule's height runs along.
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);
  ShapeInfo shapeInfo() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
