/*
 * Keeps the settings of joints between bodies and has the physics implementation drop the Bullet
 * constraint when one of them changes. Joints register while enabled, and the setters check their
 * input, store it and end in Changed. The constraint lives in the joint's state and may be absent,
 * so the queries handle a null one.
 */
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_impl.h"

namespace engine {

namespace {
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  if (physics_) physics_->Unregister(*this);
}

void Joint::OnEnable() {
  world().Service<Physics>().impl().Register(*this);
}

void Joint::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

// Pass true when the body, anchor or an axis changed, since the known frames no longer fit; limits
// and flags leave them valid. Clearing `warned` lets the new settings be warned about afresh.
void Joint::Changed(bool framesToo) {
  if (!physics_ || !state_) return;
  if (framesToo) state_->framesKnown = false;
  state_->warned = false;
  physics_->DropJoint(*this);
  physics_->MarkDirty();
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = Ref<Rigidbody>(body);
  // Kept apart from the reference, so that an empty reference can be told from a joint that never
  // asked for a body.
  wantsConnected_ = body != nullptr;
  Changed(true);
}

void Joint::SetAnchor(Vec3 anchor) {
  if (!Finite(anchor)) {
    world().log().Error("Joint on '" + name() + "': anchor must be finite.");
    return;
  }
  anchor_ = anchor;
  Changed(true);
}

void Joint::SetAxis(Vec3 axis) {
  // The bound is on the squared length, so axes shorter than about 1e-6 count as zero. The axis is
  // stored without normalising it.
  if (!Finite(axis) || axis.SqrLength() < 1e-12f) {
    world().log().Error("Joint on '" + name() + "': axis must be a finite, non-zero vector.");
    return;
  }
  axis_ = axis;
  Changed(true);
}

void Joint::SetEnableCollision(bool enable) {
  if (enableCollision_ == enable) return;
  enableCollision_ = enable;
  Changed();
}

bool Joint::isConnected() const {
  return state_ && state_->constraint;
}

btTypedConstraint* Joint::constraint() const {
  return state_ ? state_->constraint.get() : nullptr;
}

ConeTwistJoint::ConeTwistJoint() = default;

void ConeTwistJoint::SetSwingAxis(Vec3 axis) {
  if (!Finite(axis) || axis.SqrLength() < 1e-12f) {
    world().log().Error("ConeTwistJoint on '" + name() +
                        "': swing axis must be a finite, non-zero vector.");
    return;
  }
  swingAxis_ = axis;
  Changed(true);
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
  if (!std::isfinite(swing1Degrees) || !std::isfinite(swing2Degrees) ||
      !std::isfinite(twistDegrees)) {
    world().log().Error("ConeTwistJoint on '" + name() + "': limits must be finite.");
    return;
  }
  // Limits are magnitudes in degrees: -30 becomes 30 and 270 becomes 180.
  swing1_ = std::clamp(std::fabs(swing1Degrees), 0.0f, 180.0f);
  swing2_ = std::clamp(std::fabs(swing2Degrees), 0.0f, 180.0f);
  twist_ = std::clamp(std::fabs(twistDegrees), 0.0f, 180.0f);
  Changed();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees)) {
    world().log().Error("HingeJoint on '" + name() + "': limits must be finite.");
    return;
  }
  // Swapped before clamping: (90, -200) becomes -180 to 90. Setting limits also switches them on.
  if (minDegrees > maxDegrees) std::swap(minDegrees, maxDegrees);
  min_ = std::clamp(minDegrees, -180.0f, 180.0f);
  max_ = std::clamp(maxDegrees, -180.0f, 180.0f);
  useLimits_ = true;
  Changed();
}

// The stored range survives switching limits off and on again.
void HingeJoint::SetUseLimits(bool use) {
  if (useLimits_ == use) return;
  useLimits_ = use;
  Changed();
}

float HingeJoint::angle() const {
  // The cast needs a hinge joint's constraint to be a btHingeConstraint. Bullet's radians become
  // degrees; 0 is also the answer without a constraint, which isConnected() tells apart.
  auto* hinge = static_cast<btHingeConstraint*>(constraint());
  return hinge ? hinge->getHingeAngle() * kRad2Deg : 0.0f;
}

}  // namespace engine
