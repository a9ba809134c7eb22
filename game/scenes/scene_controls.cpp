/*
 * Small components that tie scene objects to the game's managers and to each other. Button
 * handlers are subscribed in OnCreate; a click then reaches a named operation, the sound manager
 * or the menu manager. The rest adjust their own object, once at the start or every frame.
 */
#include "game/scenes/scene_controls.h"

#include "engine/anim/particle_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/presentation/image_toggle.h"
#include "sdk/presentation/menu_manager_base.h"
#include "game/scenes/screen_welcome.h"
#include "sdk/presentation/sound_manager_base.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "game/duel/storage_manager.h"
#include "game/duel/game_managers.h"

namespace content {

void ButtonCall::OnCreate() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    world().log().Warning("ButtonCall on '" + sceneObject().name + "' has no button.");
    return;
  }
  // Read once, here: changing the trigger later doesn't move the subscription.
  switch (when) {
    case When::Click:
      button->onClick.Subscribe(this, &ButtonCall::Fire);
      break;
    case When::Press:
      button->onPress.Subscribe(this, &ButtonCall::Fire);
      break;
    case When::Release:
      button->onRelease.Subscribe(this, &ButtonCall::Fire);
      break;
  }
}

void ButtonCall::Fire() {
  // Target and operation are looked up at each firing, so both may be filled in after creation;
  // with no target the press does nothing.
  if (engine::Component* t = target.get()) t->CallByName(operation);
}

void FxAutoHide::OnUpdate() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  // Switched off, not destroyed, so the effect can be shown again.
  if (particles && !particles->IsAlive(true)) sceneObject().SetActive(false);
}

// Runs late so that it copies the rotation the source got in this frame's updates. Only the local
// rotation is copied, so the two look aligned only if their parents are.
void FollowRotation::OnLateUpdate() {
  if (engine::SceneObject* s = source.get()) node().SetLocalRotation(s->node().localRotation());
}

void StackedBill::OnStart() {
  // The sibling index serves as the number of bills underneath: with a lift of 0.1, index 0 stays
  // put and index 2 rises by 0.2. It is read once, so later changes of order don't move the bill.
  const int below = node().GetSiblingIndex();
  engine::Vec3 p = node().localPosition();
  p.y += lift * static_cast<float>(below);
  node().SetLocalPosition(p);
}

using TessalySDKSlim::SoundManagerV1::SoundManager;

void MuteToggle::OnCreate() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    world().log().Warning("MuteToggle on '" + sceneObject().name + "' has no button.");
    return;
  }
  button->onClick.Subscribe(this, &MuteToggle::Flip);
}

// The mute state may have changed while the switch was hidden, so the picture is refreshed each
// time.
void MuteToggle::OnEnable() {
  Show();
}

bool MuteToggle::Muted() const {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return false;
  return channel == Channel::Music ? sound->IsMusicMuted() : sound->IsSFXMuted();
}

void MuteToggle::Flip() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (channel == Channel::Music) {
    sound->ToggleMusicMute();
  } else {
    sound->ToggleSFXMute();
  }
  // Redrawn from the manager's state instead of flipping the picture, so the two can't drift
  // apart.
  Show();
}

void MuteToggle::Show() {
  // The toggle's on state means audible, hence the negation.
  if (TessalySDKSlim::ImageToggle* t = toggle.get()) t->Set(!Muted());
}

void WelcomeScreenControl::OnCreate() {
  // The screen is registered hidden (a screen found shown at registration is reported), but a
  // screen only takes its reset visibility in its creation hook, which runs when its object is
  // first shown. Showing it once here runs that hook, which hides it again at once.
  if (Screen_Welcome* s = screen.get()) s->sceneObject().SetActive(true);
  if (engine::Button* b = playButton.get())
    b->onClick.Subscribe(this, &WelcomeScreenControl::Dismiss);
}

void WelcomeScreenControl::OnStart() {
  splash_ = world().FindFirstOfType<TessalySDKSlim::SplashScreenManager>();
  if (engine::Text* text = greeting.get()) {
    // Without a storage manager this counts as a first launch: 1 gives the stranger's greeting, 2
    // or more the returning one.
    const int launches = TessalySDKSlim::StorageManager::Instance()
                             ? TessalySDKSlim::StorageManager::Instance()->GameLaunchCount()
                             : 1;
    text->SetText(launches > 1 ? "WELCOME BACK, PARTNER!" : "WELCOME, STRANGER!");
  }
}

void WelcomeScreenControl::OnUpdate() {
  if (opened_) return;
  // If no splash screen was found there is nothing to wait for, and the menu opens on the first
  // update.
  if (TessalySDKSlim::SplashScreenManager* s = splash_.get(); s && !s->IsFinished) return;
  opened_ = true;
  if (auto* menus = TessalySDKSlim::MenuManagerV1::MenuManagerBase::Instance())
    menus->OpenMenuScreen("Screen_Welcome");
}

void WelcomeScreenControl::Dismiss() {
  if (auto* menus = TessalySDKSlim::MenuManagerV1::MenuManagerBase::Instance())
    menus->CloseMenuScreen("Screen_Welcome");
}

}  // namespace content
