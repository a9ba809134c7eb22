#pragma once
// Endless scrolling of a mesh's texture: the object gets its own copy of the mesh (so others
// sharing it stay still), its texture coordinates are scaled once and then moved every frame.
// The coordinates grow without wrapping; the texture's repeat mode makes the panning endless.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace TessalySDKSlim {

class UVPanner : public engine::Component {
 public:
  float AnimationSpeed = 0;
  engine::Vec2 UVPanDirection;
  engine::Vec2 UVScale{1, 1};
  /// The renderer holding the mesh; the object's own renderer when left empty.
  engine::Ref<engine::MeshRenderer> MeshHolder;
  /// The private copy of the mesh and its texture coordinates.
  std::shared_ptr<engine::Mesh> m_Mesh;
  std::vector<engine::Vec2> m_UVs;

  /// Replaces the holder's mesh by a private copy with its coordinates scaled by UVScale.
  void OnStart() override;
  /// Adds UVPanDirection x AnimationSpeed x frame time to every coordinate.
  void OnUpdate() override;
};

}  // namespace TessalySDKSlim
