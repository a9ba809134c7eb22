#pragma once
// MeshRenderer: draws a mesh with a material at its node's world pose, on the cameras whose
// culling mask holds the object's layer. A disabled renderer (or one on an inactive object)
// draws nothing.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  /// Shared with other renderers unless replaced by a private copy (mesh->Clone()).
  std::shared_ptr<Mesh> mesh;
  /// Shared; nullptr draws with a plain white lit material.
  std::shared_ptr<Material> material;

  /// This renderer's own material: on first call the shared one is copied (a white material
  /// when none was set), so edits touch this renderer only. Later calls return the same copy.
  Material& UniqueMaterial();

  /// The mesh's box in world space (the axis-aligned box around its moved corners); with no
  /// mesh, a box of size zero at the node's world position.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::weak_ptr<Material> owned_;  // the copy UniqueMaterial made, to know it is ours
  // The render system's record of this renderer in its list (RenderSystem::Add).
  bool listed_ = false;
  std::uint64_t listing_ = 0;
};

}  // namespace engine
