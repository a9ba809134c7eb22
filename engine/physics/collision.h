#pragma once
// What a contact callback receives: the other collider of a touching pair, its body, the
// contact points and how hard the two met.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  Vec3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vec3 normal;
  /// Distance between the surfaces; negative while they overlap.
  float separation = 0;
};

/// A collision seen from one side. Pointers are valid during the callback only.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's body; nullptr when it is a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The collider of the receiving side that was touched.
  Collider* thisCollider = nullptr;
  /// Velocity of the other side relative to this one, just before they met.
  Vec3 relativeVelocity;
  /// Total impulse the solver applied to this side to resolve the contact.
  Vec3 impulse;
  std::vector<ContactPoint> contacts;

  /// The other collider's object.
  SceneObject& sceneObject() const;
};

}  // namespace engine
