#pragma once
// The physics world of one World: rigid bodies, colliders, joints, ray casts, overlap queries
// and the contact callbacks. Obtained with world.Service<Physics>(); stepped once per fixed
// step with the fixed time step: nodes of moved or kinematic bodies are read, the simulation
// advances, dynamic bodies' nodes are written, then the contact callbacks run.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace physics_detail {
class PhysicsImpl;
}

/// Layer mask that lets every layer through.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vec3 point;
  /// Surface normal at the hit, facing the ray's origin.
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
  /// The collider's body; none for a static collider.
  Ref<Rigidbody> rigidbody;
};

class Physics : public WorldSystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Gravity acceleration, (0, -9.81, 0) by default.
  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);
  /// Constraint solver iterations per step (default 10); more is stiffer and slower.
  int solverIterations() const;
  void SetSolverIterations(int iterations);

  /// The nearest non-trigger collider on a layer in `layerMask` along the ray, within
  /// `maxDistance`; fills `hit` and returns true when there is one. A ray starting inside a
  /// collider does not hit that collider. A zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
               RaycastHit& hit, bool hitTriggers = false);
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance);
  /// Every collider the ray passes into, nearest first (one hit per collider).
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                     float maxDistance = kInfiniteDistance,
                                     std::uint32_t layerMask = kAllLayers,
                                     bool hitTriggers = false);
  /// Colliders touching or inside the sphere, in a stable order.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true);

  /// Stops (or restores) contacts between objects of the two layers (0..31).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  /// Whether ragdolls that go limp fall under physics (default true). A run that draws
  /// nothing turns it off: a fallen body is then only a picture, so it keeps the pose it had
  /// when it went limp (its bones stay kinematic and out of the world), like sound that is
  /// not mixed when nobody hears it.
  bool ragdollsFall() const { return ragdollsFall_; }
  void SetRagdollsFall(bool on) { ragdollsFall_ = on; }

  /// Whether each fixed step advances the simulation (default true). A run in which nothing
  /// reads the physics between queries (no renderer, no contact the game acts on) turns it
  /// off: the fixed step then neither moves bodies to their nodes nor simulates nor reports
  /// contacts, while rays, overlaps and forces still bring the world in line first.
  bool stepping() const { return stepping_; }
  void SetStepping(bool on) { stepping_ = on; }

  /// Brings the simulation in line with components and nodes at once; queries do it too.
  void SyncTransforms();
  /// Bodies being simulated (enabled Rigidbodies on active objects).
  std::size_t bodyCount() const;

  void OnFixedStep(World& world, float dt) override;
  void OnObjectDestroyed(SceneObject& object) override;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class Joint;
  physics_detail::PhysicsImpl& impl() { return *impl_; }
  std::unique_ptr<physics_detail::PhysicsImpl> impl_;
  bool ragdollsFall_ = true;
  bool stepping_ = true;
};

}  // namespace engine
