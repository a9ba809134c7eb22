// The native sound device: the OpenAL output lives in a module of its own
// (audio_output_module.h), loaded when a device is first asked for.
#ifndef __EMSCRIPTEN__

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_output_module.h"
#include "engine/media/module_loader.h"

namespace engine {

std::unique_ptr<AudioOutput> OpenDeviceOutput(const std::string& deviceName, int rate,
                                              std::string& reason) {
  std::string unavailable;
  const auto* module = static_cast<const audio_module::Entry*>(LoadModuleEntry(
      audio_module::kFileName, audio_module::kEntryName, audio_module::kVersion, unavailable));
  if (!module) {
    reason = "the sound module is unavailable: " + unavailable;
    return nullptr;
  }
  return module->open(deviceName, rate, reason);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
