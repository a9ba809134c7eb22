#pragma once
// The duel's sounds. The game itself plays none; this component watches what happens, the way
// the trace does, and plays a one-shot for it:
//   gunshot      a participant's muzzle effect is shown (a live shot)
//   empty click  a participant pulled the trigger and no muzzle effect came (an empty chamber)
//   barrel spin  the HUD's barrel starts to spin
//   UI click     a HUD button is clicked (not the in-game input area, whose press is a shot)
//   coins        the won screen's winnings count down into the money display
// The clips are synthesised when the cues are installed. They play on the sound manager's
// channels when one is in the scene (game effects; the interface click on the interface
// channel, so the stored mute switches apply), else on two sources of the cues' own object.
#include <vector>

#include "game/scenes/scene_lookup.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Button;
class SceneObject;
class World;
}  // namespace engine

class CylenderRotator2D;
class PlayerController;

namespace content {

/// Whether `player`, whose HasShot has just become true, pulled the trigger (a shot or an empty
/// click) rather than only ending a turn in which it could not shoot (dead, or no live target).
/// Call at the end of the frame in which HasShot changed.
bool PulledTrigger(const PlayerController& player);

class SoundCues : public engine::Component {
 public:
  /// Watches after every other component of the frame.
  int ExecutionOrder() const override { return 1000; }

  /// Creates the cues on an object kept across scene loads, with their clips made now.
  static SoundCues& Install(engine::World& world);

  enum class Cue { Gunshot, EmptyClick, BarrelSpin, UiClick, Coins, Count };
  /// How often each cue has played so far.
  int played(Cue cue) const { return played_[static_cast<int>(cue)]; }
  /// The clip a cue plays.
  const engine::AudioClipPtr& clip(Cue cue) const { return clips_[static_cast<int>(cue)]; }
  /// Whether the last cue went through the scene's sound manager (else the cues' own sources).
  bool playedThroughSoundManager() const { return throughManager_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void Play(Cue cue, float volume = 1.0f);
  void ActiveChanged(engine::SceneObject& object, bool shown);
  void Clicked();
  void WatchButtons();
  void WatchShots();
  void WatchBarrel();
  void WatchWinnings();

  engine::AudioClipPtr clips_[static_cast<int>(Cue::Count)];
  int played_[static_cast<int>(Cue::Count)] = {};
  engine::Ref<engine::AudioSource> game_, ui_;  // used when no sound manager is in the scene
  bool throughManager_ = false;

  struct Seat {
    engine::Ref<PlayerController> player;
    engine::Ref<engine::SceneObject> muzzle;
    bool hasShot = false;
  };
  std::vector<Seat> seats_;
  std::vector<engine::SceneObject*> muzzlesShown_;  // this frame's, compared by identity only
  std::vector<engine::Ref<engine::Button>> buttons_;
  engine::Ref<CylenderRotator2D> barrel_;
  bool spinning_ = false;
  NamedObject winAmount_;
  int lastWinnings_ = -1;
  double nextCoins_ = 0;
};

}  // namespace content
