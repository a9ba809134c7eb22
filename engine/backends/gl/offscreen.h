#pragma once
// Headless frames: an offscreen OpenGL ES context with the GL backend, attached to a world's
// render system. The world then draws every frame into an offscreen target of world.screen()'s
// size, and SaveFrame writes the last one as a PNG.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/gl/egl_context.h"
#include "engine/backends/gl/gl_backend.h"

namespace engine {
class World;
}

namespace engine::gl {

class OffscreenRenderer {
 public:
  /// Makes the context and the backend; nullptr with `error` set when this machine cannot
  /// render (no EGL, no OpenGL ES 3.0): the caller then runs without frames.
  static std::unique_ptr<OffscreenRenderer> Create(std::string& error,
                                                   GlBackendOptions options = {});
  /// Frees the GPU objects before the context goes; a world still attached then simply draws
  /// nothing (its backend is spent).
  ~OffscreenRenderer();

  /// Draws `world`'s frames from now on (the render system of that world shares the backend).
  void Attach(World& world);
  /// Stops drawing `world`'s frames.
  void Detach(World& world);

  /// The last frame drawn, rows from the top; false when none was drawn yet.
  bool ReadFrame(Bitmap& out);
  /// Writes the last frame drawn as a PNG; false with `error` set on failure.
  bool SaveFrame(const std::filesystem::path& file, std::string& error);

  GlBackend& backend() { return *backend_; }
  const std::string& description() const { return context_->description(); }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<EglContext> context_;
  std::shared_ptr<GlBackend> backend_;
};

}  // namespace engine::gl
