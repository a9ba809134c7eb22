#pragma once
// Where a finished mix goes. Internal to the audio module: the game talks to Audio only.
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Takes one frame's mix: interleaved stereo samples at `rate`.
  virtual void Submit(std::span<const float> stereo, int rate) = 0;
  /// False once the device has gone (unplugged, failed); the caller then drops the output.
  virtual bool healthy() const = 0;
  /// The device's name, for log lines.
  virtual std::string name() const = 0;
};

/// Opens a sound device (empty name: the default) streaming at `rate`; nullptr with `reason`
/// filled when there is none or it cannot be used.
std::unique_ptr<AudioOutput> OpenDeviceOutput(const std::string& deviceName, int rate,
                                              std::string& reason);

}  // namespace engine
