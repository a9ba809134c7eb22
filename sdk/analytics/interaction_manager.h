#pragma once
// The holder of the rate-us popup: the manager registry references this component, and the
// analytics manager reaches the popup through it. No behaviour of its own. The popup itself
// lives with monetisation, above analytics; analytics knows it only as a RateUsPrompt.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/base/game_settings.h"

namespace TessalySDKSlim {

/// What the analytics manager asks of the rate-us popup at a level's load and completion.
class RateUsPrompt : public engine::Component {
 public:
  /// Opens the popup when rating is on, the mode matches and the (reported) level is listed.
  virtual void TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) = 0;
};

class InteractionManager : public engine::Component {
 public:
  /// Out of line, so that a program holding an InteractionManager links its module (and with it
  /// the registry's filler for this type).
  ~InteractionManager() override;
  /// The scene's rate-us popup; set in the scene.
  engine::Ref<TessalySDKSlim::RateUsPrompt> RateUsPopup;
};

}  // namespace TessalySDKSlim
