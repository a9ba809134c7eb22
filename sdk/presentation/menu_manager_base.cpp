/*
 * A request names a screen's class; the manager looks it up in MenuScreensRefs and calls the
 * screen's Open or Close. The screen then runs its own steps and reports back through the OnMenu_
 * hooks, of which only the two end hooks change OpenedScreens. A screen that delays its end step
 * therefore also delays the record. Lookup uses class names, while the record holds object names.
 */
#include "sdk/presentation/menu_manager_base.h"

#include <algorithm>

#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/menu_screen_base.h"

namespace TessalySDKSlim::MenuManagerV1 {

using GameManagerV1::GameManagerBase;

void MenuManagerBase::OnStart() {
  Singleton<MenuManagerBase>::OnStart();
}

void MenuManagerBase::OnEnable() {
  GameManagerBase::OnGameReset->Subscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnDisable() {
  Singleton<MenuManagerBase>::OnDisable();
  GameManagerBase::OnGameReset->Unsubscribe(this, &MenuManagerBase::OnCoreLoop_Reset);
}

void MenuManagerBase::OnCoreLoop_Reset() {
  // Only the record is emptied; no screen is closed and no close hook runs from here.
  OpenedScreens.clear();
}

void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase* /*i_MenuScreen*/) {}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen) {
  if (i_MenuScreen) OpenedScreens.push_back(i_MenuScreen->name());
}

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase* /*i_MenuScreen*/) {}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen) {
  if (!i_MenuScreen) return;
  auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_MenuScreen->name());
  // A name that is not recorded, for example because a game reset has emptied the list since the
  // opening, is ignored.
  if (it != OpenedScreens.end()) OpenedScreens.erase(it);
}

MenuScreenBase* MenuManagerBase::Registered(const std::string& i_MenuScreen) const {
  if (!MenuScreensRefs) return nullptr;
  const auto* screen = MenuScreensRefs->MenuScreenList.Find(i_MenuScreen);
  // Find yields null for an unknown name, and a stored reference may itself be empty, so callers
  // get nullptr in both cases.
  return screen ? screen->get() : nullptr;
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen) {
  if (MenuScreenBase* screen = Registered(i_MenuScreen)) {
    screen->Open();
    return;
  }
  world().log().Error("Can't open " + i_MenuScreen + " Menu. Null Ref.");
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen) {
  if (MenuScreenBase* screen = Registered(i_MenuScreen)) {
    screen->Close();
    return;
  }
  world().log().Error("Can't close " + i_MenuScreen + " Menu. Null Ref.");
}

void MenuManagerBase::CloseAll() {
  if (!MenuScreensRefs) return;
  // A copy: a closing may change the registry.
  std::vector<engine::Ref<MenuScreenBase>> screens;
  for (auto& [name, screen] : MenuScreensRefs->MenuScreenList) screens.push_back(screen);
  for (auto& screen : screens)
    if (screen) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const {
  MenuScreenBase* screen = Registered(i_MenuScreen);
  if (!screen) return false;
  // The class name has served only to find the screen; the comparison needs the object name,
  // because that is what OnMenu_ScreenOpenEnd stored.
  return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->name()) !=
         OpenedScreens.end();
}

}  // namespace TessalySDKSlim::MenuManagerV1
