// The sound-device output: one OpenAL streaming source fed with each frame's mix through a
// small ring of queued buffers. OpenAL mixes and resamples on its own thread; we only queue
// finished 16-bit buffers from the world's thread. Natively this file is the sound module
// (audio_output_module.h); the browser links it into the page.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include "engine/audio/audio_output.h"
#ifndef __EMSCRIPTEN__
#include "engine/audio/audio_output_module.h"
#include "engine/media/module_loader.h"
#endif

namespace engine {
namespace {

#ifdef __linux__
// ALSA's error handler (snd_lib_error_handler_t of alsa/error.h). ALSA is only reached through
// OpenAL, so its header is not needed for this one declaration.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound device the libraries under OpenAL print every backend they tried on stderr
// (ALSA some eight lines, OpenAL Soft one more); the caller says it once in the game's log
// instead. Someone who set ALSOFT_LOGLEVEL wants to see them, so then both are left alone.
void QuietAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    // Read by OpenAL Soft when it first initialises, which is the device opening below.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef __linux__
    // OpenAL Soft loads libasound itself; loading it first (it stays loaded, and OpenAL then
    // gets the same instance) lets its error handler be replaced before anything is probed.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      using SetHandler = int (*)(AlsaErrorHandler);
      if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
    }
#endif
  });
}

// Most buffers in flight; with one per frame this covers well over the latency cap.
constexpr int kMaxBuffers = 32;
// Silence queued before the first buffer (and after an underrun), so that a slow frame or two
// do not starve the device at once.
constexpr double kPrimeSeconds = 0.05;
// Most audio allowed to wait in the queue. A game stepping faster than real time would
// otherwise build up an ever longer delay; beyond this, new mixes are dropped instead.
constexpr double kMaxQueuedSeconds = 0.35;

struct DeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* c) const {
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};

class OpenAlOutput final : public AudioOutput {
 public:
  OpenAlOutput(std::unique_ptr<ALCdevice, DeviceCloser> device,
               std::unique_ptr<ALCcontext, ContextDestroyer> context, ALuint source,
               std::string name, int rate)
      : device_(std::move(device)),
        context_(std::move(context)),
        source_(source),
        name_(std::move(name)),
        rate_(rate) {
    const ALCchar* disconnect = "ALC_EXT_disconnect";
    canCheckConnection_ = alcIsExtensionPresent(device_.get(), disconnect) == ALC_TRUE;
  }

  ~OpenAlOutput() override {
    alcMakeContextCurrent(context_.get());
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  }

  void Submit(std::span<const float> stereo, int rate) override {
    if (lost_ || stereo.empty()) return;
    // Each world's context is made current before use: the current context is process-wide
    // and another world may have used its own.
    alcMakeContextCurrent(context_.get());
    Reclaim();
    const int frames = static_cast<int>(stereo.size() / 2);
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && queuedFrames_ == 0)
      Queue(std::vector<std::int16_t>(static_cast<std::size_t>(rate * kPrimeSeconds) * 2, 0));
    if (queuedFrames_ + frames > static_cast<int>(rate * kMaxQueuedSeconds)) return;

    pcm_.resize(stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i) {
      const float s = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
      pcm_[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    Queue(pcm_);
    if (state != AL_PLAYING) alSourcePlay(source_);
    if (alGetError() != AL_NO_ERROR) lost_ = true;
  }

  bool healthy() const override {
    if (lost_) return false;
    if (!canCheckConnection_) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_.get(), kAlcConnected, 1, &connected);
    return connected == ALC_TRUE;
  }

  std::string name() const override { return name_; }

 private:
  // From ALC_EXT_disconnect; not every alc.h declares it.
  static constexpr ALCenum kAlcConnected = 0x313;

  void Reclaim() {
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0 && !sizes_.empty()) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source_, 1, &b);
      free_.push_back(b);
      queuedFrames_ -= sizes_.front();
      sizes_.pop_front();
    }
  }

  void Queue(const std::vector<std::int16_t>& pcm) {
    ALuint b = 0;
    if (!free_.empty()) {
      b = free_.back();
      free_.pop_back();
    } else if (static_cast<int>(buffers_.size()) < kMaxBuffers) {
      alGenBuffers(1, &b);
      if (alGetError() != AL_NO_ERROR) {
        lost_ = true;
        return;
      }
      buffers_.push_back(b);
    } else {
      return;  // every buffer is still waiting to be played: drop this one
    }
    alBufferData(b, AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate_);
    alSourceQueueBuffers(source_, 1, &b);
    const int frames = static_cast<int>(pcm.size() / 2);
    sizes_.push_back(frames);
    queuedFrames_ += frames;
  }

  std::unique_ptr<ALCdevice, DeviceCloser> device_;
  std::unique_ptr<ALCcontext, ContextDestroyer> context_;
  ALuint source_;
  std::string name_;
  int rate_;
  bool canCheckConnection_ = false;
  bool lost_ = false;
  std::vector<ALuint> buffers_;  // every buffer made, for deletion
  std::vector<ALuint> free_;     // played and reclaimed, ready for reuse
  std::deque<int> sizes_;        // frames in each queued buffer, oldest first
  int queuedFrames_ = 0;
  std::vector<std::int16_t> pcm_;
};

std::unique_ptr<AudioOutput> OpenOpenAlOutput(const std::string& deviceName, int rate,
                                              std::string& reason) {
  QuietAudioLibraries();
  std::unique_ptr<ALCdevice, DeviceCloser> device(
      alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
  if (!device) {
    reason = deviceName.empty() ? "no default device" : "cannot open '" + deviceName + "'";
    return nullptr;
  }
  std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), nullptr));
  if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
    reason = "cannot create a context";
    return nullptr;
  }
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    reason = "cannot create a source";
    return nullptr;
  }
  // The mix is already final: no distance attenuation or panning by the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  const ALCchar* specifier = alcGetString(device.get(), ALC_DEVICE_SPECIFIER);
  std::string name = specifier ? specifier : (deviceName.empty() ? "default" : deviceName);
  return std::make_unique<OpenAlOutput>(std::move(device), std::move(context), source,
                                        std::move(name), rate);
}

}  // namespace

#ifdef __EMSCRIPTEN__
std::unique_ptr<AudioOutput> OpenDeviceOutput(const std::string& deviceName, int rate,
                                              std::string& reason) {
  return OpenOpenAlOutput(deviceName, rate, reason);
}
#endif

}  // namespace engine

#ifndef __EMSCRIPTEN__
/// The module's one export, found by name when the module is loaded.
ENGINE_MODULE_ENTRY const engine::audio_module::Entry engine_audio_module_entry = {
    engine::audio_module::kVersion, &engine::OpenOpenAlOutput};
#endif
