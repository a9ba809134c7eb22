/*
 * Applies two stored mute switches to three audio channels and plays clips on them. The switches
 * live in the storage manager, not here: the setters write there, and
 * UpdateAudioSourcesMuteState() reads them back and copies them to the sources, so a bare
 * SetIsMusicMuted() changes the store without touching a channel. The toggles go through
 * SetMusicMute() and SetSFXMute(), which do both. Unassigned sources are skipped.
 */
#include "sdk/presentation/sound_manager_base.h"

#include "sdk/analytics/game_manager_base.h"
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim::SoundManagerV1 {

using GameManagerV1::GameManagerBase;

bool SoundManagerBase::IsMusicMuted() const {
  const StorageManagerBase* store = StorageManagerBase::Instance();
  // With no storage manager, music counts as not muted.
  return store && store->IsMusicMuted();
}
void SoundManagerBase::SetIsMusicMuted(bool value) {
  if (StorageManagerBase* store = StorageManagerBase::Instance()) store->SetIsMusicMuted(value);
}
bool SoundManagerBase::IsSFXMuted() const {
  const StorageManagerBase* store = StorageManagerBase::Instance();
  return store && store->IsSFXMuted();
}
void SoundManagerBase::SetIsSFXMuted(bool value) {
  if (StorageManagerBase* store = StorageManagerBase::Instance()) store->SetIsSFXMuted(value);
}

void SoundManagerBase::OnAwakeEvent() {
  Singleton<SoundManagerBase>::OnAwakeEvent();
  // This first sync reads the stored switches, so the storage manager must exist by now; without
  // it the channels start unmuted.
  UpdateAudioSourcesMuteState();
}

void SoundManagerBase::OnStart() {
  Singleton<SoundManagerBase>::OnStart();
}

void SoundManagerBase::OnEnable() {
  // Paired with the unsubscription in OnDisable(), so a disabled manager no longer hears resets.
  GameManagerBase::OnGameReset->Subscribe(this, &SoundManagerBase::OnGameReset);
}

void SoundManagerBase::OnDisable() {
  Singleton<SoundManagerBase>::OnDisable();
  GameManagerBase::OnGameReset->Unsubscribe(this, &SoundManagerBase::OnGameReset);
}

void SoundManagerBase::UpdateAudioSourcesMuteState() {
  const bool music = IsMusicMuted();
  if (MusicSource) MusicSource->mute = music;
  const bool sfx = IsSFXMuted();
  if (SFXGameAudioSource) SFXGameAudioSource->mute = sfx;
  if (SFXUIAudioSource) SFXUIAudioSource->mute = sfx;
}

void SoundManagerBase::SetMusicMute(bool i_IsMute) {
  SetIsMusicMuted(i_IsMute);
  UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleMusicMute() {
  SetMusicMute(!IsMusicMuted());
}

void SoundManagerBase::SetSFXMute(bool i_IsMute) {
  SetIsSFXMuted(i_IsMute);
  UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute() {
  SetSFXMute(!IsSFXMuted());
}

void SoundManagerBase::PlayUIClickSound() {
  if (SFXUIAudioSource) SFXUIAudioSource->PlayOneShot(UIClickSFX, 1.0f);
}

void SoundManagerBase::PlaySFX(engine::AudioClipPtr i_AudioClip, float i_VolumeScale) {
  if (i_VolumeScale > 0 && SFXGameAudioSource)
    SFXGameAudioSource->PlayOneShot(std::move(i_AudioClip), i_VolumeScale);
}

void SoundManagerBase::PlayMusic(engine::AudioClipPtr i_AudioClip) {
  if (MusicSource) MusicSource->clip = std::move(i_AudioClip);
  PlayMusic();
}

void SoundManagerBase::PlayMusic() {
  if (MusicSource) MusicSource->Play();
}

}  // namespace TessalySDKSlim::SoundManagerV1
