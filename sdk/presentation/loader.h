#pragma once
// The loading screen of the start scene: loads the game scene in the background, with its
// activation held back, while a progress bar creeps to 90 % at one hundredth per frame; once
// the load is ready it waits DelayToSwitchScene seconds, fills the bar and lets the new scene
// replace the start scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"

class Loader : public engine::Component {
 public:
  /// The scene to load.
  std::string SceneName;
  /// The progress bar (0..1).
  engine::Ref<engine::Slider> Slider;
  /// Seconds (scaled) between "loaded" and the switch.
  float DelayToSwitchScene = 2.0f;
  /// The finishing step has been started.
  bool m_IsInitStop = false;
  /// The loaded scene may now be activated.
  bool m_IsSwitchAllowed = false;

  /// Starts the load routine and the progress routine.
  void OnCreate() override;

 protected:
  /// "StopProgress" starts the finishing routine.
  void DeclareCallables(Callables& callables) override;

 private:
  engine::Routine LoadRoutine();
  engine::Routine ProgressRoutine();
  /// The finishing routine: the delay, a full bar, then the switch is allowed.
  engine::Routine StopProgress();
};
