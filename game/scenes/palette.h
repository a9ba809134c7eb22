#pragma once
// The meshes and materials of the game scene, made once per world and shared by its renderers.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class SceneObject;
class Node;
}  // namespace engine

namespace content {

struct Palette {
  std::shared_ptr<engine::Mesh> box = engine::Mesh::Box();
  std::shared_ptr<engine::Mesh> sphere = engine::Mesh::Sphere(0.5f, 16, 10);
  std::shared_ptr<engine::Mesh> capsule = engine::Mesh::Capsule(0.5f, 2.0f, 16, 6);
  std::shared_ptr<engine::Mesh> cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 16);

  /// A shared lit material of this colour (one per colour and world).
  std::shared_ptr<engine::Material> Lit(engine::Color c);
  /// A shared unlit material of this colour: it shows the same in any light (bulbs, a window
  /// with the day behind it, flames).
  std::shared_ptr<engine::Material> Glow(engine::Color c);

 private:
  struct Entry {
    engine::Color color;
    std::shared_ptr<engine::Material> material;
  };
  static std::shared_ptr<engine::Material> Find(std::vector<Entry>& list, engine::Color c,
                                                bool unlit);
  std::vector<Entry> lit_;
  std::vector<Entry> glow_;
};

/// This world's palette.
Palette& WorldPalette();

/// A child object of `parent` drawing `mesh` with `material`, at a local position, rotation
/// (Euler degrees) and scale.
engine::SceneObject& AddPiece(engine::Node& parent, std::string_view name,
                              const std::shared_ptr<engine::Mesh>& mesh, engine::Color color,
                              engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler = {});
/// As AddPiece, with the unlit material of `color`.
engine::SceneObject& AddGlowPiece(engine::Node& parent, std::string_view name,
                                  const std::shared_ptr<engine::Mesh>& mesh, engine::Color color,
                                  engine::Vec3 position, engine::Vec3 scale,
                                  engine::Vec3 euler = {});

}  // namespace content
