/*
 * Open and Close each run a chain in which every step calls the next, so an override that does not
 * continue the chain leaves the later steps undone. The manager is looked up at each hook and may
 * be absent; the screen then still changes visibility, but nothing is recorded.
 */
#include "sdk/presentation/menu_screen_base.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/menu_manager_base.h"

namespace TessalySDKSlim::MenuManagerV1 {

using GameManagerV1::GameManagerBase;

void MenuScreenBase::OnCreate() {
  OnGame_Reset();
}

void MenuScreenBase::OnEnable() {
  GameManagerBase::OnGameReset->Subscribe(this, &MenuScreenBase::OnGame_Reset);
}

void MenuScreenBase::OnDisable() {
  GameManagerBase::OnGameReset->Unsubscribe(this, &MenuScreenBase::OnGame_Reset);
}

void MenuScreenBase::OnGame_Reset() {
  // Visibility is set directly, outside the open and close chains, so no manager hook runs; the
  // manager empties its record in its own reset handler.
  sceneObject().SetActive(!HideOnReset);
}

void MenuScreenBase::Open() {
  OnScreenOpenStart();
}

void MenuScreenBase::OnScreenOpenStart() {
  // The manager is told before OpenAnim, so its start hook runs before this chain has activated
  // the object.
  if (MenuManagerBase* menus = MenuManagerBase::Instance()) menus->OnMenu_ScreenOpenStart(this);
  OpenAnim();
}

void MenuScreenBase::OpenAnim() {
  sceneObject().SetActive(true);
  OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd() {
  if (MenuManagerBase* menus = MenuManagerBase::Instance()) menus->OnMenu_ScreenOpenEnd(this);
}

void MenuScreenBase::Close() {
  OnScreenCloseStart();
}

void MenuScreenBase::OnScreenCloseStart() {
  if (MenuManagerBase* menus = MenuManagerBase::Instance()) menus->OnMenu_ScreenCloseStart(this);
  CloseAnim();
}

void MenuScreenBase::CloseAnim() {
  // Deactivation comes before the end step, so the manager drops the screen from its record only
  // once the object is hidden.
  sceneObject().SetActive(false);
  OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd() {
  if (MenuManagerBase* menus = MenuManagerBase::Instance()) menus->OnMenu_ScreenCloseEnd(this);
}

void MenuScreenBase::OpenDebug() {
  if (world().app().isPlaying) Open();
}

void MenuScreenBase::CloseDebug() {
  if (world().app().isPlaying) Close();
}

}  // namespace TessalySDKSlim::MenuManagerV1
