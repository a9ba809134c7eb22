#pragma once
// Lights: a directional light shines along its node's forward axis; a point light from its
// node's position, fading to nothing at `range`. The ambient colour of the scene lives in the
// RenderSystem's settings.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Point };

  Type type = Type::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  /// Point lights only: the distance at which the light reaches zero.
  float range = 10.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
