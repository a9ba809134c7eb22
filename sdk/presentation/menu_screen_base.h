#pragma once
// One full-screen menu: a component on the screen's own object. Opening and closing run as a
// chain of overridable steps — the manager's start hook, the screen's animation step, the
// screen's end step, the manager's end hook — so that a screen can animate in and out by
// overriding OpenAnim / CloseAnim and calling the end step once its animation has finished.
// The base steps switch the object's visibility at once.
#include "engine/core/component.h"

namespace TessalySDKSlim::MenuManagerV1 {

class MenuScreenBase : public engine::Component {
 public:
  /// After a game reset (and at creation) the object is active exactly when this is false.
  bool HideOnReset = true;

  /// Applies OnGame_Reset at once, so a screen hides itself by default.
  void OnCreate() override;
  void OnStart() override {}
  /// Subscribes OnGame_Reset to the game-reset event.
  void OnEnable() override;
  void OnDisable() override;

  /// Active exactly when HideOnReset is false.
  virtual void OnGame_Reset();
  /// OnScreenOpenStart().
  virtual void Open();
  /// The manager's OnMenu_ScreenOpenStart(this), then OpenAnim().
  virtual void OnScreenOpenStart();
  /// Activates the object, then OnScreenOpenEnd().
  virtual void OpenAnim();
  /// The manager's OnMenu_ScreenOpenEnd(this): from here the screen counts as open.
  virtual void OnScreenOpenEnd();
  /// OnScreenCloseStart().
  virtual void Close();
  /// The manager's OnMenu_ScreenCloseStart(this), then CloseAnim().
  virtual void OnScreenCloseStart();
  /// Deactivates the object, then OnScreenCloseEnd().
  virtual void CloseAnim();
  /// The manager's OnMenu_ScreenCloseEnd(this).
  virtual void OnScreenCloseEnd();
  /// Open() while the game is running; nothing otherwise.
  virtual void OpenDebug();
  /// Close() while the game is running; nothing otherwise.
  virtual void CloseDebug();
};

}  // namespace TessalySDKSlim::MenuManagerV1
