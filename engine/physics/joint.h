#pragma once
// Joints tie the Rigidbody on their object to another body (or to a fixed point in the world):
// a cone-twist joint for shoulders, hips and necks, a hinge for elbows and knees. The joint's
// rest pose is the pose of the two bodies when it first takes effect.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsImpl;
struct JointState;
}  // namespace physics_detail

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  /// The other body; nullptr ties the joint to the world.
  Rigidbody* connectedBody() const { return connected_.get(); }
  /// Setting a body that is later destroyed leaves the joint without effect.
  void SetConnectedBody(Rigidbody* body);
  /// The pivot in this object's local space.
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(Vec3 anchor);
  /// The main axis in this object's local space (twist axis, or hinge axis).
  Vec3 axis() const { return axis_; }
  void SetAxis(Vec3 axis);
  /// Whether the two joined bodies still collide with each other (default no).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  /// True while the joint acts on its bodies.
  bool isConnected() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// A derived joint calls this after a limit changed.
  void Changed(bool framesToo = false);
  /// The Bullet constraint while connected, else nullptr.
  btTypedConstraint* constraint() const;

 private:
  friend class physics_detail::PhysicsImpl;
  Ref<Rigidbody> connected_;
  bool wantsConnected_ = false;
  Vec3 anchor_;
  Vec3 axis_ = Vec3::Right();
  bool enableCollision_ = false;
  physics_detail::PhysicsImpl* physics_ = nullptr;  // set while registered
  std::unique_ptr<physics_detail::JointState> state_;
};

/// A ball joint whose swing away from the twist axis and whose twist about it are limited,
/// like a character's shoulder or hip.
class ConeTwistJoint : public Joint {
 public:
  ConeTwistJoint();
  /// Swing 1 turns about this local axis (made perpendicular to the twist axis).
  Vec3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(Vec3 axis);
  /// Limits in degrees, each either way: swing about swingAxis, swing about the third axis
  /// (at most 85), twist about the main axis.
  float swing1Limit() const { return swing1_; }
  float swing2Limit() const { return swing2_; }
  float twistLimit() const { return twist_; }
  void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

 private:
  Vec3 swingAxis_ = Vec3::Up();
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
  float twist_ = 20.0f;
};

/// A joint that turns about one axis only, optionally between two angles.
class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  float minLimit() const { return min_; }
  float maxLimit() const { return max_; }
  /// Limits the angle from the rest pose to [minDegrees, maxDegrees].
  void SetLimits(float minDegrees, float maxDegrees);
  void SetUseLimits(bool use);
  /// Current angle from the rest pose in degrees (0 while not connected); positive when this
  /// body has turned about the axis like Quat::AngleAxis(+angle, axis) relative to the other.
  float angle() const;

 private:
  bool useLimits_ = false;
  float min_ = 0.0f;
  float max_ = 0.0f;
};

}  // namespace engine
