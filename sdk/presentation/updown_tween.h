#pragma once
// Bobbing up and down in step with physics: from the world position captured on creation up
// by Distance and back, one rise and fall per 2 / Aspeed seconds. Enabling and disabling keep
// the phase.
#include "engine/core/component.h"
#include "engine/core/math.h"

class UpdownTween : public engine::Component {
 public:
  float Distance = 10;
  float Aspeed = 3;
  engine::Vec3 m_InitialPos;
  float m_Step = 0;

  /// Captures the world position.
  void OnCreate() override;
  /// m_Step += fixed step x Aspeed; position := between the start and Distance above it at
  /// the ping-pong of m_Step.
  void OnFixedUpdate() override;
};
