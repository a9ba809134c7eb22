#pragma once
// Constant turning about the object's own axes: RotationVector x Speed Euler degrees per
// second, stepped every frame, every physics step or after every frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace TessalySDKSlim {

class SimpleRotator : public engine::Component {
 public:
  enum class eUpdateType { EveryFrame = 0, EveryPhysicsStep = 1, AfterEveryFrame = 2 };

  eUpdateType UpdateType = eUpdateType::EveryFrame;
  float Speed = 0;
  /// Euler degrees per second at speed 1.
  engine::Vec3 RotationVector;

  /// Turns by RotationVector x Speed x the frame time (the fixed step inside a physics step).
  void Rotate();

  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
};

}  // namespace TessalySDKSlim

/// Turns about the object's own axes by RotationVector x Speed Euler degrees per second, every
/// frame.
class SimpleRotatorV2 : public engine::Component {
 public:
  float Speed = 0;
  engine::Vec3 RotationVector;

  void OnUpdate() override;
};
