/*
 * Forwards the public physics calls to one PhysicsImpl, which owns the Bullet world and tracks the
 * registered components. Ray casts and overlap tests sync moved nodes and changed components
 * first, so they see edits made since the last step. The World drives simulation and clean-up
 * through the two hooks at the end.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_impl.h"

namespace engine {

SceneObject& Collision::sceneObject() const {
  return collider->sceneObject();
}

Physics::Physics(World& world) : impl_(std::make_unique<physics_detail::PhysicsImpl>(world)) {}
// Defaulted here because unique_ptr needs the complete PhysicsImpl to delete it, and the header
// only declares that class.
Physics::~Physics() = default;

Vec3 Physics::gravity() const {
  return impl_->gravity();
}
void Physics::SetGravity(Vec3 gravity) {
  impl_->SetGravity(gravity);
}

int Physics::solverIterations() const {
  return impl_->dynamics().getSolverInfo().m_numIterations;
}

void Physics::SetSolverIterations(int iterations) {
  // A rejected count leaves the previous one in force.
  if (iterations < 1) {
    impl_->world().log().Error("Physics solver iterations must be at least 1.");
    return;
  }
  impl_->dynamics().getSolverInfo().m_numIterations = iterations;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  // Passing false for `all` keeps just the nearest hit; on a miss the caller's `hit` stays
  // unwritten.
  if (!impl_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, false, hits))
    return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  return Raycast(origin, direction, maxDistance, kAllLayers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  impl_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, true, hits);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              bool includeTriggers) {
  return impl_->OverlapSphere(center, radius, layerMask, includeTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  impl_->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Out-of-range layers are clamped here, so 40 reads as 31, whereas IgnoreLayerCollision rejects
  // them with an error.
  return !impl_->LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
  impl_->Sync();
}
std::size_t Physics::bodyCount() const {
  return impl_->bodyCount();
}

void Physics::OnFixedStep(World&, float dt) {
  // While stepping is off, moved nodes stay pending until a query or SyncTransforms picks them up.
  if (stepping_) impl_->Step(dt);
}
void Physics::OnObjectDestroyed(SceneObject& object) {
  impl_->ForgetObject(object);
}

}  // namespace engine
