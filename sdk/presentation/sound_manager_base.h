#pragma once
// The sound manager: the game's three audio channels (music, game effects, interface
// effects) and the two stored mute switches — one for music, one for all effects. The stored
// switches are applied to the channels when the manager is created and after every change, so
// they hold before any sound plays. A muted channel keeps playing silently.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "sdk/base/execution_order.h"
#include "sdk/base/singleton.h"

namespace TessalySDKSlim::SoundManagerV1 {

class SoundManagerBase : public Singleton<SoundManagerBase> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.SoundManagerV1.SoundManager";
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::SoundManager)

  engine::Ref<engine::AudioSource> MusicSource;
  engine::Ref<engine::AudioSource> SFXGameAudioSource;
  engine::Ref<engine::AudioSource> SFXUIAudioSource;
  /// Played by PlayUIClickSound().
  engine::AudioClipPtr UIClickSFX;

  /// The stored "IsMusicMuted" (false while never written).
  bool IsMusicMuted() const;
  void SetIsMusicMuted(bool value);
  /// The stored "IsSFXMuted" (false while never written).
  bool IsSFXMuted() const;
  void SetIsSFXMuted(bool value);

  /// The singleton base's hook, then UpdateAudioSourcesMuteState().
  void OnAwakeEvent() override;
  /// The singleton base's start step.
  void OnStart() override;
  /// The singleton base's disable step, then the unsubscription from the game reset.
  void OnDisable() override;
  /// Subscribes OnGameReset to the game-reset event.
  void OnEnable() override;

  /// Plays UIClickSFX once on the interface channel at full volume scale.
  virtual void PlayUIClickSound();
  /// Plays the clip once on the game-effects channel at this volume scale; 0 or less plays
  /// nothing.
  virtual void PlaySFX(engine::AudioClipPtr i_AudioClip, float i_VolumeScale);
  /// Makes the clip the music channel's clip, then PlayMusic().
  virtual void PlayMusic(engine::AudioClipPtr i_AudioClip);
  /// Starts the music channel's clip from its beginning.
  virtual void PlayMusic();
  /// SetMusicMute(not IsMusicMuted).
  virtual void ToggleMusicMute();
  /// Stores the switch, then applies both switches to the channels.
  virtual void SetMusicMute(bool i_IsMute);
  /// SetSFXMute(not IsSFXMuted).
  virtual void ToggleSFXMute();
  virtual void SetSFXMute(bool i_IsMute);

  /// Music channel muted exactly when IsMusicMuted; both effect channels exactly when
  /// IsSFXMuted (each switch read once).
  void UpdateAudioSourcesMuteState();
  /// Nothing; a game's manager overrides it to react to a game reset.
  virtual void OnGameReset() {}
};

}  // namespace TessalySDKSlim::SoundManagerV1
