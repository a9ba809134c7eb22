/*
 * Enlists mesh renderers and lights with the world's RenderSystem while they are enabled, and
 * gives a renderer a private material on request.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"

namespace engine {

Material& MeshRenderer::UniqueMaterial() {
  // The weak pointer matches only while the material is the copy made here, so assigning another
  // material makes the next call clone again.
  if (!material || owned_.lock() != material) {
    material = material ? material->Clone() : std::make_shared<Material>();
    owned_ = material;
  }
  return *material;
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Bounds(node().position(), Vec3::Zero());
  return mesh->bounds().Transformed(node().localToWorld());
}

void MeshRenderer::OnEnable() {
  world().Service<RenderSystem>().Add(*this);
}
void MeshRenderer::OnDisable() {
  if (auto* rs = world().FindService<RenderSystem>()) rs->Remove(*this);
}

void Light::OnEnable() {
  world().Service<RenderSystem>().Add(*this);
}
void Light::OnDisable() {
  if (auto* rs = world().FindService<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
