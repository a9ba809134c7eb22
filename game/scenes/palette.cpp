/*
 * Hands out the game scene's materials by colour and builds its coloured mesh objects. Each piece
 * asks the world's palette for its material; the palette searches its lit or unlit list and
 * creates one only on the first request, so pieces of equal colour share a single material and a
 * change to it shows on all of them.
 */
#include "game/scenes/palette.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {
engine::WorldLocal<Palette> s_Palette;
}

std::shared_ptr<engine::Material> Palette::Find(std::vector<Entry>& list, engine::Color c,
                                                bool unlit) {
  // The match is exact in all four channels: a red of 0.5 and one of 0.5001 get two materials, as
  // do equal colours with different alpha.
  for (const Entry& e : list)
    if (e.color.r == c.r && e.color.g == c.g && e.color.b == c.b && e.color.a == c.a)
      return e.material;
  auto m = std::make_shared<engine::Material>(c, unlit);
  list.push_back({c, m});
  return m;
}

std::shared_ptr<engine::Material> Palette::Lit(engine::Color c) {
  return Find(lit_, c, false);
}

// Kept in a list of its own because an entry doesn't record whether it is unlit.
std::shared_ptr<engine::Material> Palette::Glow(engine::Color c) {
  return Find(glow_, c, true);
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

engine::SceneObject& AddGlowPiece(engine::Node& parent, std::string_view name,
                                  const std::shared_ptr<engine::Mesh>& mesh, engine::Color color,
                                  engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler) {
  // AddPiece has already attached the renderer, so only its material needs swapping.
  engine::SceneObject& o = AddPiece(parent, name, mesh, color, position, scale, euler);
  o.GetComponent<engine::MeshRenderer>()->material = WorldPalette().Glow(color);
  return o;
}

}  // namespace content
