#pragma once
// The interface between the render system and a graphics API. The render system gathers what
// one frame shows (cameras, lit meshes, particles, the UI) into plain data and calls, per frame:
// BeginFrame, then per camera DrawMeshes and DrawParticles, then DrawUi, then EndFrame.
// Everything handed over is valid only during the call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Mesh;
class Material;
class Texture;

/// What one camera sees, in the OpenGL clip-space convention.
struct CameraView {
  Mat4 view;        // world to camera
  Mat4 projection;  // camera to clip space
  Vec3 position;
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world axes of the camera
  Color background = Color::Black();
  /// The first camera of a frame clears colour and depth; later ones clear depth only.
  bool clearColor = true;
};

struct PointLightData {
  Vec3 position;
  Color color;  // already times intensity
  float range = 10;
};

struct Lighting {
  Color ambient{0.4f, 0.4f, 0.45f, 1};
  bool hasDirectional = false;
  Vec3 direction{0, 0, 1};  // where the light travels (unit)
  Color directional;        // already times intensity
  static constexpr int kMaxPointLights = 4;
  std::array<PointLightData, kMaxPointLights> points{};
  int pointCount = 0;
};

struct MeshDraw {
  const Mesh* mesh = nullptr;          // never null, already validated
  const Material* material = nullptr;  // never null
  Mat4 model;
  /// Negative scale: the triangles' winding flips on screen.
  bool mirrored = false;
};

/// A camera-facing square particle.
struct ParticleQuad {
  Vec3 position;   // world
  float size = 1;  // world units across
  Color color;
};

/// A run of UI triangles sharing one texture (nullptr: plain colour).
struct UiBatch {
  const Texture* texture = nullptr;
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Starts a frame of width x height pixels cleared to `clear`; false skips the frame.
  virtual bool BeginFrame(int width, int height, Color clear) = 0;
  /// Draws one camera's meshes in the given order (opaque ones, then blended ones far to near).
  virtual void DrawMeshes(const CameraView& camera, const Lighting& lighting,
                          std::span<const MeshDraw> meshes) = 0;
  /// Draws blended camera-facing particles for the same camera, after its meshes.
  virtual void DrawParticles(const CameraView& camera, std::span<const ParticleQuad> particles) = 0;
  /// Draws the UI over everything: triangles in screen pixels (origin bottom-left), in order.
  virtual void DrawUi(std::span<const UiVertex> vertices, std::span<const UiBatch> batches) = 0;
  virtual void EndFrame() = 0;
  /// The last finished frame, rows from the top; false when there is none.
  virtual bool ReadPixels(Bitmap& out) = 0;
};

}  // namespace engine
