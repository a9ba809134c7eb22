#pragma once
// Shared libraries of our own that the program opens only when it first needs them: the video
// decoder (with FFmpeg) and the HTTP transport (with libcurl). Linked into the program, their
// libraries would be mapped, relocated and initialised at every start, most of the start-up
// time and memory of a launch that plays no video and fetches nothing over the network.
#include <string>

namespace engine {

/// The table a module exports under `entryName`, from `fileName` beside the executable (or
/// on its run path: the build folder, or an installed package's module folder); loaded once per
/// process and kept. The table's first member is an int that must equal `version`, so a module of
/// another build is refused. nullptr with the reason in `error` when there is no such module.
const void* LoadModuleEntry(const char* fileName, const char* entryName, int version,
                            std::string& error);

}  // namespace engine
