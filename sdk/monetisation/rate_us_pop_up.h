#pragma once
// The rate-us popup. The analytics manager asks it on every level load and completion; it opens
// when rating is switched on remotely, the moment matches the configured mode and the level is
// one of the configured levels (GameSettings' RateUs group). The player answers Later, No or
// Yes: every answer is logged and reported ("RateUs"), Yes also opens the game's store page,
// and every answer closes the popup. It remembers nothing: it opens again whenever the
// conditions hold again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/base/game_settings.h"

namespace TessalySDKSlim {

class RateUsPopUp : public RateUsPrompt {
 public:
  engine::Ref<engine::Button> ButtonLater;
  engine::Ref<engine::Button> ButtonNo;
  engine::Ref<engine::Button> ButtonYes;
  /// The canvas whose scene object is the popup.
  engine::Ref<engine::Canvas> CanvasRoot;

  /// GameSettings' RateUs.RateUsPopupMode (LevelComplete without the asset).
  ePopupMode RateUsPopupMode() const;
  /// GameSettings' RateUs.RateUsLevels (6, 15, 25 without the asset).
  std::vector<int> RateUsLevels() const;
  /// GameSettings' RateUs.IsRateUsEnabled (the remote switch); false without the asset.
  bool IsRateUsEnabled() const;

  /// Opens the popup when rating is on, the mode matches and the (reported) level is listed.
  void TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) override;
  /// Shows the popup's canvas object.
  void ShowRateUs();
  /// "Later": logged, reported, closed.
  void ButtonLaterOnClick();
  /// "No": logged, reported, closed.
  void ButtonNoOnClick();
  /// "Yes": logged, reported, the store page opened, closed.
  void ButtonYesOnClick();

  /// Wires the three answers to the buttons that are set.
  void OnEnable() override;
  /// Unwires them.
  void OnDisable() override;

 private:
  void Close();
  void Report(const char* answer);
};

}  // namespace TessalySDKSlim
