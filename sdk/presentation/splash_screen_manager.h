#pragma once
// The splash screen: when the game starts it shows a logo over a full-screen background,
// fades the logo away and then the background, and hides its canvas. IsFinished turns true
// half-way through the background's fade, when the game below can already be seen. The
// sequence runs once per manager; the finished callback may run twice (on completion and
// when the sequence ends), so its handlers must tolerate a second call.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdk/base/singleton.h"

namespace TessalySDKSlim {

class SplashScreenManager : public Singleton<SplashScreenManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.SplashScreenManager";

  /// Raised when the splash sequence starts (0.025 s in).
  std::function<void()> OnSplashScreenShownStart = [] {};
  /// Raised when the sequence has ended, after the canvas was hidden.
  std::function<void()> OnSplashScreenShownFinished = [] {};
  /// Show the splash on a device.
  bool ShowSplash = false;
  /// Show the splash inside the editor.
  bool ShowSplashOnEditor = false;
  /// The splash is not (or no longer) covering the game.
  bool IsFinished = true;
  float LogoFadeDuration = 1.75f;
  /// Seconds the logo stays fully visible.
  float LogoFadeDelay = 1.0f;
  float BackgroundFadeDuration = 1.25f;
  /// Pause between the two fades.
  float BackgroundFadeDelay = 0;
  engine::Ref<engine::Canvas> m_SplashCanvas;
  engine::Ref<engine::Image> m_SplashBackground;
  engine::Ref<engine::Image> m_SplashLogo;

  /// The base hook, initRefs(), then showSplash() when switched on (ShowSplashOnEditor in
  /// the editor, ShowSplash elsewhere).
  void OnAwakeEvent() override;
  /// Fills the empty references: the first canvas on this object or below, and the images
  /// of the descendants "SplashBackground" and "SplashLogo".
  void initRefs();
  /// Builds and starts the splash sequence.
  void showSplash();
  /// IsFinished := true.
  void setIsFinished() { IsFinished = true; }
  /// Hides the canvas's object, then raises OnSplashScreenShownFinished.
  void onSequenceCompleted();
  /// The editor's reset of the component: initRefs().
  void Reset() { initRefs(); }
  /// The editor's validation of changed values: initRefs() unless the object is going away.
  void OnValidate();
};

}  // namespace TessalySDKSlim
