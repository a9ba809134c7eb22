#pragma once
// The screen registry: a component on the common parent of the menu screens. On creation it
// hands itself to the menu manager and registers every screen below it (inactive ones too)
// under the name of the screen's class; screens are expected to start hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/base/execution_order.h"
#include "sdk/presentation/menu_screen_base.h"
#include "sdk/util/serialized_dictionary.h"

namespace TessalySDKSlim::MenuManagerV1 {

class MenuScreensRefs : public engine::Component {
 public:
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::MenuScreenRef)

  /// Filled only by reloadScreensList().
  std::vector<engine::Ref<MenuScreenBase>> ScreensList;
  /// A screen reference with no use in the kit.
  engine::Ref<MenuScreenBase> m_Screen;
  /// Class name of the screen -> the screen.
  SerializedDictionary<std::string, engine::Ref<MenuScreenBase>> MenuScreenList;

  /// Registration: into the menu manager, then every screen below this object.
  void OnCreate() override;

  /// Adds the pair; a name already present is reported ("Menu Screen already in the game.
  /// ...") and the first screen stays.
  void AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase);
  /// Deactivates the object of every screen in ScreensList (an editor convenience).
  void HideAllScreens();
  /// ScreensList := the screen component of each direct child, in child order (an empty
  /// entry for a child without one). An editor convenience.
  void reloadScreensList();
};

}  // namespace TessalySDKSlim::MenuManagerV1
