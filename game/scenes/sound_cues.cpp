#include "game/scenes/sound_cues.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "game/scenes/names.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/player_controller.h"
#include "sdk/presentation/sound_manager_base.h"
#include "game/duel/game_managers.h"

namespace content {

namespace {

using TessalySDKSlim::SoundManagerV1::SoundManager;

// The count-up takes a step every 0.2 s; one jingle per step, never two in one step.
constexpr double kCoinsSpacing = 0.15;

// The number in a money text such as "$150" (-1 when there is none).
int Amount(const std::string& text) {
  std::size_t i = text.find_first_of("0123456789");
  if (i == std::string::npos) return -1;
  return std::atoi(text.c_str() + i);
}

}  // namespace

bool PulledTrigger(const PlayerController& player) {
  // Both kinds of shot set the character's "Shoot" trigger; the animator takes it in the same
  // frame or the next, so one of the two shows at the end of the frame.
  const engine::Animator* animator = player.PlayerAnimation.get();
  return animator && (animator->IsTriggerSet("Shoot") || animator->IsInState("Shoot"));
}

SoundCues& SoundCues::Install(engine::World& world) {
  engine::SceneObject& object = world.CreateObject("[SoundCues]");
  world.KeepAcrossScenes(object);
  // The cues' own channels, for a scene without a sound manager.
  auto source = [&](const char* name) {
    auto& s = world.CreateObject(name, &object.node()).AddComponent<engine::AudioSource>();
    s.playOnAwake = false;
    return engine::Ref<engine::AudioSource>(s);
  };
  engine::Ref<engine::AudioSource> game = source("GameEffects");
  engine::Ref<engine::AudioSource> ui = source("InterfaceEffects");
  auto& cues = object.AddComponent<SoundCues>();
  cues.game_ = game;
  cues.ui_ = ui;
  // The clips are the same for every world and immutable: synthesised once per process.
  static const std::array<engine::AudioClipPtr, static_cast<std::size_t>(Cue::Count)> clips = [] {
    std::array<engine::AudioClipPtr, static_cast<std::size_t>(Cue::Count)> c{};
    c[static_cast<std::size_t>(Cue::Gunshot)] = engine::synth::Gunshot();
    c[static_cast<std::size_t>(Cue::EmptyClick)] = engine::synth::EmptyClick();
    c[static_cast<std::size_t>(Cue::BarrelSpin)] = engine::synth::BarrelSpin();
    c[static_cast<std::size_t>(Cue::UiClick)] = engine::synth::UiClick();
    c[static_cast<std::size_t>(Cue::Coins)] = engine::synth::Coins(2);
    return c;
  }();
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i]) cues.clips_[i] = clips[i];
  cues.winAmount_ = NamedObject(std::string(names::kWinAmountText));
  return cues;
}

void SoundCues::OnEnable() {
  world().activeSelfChanged.Subscribe(this, &SoundCues::ActiveChanged);
}

void SoundCues::OnDisable() {
  world().activeSelfChanged.Unsubscribe(this, &SoundCues::ActiveChanged);
  for (auto& b : buttons_)
    if (b) b->onClick.Unsubscribe(this, &SoundCues::Clicked);
  buttons_.clear();
}

void SoundCues::Play(Cue cue, float volume) {
  const engine::AudioClipPtr& c = clips_[static_cast<int>(cue)];
  ++played_[static_cast<int>(cue)];
  SoundManager* manager = SoundManager::IsInstanceNull() ? nullptr : SoundManager::Instance();
  throughManager_ = false;
  if (cue == Cue::UiClick) {
    if (manager && manager->SFXUIAudioSource) {
      throughManager_ = true;
      // The manager's own click when the scene gave it one; ours otherwise.
      if (manager->UIClickSFX)
        manager->PlayUIClickSound();
      else
        manager->SFXUIAudioSource->PlayOneShot(c, volume);
    } else if (ui_) {
      ui_->PlayOneShot(c, volume);
    }
    return;
  }
  if (manager && manager->SFXGameAudioSource) {
    throughManager_ = true;
    manager->PlaySFX(c, volume);
  } else if (game_) {
    game_->PlayOneShot(c, volume);
  }
}

void SoundCues::ActiveChanged(engine::SceneObject& object, bool shown) {
  if (!shown) return;
  for (const Seat& s : seats_)
    if (s.player && s.player->BulletFx.get() == &object) {
      muzzlesShown_.push_back(&object);
      Play(Cue::Gunshot, 0.9f);
      return;
    }
}

void SoundCues::Clicked() {
  Play(Cue::UiClick, 0.7f);
}

void SoundCues::OnLateUpdate() {
  WatchButtons();
  WatchShots();
  WatchBarrel();
  WatchWinnings();
}

void SoundCues::WatchButtons() {
  std::erase_if(buttons_, [](const engine::Ref<engine::Button>& b) { return !b; });
  for (engine::Button* b : world().FindAllOfType<engine::Button>(true)) {
    // A press on the input area is a shot, which has a sound of its own.
    if (b->sceneObject().name == names::kInputArea) continue;
    if (std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end()) continue;
    b->onClick.Subscribe(this, &SoundCues::Clicked);
    buttons_.emplace_back(*b);
  }
}

void SoundCues::WatchShots() {
  std::erase_if(seats_, [](const Seat& s) { return !s.player; });
  for (PlayerController* p : world().FindAllOfType<PlayerController>()) {
    auto it = std::find_if(seats_.begin(), seats_.end(),
                           [p](const Seat& s) { return s.player.get() == p; });
    if (it == seats_.end()) {
      seats_.push_back({engine::Ref<PlayerController>(*p), p->BulletFx, p->HasShot});
      continue;
    }
    if (p->HasShot && !it->hasShot && PulledTrigger(*p)) {
      const bool live = std::find(muzzlesShown_.begin(), muzzlesShown_.end(), p->BulletFx.get()) !=
                        muzzlesShown_.end();
      if (!live) Play(Cue::EmptyClick, 0.8f);
    }
    it->hasShot = p->HasShot;
  }
  muzzlesShown_.clear();
}

void SoundCues::WatchBarrel() {
  if (!barrel_) {
    auto all = world().FindAllOfType<CylenderRotator2D>(true);
    if (all.empty()) {
      spinning_ = false;
      return;
    }
    barrel_ = engine::Ref<CylenderRotator2D>(*all.front());
    spinning_ = barrel_->Rotate;
  }
  if (barrel_->Rotate && !spinning_) Play(Cue::BarrelSpin, 0.6f);
  spinning_ = barrel_->Rotate;
}

void SoundCues::WatchWinnings() {
  engine::SceneObject* o = winAmount_.Get(world());
  engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  const int amount = Amount(text->text());
  // The winnings count down while they fly into the money display.
  const double now = world().time().unscaledTime;
  if (amount >= 0 && lastWinnings_ > amount && o->activeInHierarchy() && now >= nextCoins_) {
    Play(Cue::Coins, 0.7f);
    nextCoins_ = now + kCoinsSpacing;
  }
  lastWinnings_ = amount;
}

}  // namespace content
