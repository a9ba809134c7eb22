#pragma once
// The seam between the program and the module that draws (engine_gl_es.so, built beside the
// executables): the GL backend and the offscreen EGL context, with libEGL and libGLESv2 (and
// the drivers they open), are mapped only once something is first rendered, never in a
// headless run without frames. The program reaches the backend through its virtual operations
// and the few below; both sides are built from this tree at the same time, and the version
// refuses a stale module.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/backends/gl/egl_context.h"
#include "engine/backends/gl/gl_backend.h"

namespace engine::gl::module {

inline constexpr int kVersion = 2;
/// The module's file name, looked for beside the executable.
inline constexpr const char* kFileName = "engine_gl_es.so";
/// The name of the module's Entry.
inline constexpr const char* kEntryName = "engine_gl_module_entry";

/// What the module exports under kEntryName: GlBackend's and EglContext's operations of the
/// same names (EglContext's others are virtual).
struct Entry {
  int version;
  std::unique_ptr<GlBackend> (*createBackend)(const GlBackendOptions& options, std::string& error);
  void (*release)(GlBackend& backend);
  std::string (*takeError)(GlBackend& backend);
  std::size_t (*cachedMeshes)(const GlBackend& backend);
  std::size_t (*cachedTextures)(const GlBackend& backend);
  std::unique_ptr<EglContext> (*createOffscreen)(std::string& error);
};

}  // namespace engine::gl::module
