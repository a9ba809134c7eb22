#pragma once
// WAV files: RIFF/WAVE with uncompressed PCM, 8 or 16 bits, mono or stereo. Anything else is
// refused with a reason rather than guessed at.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class Logger;

/// The outcome of reading a WAV: a clip, or no clip and the reason.
struct WavResult {
  AudioClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

/// Decodes WAV bytes held in memory into a clip named `name`.
WavResult DecodeWav(std::span<const std::uint8_t> bytes, std::string name);
/// Reads a WAV file into a clip named after the file's stem; on failure writes one error line.
WavResult LoadWav(const std::filesystem::path& file, Logger& log);
/// Encodes the clip as 16-bit PCM WAV bytes.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
/// Writes the clip as a 16-bit PCM WAV file; false with one error line when writing fails.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file, Logger& log);

}  // namespace engine
