#pragma once
// The menu manager: opens and closes the registered menu screens by the name of their class
// and keeps the names of the screens whose opening has completed. A game reset empties that
// record (the screens themselves return to their default visibility on the same event).
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "sdk/base/execution_order.h"
#include "sdk/base/singleton.h"
#include "sdk/presentation/menu_screens_refs.h"
#include "sdk/util/type_name.h"

namespace TessalySDKSlim::MenuManagerV1 {

class MenuScreenBase;

class MenuManagerBase : public Singleton<MenuManagerBase> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.MenuManagerV1.MenuManagerBase";
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::MenuManager)

  /// The screen registry; written by the registry on its creation. May be empty.
  engine::Ref<::TessalySDKSlim::MenuManagerV1::MenuScreensRefs> MenuScreensRefs;
  /// Object names of the screens whose opening has completed, in completion order.
  std::vector<std::string> OpenedScreens;

  /// The singleton base's start step.
  void OnStart() override;
  /// The singleton base's disable step, then the unsubscription from the game reset.
  void OnDisable() override;
  /// Subscribes OnCoreLoop_Reset to the game-reset event.
  void OnEnable() override;
  /// Empties OpenedScreens.
  virtual void OnCoreLoop_Reset();
  /// Nothing.
  virtual void OnMenu_ScreenOpenStart(MenuScreenBase* i_MenuScreen);
  /// Appends the screen's object name to OpenedScreens (also when already there).
  virtual void OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen);
  /// Nothing.
  virtual void OnMenu_ScreenCloseStart(MenuScreenBase* i_MenuScreen);
  /// Removes the first occurrence of the screen's object name from OpenedScreens.
  virtual void OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen);

  /// Opens the screen registered under this class name; else logs "Can't open {name} Menu.
  /// Null Ref." and changes nothing.
  void OpenMenuScreen(const std::string& i_MenuScreen);
  /// Closes it; else logs "Can't close {name} Menu. Null Ref.".
  void CloseMenuScreen(const std::string& i_MenuScreen);
  /// Close() on every registered screen, in registration order (nothing without a registry).
  void CloseAll();
  /// Whether the screen registered under this class name has completed an opening that no
  /// closing or game reset has undone since; false for an unregistered name.
  bool IsScreenOpened(const std::string& i_MenuScreen) const;
  /// The registered screen of class T, or nullptr.
  template <class T>
  T* GetMenuScreen() const {
    if (!MenuScreensRefs) return nullptr;
    const auto* screen = MenuScreensRefs->MenuScreenList.Find(ShortTypeName(typeid(T)));
    return screen ? dynamic_cast<T*>(screen->get()) : nullptr;
  }

 private:
  /// The screen registered under the name, or nullptr.
  MenuScreenBase* Registered(const std::string& i_MenuScreen) const;
};

}  // namespace TessalySDKSlim::MenuManagerV1
