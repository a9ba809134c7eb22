/*
 * Forwards a HUD button's press and release to the input manager by wrapping the button's two
 * callbacks. Enabling saves the current actions and installs lambdas that run those first;
 * disabling writes the saved ones back, so the two calls work as a pair around m_JoinedButton.
 */
#include "game/duel/hud_manager.h"

#include "engine/core/scene_object.h"
#include "game/duel/input_manager.h"
#include "sdk/presentation/extended_button.h"
#include "sdk/util/extension_methods.h"

void HUDManager::DeclareCallables(Callables& c) {
  c.Add("SetRefs", [this] { SetRefs(); });
  c.Add("InputDown", [this] { InputDown(); });
  c.Add("InputUp", [this] { InputUp(); });
}

void HUDManager::OnEnable() {
  TessalySDKSlim::ExtendedButton* button = InputButton.get();
  if (!button) return;
  // The button holds one action per event: chain ours after what is there, and keep what was
  // there to put back when this component leaves. A destroyed HUDManager is never called.
  m_JoinedButton = button;
  m_PreviousOnDown = button->onDown;
  m_PreviousOnUp = button->onUp;
  engine::Ref<HUDManager> self = this;
  button->onDown = [previous = m_PreviousOnDown, self] {
    if (previous) previous();
    if (HUDManager* h = self.get()) h->InputDown();
  };
  button->onUp = [previous = m_PreviousOnUp, self] {
    if (previous) previous();
    if (HUDManager* h = self.get()) h->InputUp();
  };
}

void HUDManager::OnDisable() {
  // Works on the button joined in OnEnable, not on InputButton, which SetRefs may have pointed
  // elsewhere in between.
  if (TessalySDKSlim::ExtendedButton* button = m_JoinedButton.get()) {
    // An empty saved action is replaced by a lambda that does nothing, so the button is left with
    // something callable in either case.
    button->onDown = m_PreviousOnDown ? m_PreviousOnDown : [] {};
    button->onUp = m_PreviousOnUp ? m_PreviousOnUp : [] {};
  }
  m_JoinedButton = nullptr;
  m_PreviousOnDown = nullptr;
  m_PreviousOnUp = nullptr;
}

void HUDManager::SetRefs() {
  InputButton = TessalySDKSlim::ExtensionMethods::FindDeepChild<TessalySDKSlim::ExtendedButton>(
      &node(), k_InputButtonName);
}

void HUDManager::InputDown() {
  if (InputManager* input = InputManager::Instance()) input->InputDown();
}

void HUDManager::InputUp() {
  if (InputManager* input = InputManager::Instance()) input->InputUp();
}
