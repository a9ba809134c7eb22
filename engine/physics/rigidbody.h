#pragma once
// Rigidbody: puts its object under the control of the physics world. The colliders on the
// object and below it (up to the next Rigidbody) form its shape; its mass spreads over them by
// volume. A kinematic body follows its node and pushes dynamic bodies without being pushed.
// A dynamic body's node is written from the simulation after every physics step; moving the
// node from game code teleports the body (its velocity is kept).
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;

namespace engine {

namespace physics_detail {
class PhysicsImpl;
struct BodyState;
}  // namespace physics_detail

/// How AddForce and AddTorque interpret their vector.
enum class ForceMode {
  Force,          // newtons over the next physics step (scaled by mass)
  Acceleration,   // metres per second squared over the next step (ignores mass)
  Impulse,        // newton-seconds applied at once (scaled by mass)
  VelocityChange  // metres per second added at once (ignores mass)
};

/// Bits of Rigidbody::constraints: axes along or about which the body cannot move.
struct RigidbodyConstraints {
  static constexpr std::uint32_t None = 0;
  static constexpr std::uint32_t FreezePositionX = 1u << 1;
  static constexpr std::uint32_t FreezePositionY = 1u << 2;
  static constexpr std::uint32_t FreezePositionZ = 1u << 3;
  static constexpr std::uint32_t FreezeRotationX = 1u << 4;
  static constexpr std::uint32_t FreezeRotationY = 1u << 5;
  static constexpr std::uint32_t FreezeRotationZ = 1u << 6;
  static constexpr std::uint32_t FreezePosition =
      FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr std::uint32_t FreezeRotation =
      FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// Mass in kilograms; a value that is not positive and finite is refused with a warning.
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  /// Kinematic: moved by its node only, ignores forces. Switching to dynamic starts at rest.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// Linear damping per second: each step the velocity is divided by (1 + drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular damping per second, like drag.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Upper bound of the angular speed in radians per second (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  /// Speeds (m/s, rad/s) below which a body that stays that slow for its sleep delay,
  /// together with everything it touches or is joined to, falls asleep.
  float sleepLinearThreshold() const { return sleepLinear_; }
  float sleepAngularThreshold() const { return sleepAngular_; }
  void SetSleepThresholds(float linear, float angular);
  /// Seconds below the sleep thresholds before the body is ready to sleep (default and most 2;
  /// a group sleeps once every body in it is ready); a value outside (0, 2] is refused with a
  /// warning.
  float sleepDelay() const { return sleepDelay_; }
  void SetSleepDelay(float seconds);
  /// Whether the body takes part in the simulation's collisions (default true). A body that
  /// does not is left out of the physics world altogether: nothing touches it, its solid
  /// colliders give no contacts or trigger overlaps, queries do not see it, and its joints act
  /// only once it is back (their rest pose is still taken when they are first set up).
  /// Kinematic bodies that nothing can reach (an animated character before it falls) cost
  /// nothing this way.
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  std::uint32_t constraints() const { return constraints_; }
  /// RigidbodyConstraints bits.
  void SetConstraints(std::uint32_t bits);

  /// Linear velocity in world space; for a kinematic body, that of its node over the last
  /// step; zero while the body is not simulated.
  Vec3 velocity() const;
  /// Sets the linear velocity and wakes the body; ignored by a kinematic or inactive body.
  void SetVelocity(Vec3 velocity);
  /// Angular velocity in world space, radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  /// Centre of mass in world space (the node's position while not simulated).
  Vec3 worldCenterOfMass() const;

  /// Adds a force at the centre of mass, in world space. Ignored while kinematic or inactive.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// AddForce with the force given in the object's local space.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point, which also turns the body.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  /// Adds a torque in world space.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// AddTorque with the torque given in the object's local space.
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A blast at `position`: pushes along the line from (position - upwardsModifier * up) to
  /// the centre of mass, with `force` falling off linearly to 0 at `radius` from `position`;
  /// nothing beyond the radius; a radius of 0 gives full force at any distance.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Puts the body to sleep at rest until something touches or wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsImpl;
  void Changed();
  /// The live Bullet body with structure and pose brought up to date, or nullptr.
  btRigidBody* Ready() const;

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  float sleepLinear_ = 0.15f;
  float sleepAngular_ = 0.2f;
  float sleepDelay_ = 2.0f;
  bool detectCollisions_ = true;
  std::uint32_t constraints_ = RigidbodyConstraints::None;
  physics_detail::PhysicsImpl* physics_ = nullptr;  // set while registered
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
