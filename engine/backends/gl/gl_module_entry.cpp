// The GL module's entry (gl_module.h): the backend and the offscreen context, built into
// engine_gl_es.so with gl_backend.cpp and egl_context.cpp.
#include "engine/backends/gl/gl_module.h"
#include "engine/media/module_loader.h"

namespace engine::gl {
namespace {

std::unique_ptr<GlBackend> CreateBackend(const GlBackendOptions& options, std::string& error) {
  return GlBackend::Create(options, error);
}
void Release(GlBackend& backend) {
  backend.Release();
}
std::string TakeError(GlBackend& backend) {
  return backend.TakeError();
}
std::size_t CachedMeshes(const GlBackend& backend) {
  return backend.cachedMeshes();
}
std::size_t CachedTextures(const GlBackend& backend) {
  return backend.cachedTextures();
}
std::unique_ptr<EglContext> CreateOffscreen(std::string& error) {
  return EglContext::CreateOffscreen(error);
}

}  // namespace
}  // namespace engine::gl

/// The module's one export, found by name when the module is loaded.
ENGINE_MODULE_ENTRY const engine::gl::module::Entry engine_gl_module_entry = {
    engine::gl::module::kVersion, &engine::gl::CreateBackend, &engine::gl::Release,
    &engine::gl::TakeError,       &engine::gl::CachedMeshes,  &engine::gl::CachedTextures,
    &engine::gl::CreateOffscreen};
