#pragma once
// Materials: how a mesh's surface looks. The final colour is vertex colour x `color` x the
// texture (when set), lit by the scene's lights unless `unlit`, plus `emission`. Materials are
// shared between renderers; MeshRenderer::UniqueMaterial() gives a renderer its own copy.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color c, bool isUnlit = false) : color(c), unlit(isUnlit) {}

  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  /// Texture coordinates are scaled, then offset, before sampling.
  Vec2 mainTextureScale = Vec2::One();
  Vec2 mainTextureOffset;
  /// Ignores the lights: the surface shows its colour as is.
  bool unlit = false;
  /// Added after lighting (glow that lights cannot darken).
  Color emission = Color::Black();
  /// Blended by alpha and drawn after the opaque surfaces, far to near. A colour whose alpha is
  /// below 1 blends as well, so fading a material's alpha works without switching this on.
  bool transparent = false;
  /// Both faces drawn (no back-face culling).
  bool doubleSided = false;

  /// Whether the surface is drawn blended.
  bool IsBlended() const { return transparent || color.a < 1.0f; }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
