#pragma once
// AudioSource: a component that plays clips through the world's Audio service. It has one main
// clip (Play/Stop/Pause, optionally looping) and any number of overlapping one-shots on top.
// Playback runs on the world's unscaled clock: a game paused with time scale 0 still sounds,
// and because the clock is the simulated one, what is playing and where it has got to are the
// same on every run, with or without a sound device.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// Most one-shots one source keeps at once; a further one replaces the oldest.
  static constexpr int kMaxOneShots = 32;

  AudioClipPtr clip;        // the main clip; assigning another one stops the current one
  float volume = 1.0f;      // 0..1, applies to the main clip and the one-shots
  float pitch = 1.0f;       // playback speed, 0..3; also shortens or stretches play time
  bool loop = false;        // the main clip starts over at its end
  bool mute = false;        // silences without stopping: time keeps running
  bool playOnAwake = true;  // play the main clip whenever the source becomes enabled

  /// Starts the main clip from the beginning (or from a time set while stopped). Warns and
  /// does nothing when the source is disabled or has no clip.
  void Play();
  /// Stops the main clip and every one-shot; time goes back to 0.
  void Stop();
  /// Holds the main clip and the one-shots where they are; isPlaying() reads false meanwhile.
  /// No effect on a source that is not playing.
  void Pause();
  /// Resumes after Pause.
  void UnPause();
  /// Plays `oneShot` once over whatever plays, at volume × `volumeScale`. A scale of 0 or
  /// less plays nothing; a missing clip or a disabled source warns and plays nothing.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

  /// True while the main clip or a one-shot is sounding (muted counts; paused does not).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Position in the main clip, in seconds.
  float time() const;
  /// Moves the main clip to `seconds` (clamped to the clip); when stopped, the next Play
  /// starts there.
  void SetTime(float seconds);
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  /// Joins the world's Audio service; plays the main clip when playOnAwake is set.
  void OnEnable() override;
  /// Stops everything: a disabled source is silent and starts over when enabled again.
  void OnDisable() override;

 private:
  friend class Audio;
  struct Voice {
    AudioClipPtr clip;
    double frame = 0;  // position in the clip's sample frames
    float scale = 1;
  };
  /// Moves playback on by `skip` + `frames` output frames at `outputRate`, adding the last
  /// `frames` into `out` (interleaved stereo).
  void Advance(float* out, int skip, int frames, int outputRate, float master);
  bool mainPlaying() const { return mainActive_ && main_.clip == clip && clip; }

  Voice main_;
  bool mainActive_ = false;
  bool paused_ = false;
  float cue_ = 0;  // where the next Play starts, set by SetTime while stopped
  std::vector<Voice> oneShots_;
};

}  // namespace engine
