/*
 * OnCreate links this registry to the menu manager and fills MenuScreenList, the map that name
 * lookups use. ScreensList is separate: reloadScreensList fills it from direct children only, and
 * HideAllScreens works on it alone, so neither affects which screens can be opened by name.
 */
#include "sdk/presentation/menu_screens_refs.h"

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/util/extension_methods.h"
#include "sdk/util/type_name.h"

namespace TessalySDKSlim::MenuManagerV1 {

void MenuScreensRefs::OnCreate() {
  if (MenuManagerBase* menus = MenuManagerBase::Instance()) menus->MenuScreensRefs = this;

  std::vector<MenuScreenBase*> screens =
      sceneObject().GetComponentsInChildren<MenuScreenBase>(true);
  const std::function<void(MenuScreenBase*)> registerScreen = [this](MenuScreenBase* screen) {
    // Applied to the dereferenced pointer, typeid gives the screen's most derived class, so the
    // key matches the one GetMenuScreen<T> builds for that class.
    AddScreen(ShortTypeName(typeid(*screen)), screen);
    // An active screen is only reported; it stays registered and active.
    if (screen->sceneObject().activeSelf())
      world().log().Error(screen->name() + " Screen is Opened. Is this correct?");
  };
  ExtensionMethods::ForEach2(screens, registerScreen);
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase) {
  // The key is the class name, so two objects of one screen class collide even when their object
  // names differ.
  if (MenuScreenList.ContainsKey(i_Name)) {
    const std::string objectName =
        ExtensionMethods::IsNull(i_MenuScreenBase) ? "null" : i_MenuScreenBase->name();
    world().log().Error("Menu Screen already in the game. Plese remove duplicates. Menu Name - '" +
                        objectName + "' (" + i_Name + ")");
    return;
  }
  MenuScreenList.Add(i_Name, i_MenuScreenBase);
}

void MenuScreensRefs::HideAllScreens() {
  for (auto& screen : ScreensList)
    if (screen) screen->sceneObject().SetActive(false);
}

void MenuScreensRefs::reloadScreensList() {
  ScreensList.clear();
  for (engine::Node* child : node().children())
    ScreensList.emplace_back(child->sceneObject().GetComponent<MenuScreenBase>());
}

}  // namespace TessalySDKSlim::MenuManagerV1
