#pragma once
// Shared libraries of our own that the program opens only when it first needs them: the video
// decoder (with FFmpeg), the HTTP transport (with libcurl), the sound device (OpenAL), the GL
// backend (EGL and GLES) and the window (GLFW, with X11 or Wayland under it). Linked into the
// program, their libraries would be mapped, relocated and initialised at every start, most of
// the start-up time and memory of a headless launch that plays no video, fetches nothing over
// the network, hears nothing and draws nothing.
#include <string>

/// Declares a module's entry table: the one symbol a module exports (everything else in it is
/// hidden, so its copies of engine helpers never bind to the program's, nor the program's to
/// them).
#define ENGINE_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace engine {

/// The table a module exports under `entryName`, from `fileName` beside the executable (or
/// on its run path: the build folder, or an installed package's module folder); loaded once per
/// process and kept. The table's first member is an int that must equal `version`, so a module of
/// another build is refused. nullptr with the reason in `error` when there is no such module.
const void* LoadModuleEntry(const char* fileName, const char* entryName, int version,
                            std::string& error);

}  // namespace engine
