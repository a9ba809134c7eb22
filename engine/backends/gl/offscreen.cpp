/*
 * Ties a headless EGL context to a GL backend. Create makes the context first, since the backend
 * compiles its shaders in it, and Attach hands the shared backend to a world's render system.
 * ReadFrame and SaveFrame then read that same backend.
 */
#include "engine/backends/gl/offscreen.h"

#include "engine/backends/gl/png_file.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::gl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& error,
                                                             GlBackendOptions options) {
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->context_ = EglContext::CreateOffscreen(error);
  if (!r->context_) return nullptr;
  // The caller's choice is overridden: there is no window framebuffer to draw into here.
  options.offscreen = true;
  std::unique_ptr<GlBackend> backend = GlBackend::Create(options, error);
  if (!backend) return nullptr;
  r->backend_ = std::move(backend);
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // backend_ is set only after context_, so this test also covers a Create that failed half-way.
  if (backend_) context_->RunCurrent([&] { backend_->Release(); });
}

void OffscreenRenderer::Attach(World& world) {
  world.Service<RenderSystem>().SetBackend(backend_);
}

void OffscreenRenderer::Detach(World& world) {
  // Another backend may have been set since Attach; that one is left in place.
  if (auto* rs = world.FindService<RenderSystem>(); rs && rs->backend() == backend_.get())
    rs->SetBackend(nullptr);
}

bool OffscreenRenderer::ReadFrame(Bitmap& out) {
  return backend_->ReadPixels(out);
}

bool OffscreenRenderer::SaveFrame(const std::filesystem::path& file, std::string& error) {
  Bitmap frame;
  if (!backend_->ReadPixels(frame)) {
    error = "no frame has been drawn yet";
    return false;
  }
  return WritePng(file, frame, error);
}

}  // namespace engine::gl
