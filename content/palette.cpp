/*
 * Gives each world a palette of shared materials and builds coloured mesh pieces with them.
 * AddPiece creates a child object, places it and asks the palette for its material, which Lit
 * makes on the first request for a colour.
 */
#include "content/palette.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {
engine::WorldLocal<Palette> s_Palette;
}

// Colours match by exact float equality in all four channels, so 0.1 and 0.1001 get separate
// materials. The result is shared: changing it recolours every piece that uses it.
std::shared_ptr<engine::Material> Palette::Lit(engine::Color c) {
  for (const Entry& e : lit_)
    if (e.color.r == c.r && e.color.g == c.g && e.color.b == c.b && e.color.a == c.a)
      return e.material;
  auto m = std::make_shared<engine::Material>(c);
  lit_.push_back({c, m});
  return m;
}

Palette& WorldPalette() {
  return *s_Palette;
}

engine::SceneObject& AddPiece(engine::Node& parent, std::string_view name,
                              const std::shared_ptr<engine::Mesh>& mesh, engine::Color color,
                              engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler) {
  engine::World& world = parent.sceneObject().world();
  engine::SceneObject& o = world.CreateObject(std::string(name), &parent);
  o.node().SetLocalPosition(position);
  o.node().SetLocalEulerAngles(euler);
  o.node().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh, WorldPalette().Lit(color));
  return o;
}

}  // namespace content
