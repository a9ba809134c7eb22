#pragma once
// The OpenGL ES 3.0 backend of the render system. Shaders are "#version 300 es", so the same
// code serves WebGL2. It draws either into the current window's framebuffer or into an
// offscreen framebuffer object of the frame's size (headless frames), which ReadPixels reads.
// Every call needs the backend's context to be current on the calling thread.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine::gl {

/// Whether a backend asks GL for errors while it draws, unless told otherwise: in debug builds.
#ifdef NDEBUG
inline constexpr bool kCheckGlErrorsByDefault = false;
#else
inline constexpr bool kCheckGlErrorsByDefault = true;
#endif

struct GlBackendOptions {
  /// Draw into a framebuffer object of the frame's size instead of the window's framebuffer.
  bool offscreen = true;
  /// Multisamples of the offscreen target (1: none); capped at what the driver offers.
  int samples = 4;
  /// Ask GL for errors after each drawing step of a frame (TakeError reports the first). Each
  /// query waits for the GPU to catch up, and in a browser it is a round trip to the GPU
  /// process, most of a frame's time: release builds leave it to debug builds and tests. The
  /// set-up and ReadPixels are always checked (they wait for the GPU anyway).
  bool checkErrors = kCheckGlErrorsByDefault;
};

class GlBackend : public RenderBackend {
 public:
  /// Compiles the shaders in the current context; nullptr with `error` when that fails.
  static std::unique_ptr<GlBackend> Create(const GlBackendOptions& options, std::string& error);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  bool BeginFrame(int width, int height, Color clear) override;
  void DrawMeshes(const CameraView& camera, const Lighting& lighting,
                  std::span<const MeshDraw> meshes) override;
  void DrawParticles(const CameraView& camera, std::span<const ParticleQuad> particles) override;
  void DrawUi(std::span<const UiVertex> vertices, std::span<const UiBatch> batches) override;
  void EndFrame() override;
  bool ReadPixels(Bitmap& out) override;

  /// Frees every GL object now, while the context is still current; the backend then draws
  /// nothing. Called by whoever destroys the context first.
  void Release();
  /// The first GL error seen since the last call (empty when none), then cleared. Unchecked
  /// frames' errors are seen only by the next ReadPixels.
  std::string TakeError();
  /// Meshes and textures held on the GPU (for tests of the caches).
  std::size_t cachedMeshes() const;
  std::size_t cachedTextures() const;

 private:
  struct Impl;
  explicit GlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
