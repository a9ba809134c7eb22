#pragma once
// The seam between Audio and the module that plays through the sound device
// (engine_audio_openal.so, built beside the executables): OpenAL, and the ALSA, PulseAudio or
// sndio libraries under it, are mapped only once a device is first asked for, never in a
// headless run. Both sides are built from this tree at the same time; the version refuses a
// stale module.
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine::audio_module {

inline constexpr int kVersion = 1;
/// The module's file name, looked for beside the executable.
inline constexpr const char* kFileName = "engine_audio_openal.so";
/// The name of the module's Entry.
inline constexpr const char* kEntryName = "engine_audio_module_entry";

/// What the module exports under kEntryName.
struct Entry {
  int version;
  /// OpenDeviceOutput's own operation: the named device (empty: the default) at `rate`.
  std::unique_ptr<AudioOutput> (*open)(const std::string& deviceName, int rate,
                                       std::string& reason);
};

}  // namespace engine::audio_module
