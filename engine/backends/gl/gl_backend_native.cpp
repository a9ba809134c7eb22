// GlBackend's and EglContext's operations as the native program sees them: each one hands over
// to the GL module (gl_module.h), which the first backend or offscreen context loads. An
// operation on an existing backend or context finds the module already loaded: only the
// module makes them.
#ifndef __EMSCRIPTEN__

#include "engine/backends/gl/egl_context.h"
#include "engine/backends/gl/gl_backend.h"
#include "engine/backends/gl/gl_module.h"
#include "engine/media/module_loader.h"

namespace engine::gl {
namespace {

// The entry, or nullptr with the reason in `error`.
const module::Entry* Module(std::string& error) {
  std::string why;
  const auto* entry = static_cast<const module::Entry*>(
      LoadModuleEntry(module::kFileName, module::kEntryName, module::kVersion, why));
  if (!entry) error = "the GL module is unavailable: " + why;
  return entry;
}

// For operations on objects the module made, so it is loaded.
const module::Entry& Loaded() {
  std::string unused;
  return *Module(unused);
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(const GlBackendOptions& options, std::string& error) {
  const module::Entry* m = Module(error);
  return m ? m->createBackend(options, error) : nullptr;
}

void GlBackend::Release() {
  Loaded().release(*this);
}

std::string GlBackend::TakeError() {
  return Loaded().takeError(*this);
}

std::size_t GlBackend::cachedMeshes() const {
  return Loaded().cachedMeshes(*this);
}

std::size_t GlBackend::cachedTextures() const {
  return Loaded().cachedTextures(*this);
}

std::unique_ptr<EglContext> EglContext::CreateOffscreen(std::string& error) {
  const module::Entry* m = Module(error);
  return m ? m->createOffscreen(error) : nullptr;
}

}  // namespace engine::gl

#endif  // __EMSCRIPTEN__
