/*
 * Decides whether a finished or loaded level may open the popup, and turns each answer into a log
 * line, an analytics report and a close. Settings are read again at every call and nothing is
 * cached, so a changed group counts from the next attempt. The button handlers are attached while
 * the component is enabled, and showing or closing just switches the canvas's scene object.
 */
#include "sdk/monetisation/rate_us_pop_up.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/monetisation/sdk_access.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/util/utils.h"

namespace TessalySDKSlim {

namespace {
// Stands in a default group when there is no asset. It is static, so the returned reference stays
// valid after the call.
const RateUsEditor& Settings() {
  if (const GameSettings* settings = GameSettings::Instance()) return settings->RateUs;
  static const RateUsEditor k_Defaults;
  return k_Defaults;
}

void SetCanvasShown(const engine::Ref<engine::Canvas>& canvas, bool shown) {
  if (canvas) canvas->sceneObject().SetActive(shown);
}
}  // namespace

ePopupMode RateUsPopUp::RateUsPopupMode() const {
  return Settings().RateUsPopupMode;
}

std::vector<int> RateUsPopUp::RateUsLevels() const {
  return Settings().RateUsLevels;
}

// Goes past Settings() on purpose: without the asset the answer must be false, whatever the
// defaults hold. The namespace prefix is needed because the plain name would find this member
// instead of the free function.
bool RateUsPopUp::IsRateUsEnabled() const {
  const GameSettings* settings = GameSettings::Instance();
  return settings && TessalySDKSlim::IsRateUsEnabled(settings->RateUs);
}

void RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) {
  if (!IsRateUsEnabled()) return;
  if (i_PopupMode != RateUsPopupMode()) return;
  // The list comes back by value, so one local copy supplies both ends of the search. With levels
  // 6, 15 and 25, level 15 goes on and 16 returns.
  const std::vector<int> levels = RateUsLevels();
  if (std::find(levels.begin(), levels.end(), i_LevelId) == levels.end()) return;
  world().log().Info("RateUsPopUp: Showing rate us dialog on level: " + std::to_string(i_LevelId));
  ShowRateUs();
}

void RateUsPopUp::ShowRateUs() {
  SetCanvasShown(CanvasRoot, true);
}

void RateUsPopUp::Close() {
  SetCanvasShown(CanvasRoot, false);
}

void RateUsPopUp::Report(const char* answer) {
  // Without an analytics manager the answer is still logged and the popup still closes.
  if (AnalyticsManager* analytics = FindManager(&ManagersBase::Analytics))
    analytics->LogRateUsEvent(answer);
}

void RateUsPopUp::ButtonLaterOnClick() {
  world().log().Info("RateUsPopUp: Player clicked on Later");
  Report("Later");
  Close();
}

void RateUsPopUp::ButtonNoOnClick() {
  world().log().Info("RateUsPopUp: Player clicked on No");
  Report("No");
  Close();
}

void RateUsPopUp::ButtonYesOnClick() {
  world().log().Info("RateUsPopUp: Player clicked on Yes");
  Report("Yes");
  if (const GameSettings* settings = GameSettings::Instance()) {
    OpenAppStoreURL(settings->General);
  } else {
    OpenAppStoreURL(GeneralEditor());  // no ids: the store opener reports the empty one
  }
  Close();
}

void RateUsPopUp::OnEnable() {
  if (ButtonLater) ButtonLater->onClick.Subscribe(this, &RateUsPopUp::ButtonLaterOnClick);
  if (ButtonNo) ButtonNo->onClick.Subscribe(this, &RateUsPopUp::ButtonNoOnClick);
  if (ButtonYes) ButtonYes->onClick.Subscribe(this, &RateUsPopUp::ButtonYesOnClick);
}

void RateUsPopUp::OnDisable() {
  // Each pair must match its Subscribe in OnEnable, since object and method together name the
  // handler to remove.
  if (ButtonLater) ButtonLater->onClick.Unsubscribe(this, &RateUsPopUp::ButtonLaterOnClick);
  if (ButtonNo) ButtonNo->onClick.Unsubscribe(this, &RateUsPopUp::ButtonNoOnClick);
  if (ButtonYes) ButtonYes->onClick.Unsubscribe(this, &RateUsPopUp::ButtonYesOnClick);
}

}  // namespace TessalySDKSlim
