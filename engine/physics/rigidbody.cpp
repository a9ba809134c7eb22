/*
 * Keeps the body's settings and passes velocities, forces and sleep requests on to its Bullet
 * body. OnEnable registers the component with the Physics service; OnDisable or the destructor
 * takes it out again. Setters store their field, and those that alter the body's setup also call
 * Changed, which only marks work to be done. Calls that need the live body go through Ready, so
 * pending changes are in place before a velocity is read or a force added; when Ready gives null
 * they do nothing or return a fallback.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// One NaN or infinity would spread through the body's velocity into its pose, so the vector calls
// below drop such input silently.
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The body's inertia tensor in world space.
btMatrix3x3 WorldInertia(const btRigidBody& rb) {
  // Bullet keeps the inertia as three moments along the body's own axes. scaled() multiplies the
  // columns of the rotation R by them, so the product is R * diag(I) * R^T.
  const btMatrix3x3& r = rb.getWorldTransform().getBasis();
  return r.scaled(rb.getLocalInertia()) * r.transpose();
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  world().Service<Physics>().impl().Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

// Repeated changes only set the same flag again. Without a registration there is nothing to mark,
// and the new value simply waits in its field.
void Rigidbody::Changed() {
  if (!physics_ || !state_) return;
  state_->shapeDirty = true;
  physics_->MarkDirty();
}

// Const so that the getters can use it too, although bringing the body up to date modifies it;
// hence the cast.
btRigidBody* Rigidbody::Ready() const {
  return physics_ ? physics_->Ready(const_cast<Rigidbody&>(*this)) : nullptr;
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with zero and negatives.
  if (!(mass > 0) || !std::isfinite(mass)) {
    world().log().Warning("Rigidbody on '" + name() + "': mass must be positive and finite.");
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    world().log().Warning("Rigidbody on '" + name() + "': drag must be zero or more.");
    return;
  }
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    world().log().Warning("Rigidbody on '" + name() + "': angular drag must be zero or more.");
    return;
  }
  angularDrag_ = drag;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  // NaN is refused here, but infinity passes and means no upper bound.
  if (!(radiansPerSecond >= 0)) {
    world().log().Warning("Rigidbody on '" + name() +
                          "': max angular velocity must be zero or more.");
    return;
  }
  maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  if (!(linear >= 0) || !(angular >= 0) || !std::isfinite(linear) || !std::isfinite(angular)) {
    world().log().Warning("Rigidbody on '" + name() + "': sleep thresholds must be zero or more.");
    return;
  }
  sleepLinear_ = linear;
  sleepAngular_ = angular;
  // A body in the world takes the thresholds at once, without the rebuild mark that Changed would
  // set.
  if (state_ && state_->inWorld) state_->rb->setSleepingThresholds(linear, angular);
}

void Rigidbody::SetSleepDelay(float seconds) {
  // Both tests are false for NaN and the second is false for infinity, so no separate finite check
  // is needed.
  if (!(seconds > 0) || !(seconds <= 2.0f)) {
    world().log().Warning("Rigidbody on '" + name() +
                          "': the sleep delay must be above 0 and at most 2 seconds.");
    return;
  }
  sleepDelay_ = seconds;
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detectCollisions_ == detect) return;
  detectCollisions_ = detect;
  Changed();
}

void Rigidbody::SetConstraints(std::uint32_t bits) {
  if (constraints_ == bits) return;
  // Bits outside FreezeAll are dropped before they are stored.
  constraints_ = bits & RigidbodyConstraints::FreezeAll;
  Changed();
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* rb = Ready();
  return rb ? FromBt(rb->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!Finite(velocity)) return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  // The linear factor is 0 along a frozen axis, so a velocity set from code cannot break a
  // position constraint.
  rb->setLinearVelocity(ToBt(velocity) * rb->getLinearFactor());
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  rb->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* rb = Ready();
  return rb ? FromBt(rb->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!Finite(velocity)) return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  rb->setAngularVelocity(ToBt(velocity) * rb->getAngularFactor());
  rb->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  btRigidBody* rb = Ready();
  return rb ? FromBt(rb->getCenterOfMassPosition()) : node().position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Finite(force)) return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass when it integrates, so multiplying first cancels it: 3 m/s² on
      // a 2 kg body becomes 6 N and yields 3 m/s² again.
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Written straight into the velocity, so frozen axes must be masked here; the apply calls
      // above do that inside Bullet.
      rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
  AddForce(node().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!Finite(force) || !Finite(position)) return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  btVector3 f = ToBt(force);
  // Bullet takes the point as an offset from the centre of mass, in world axes. A zero offset
  // gives a pure push without any turning.
  btVector3 arm = ToBt(position) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Goes through an impulse rather than the velocity so that the offset also turns the body;
      // for 2 kg, a change of 3 m/s is an impulse of 6 N·s.
      rb->applyImpulse(f * mass_, arm);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Finite(torque)) return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies torque by the inverse inertia, so applying the inertia first leaves t as
      // the angular acceleration, whatever the body's shape.
      rb->applyTorque(WorldInertia(*rb) * t);
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  AddTorque(node().TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !Finite(position) || !std::isfinite(radius) ||
      !std::isfinite(upwardsModifier))
    return;
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  Vec3 centre = FromBt(rb->getCenterOfMassPosition());
  float distance = Distance(centre, position);
  if (radius > 0 && distance > radius) return;
  // With force 100, radius 10 and distance 4 the falloff is 0.6, so 60 is applied. A radius of
  // zero or less skips both the range test and the falloff.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The upwards modifier lowers the blast's centre for the direction only, so the push
  // tilts upwards; range and falloff still count from the real centre.
  Vec3 away = centre - (position - Vec3::Up() * upwardsModifier);
  // A blast exactly at the centre of mass has no direction to normalize, so it pushes straight up.
  Vec3 dir = away.SqrLength() > 1e-12f ? away.Normalized() : Vec3::Up();
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  btRigidBody* rb = Ready();
  if (!rb || kinematic_) return;
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  // Forces already added for the next step would otherwise still act once the body wakes.
  rb->clearForces();
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rb = Ready()) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = Ready();
  return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
