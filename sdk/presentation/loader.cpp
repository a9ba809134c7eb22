/*
 * Two routines start together: one loads the scene, the other moves the bar by frame count, not by
 * real load progress. When the load is ready, the first starts StopProgress by name, and that
 * routine sets the flag the load loop polls each frame.
 */
#include "sdk/presentation/loader.h"

#include <memory>

#include "engine/core/world.h"

void Loader::OnCreate() {
  StartRoutine(LoadRoutine());
  StartRoutine(ProgressRoutine());
}

void Loader::DeclareCallables(Callables& callables) {
  callables.Add("StopProgress", [this] { StartRoutine(StopProgress()); });
}

engine::Routine Loader::LoadRoutine() {
  co_await engine::NextFrame();
  std::shared_ptr<engine::SceneLoad> load = world().LoadSceneAsync(SceneName);
  if (!load) co_return;  // the engine has already said why
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    // A held-back load stands at 0.9 until its activation is allowed.
    if (load->progress() >= 0.9f) {
      // The loop comes back here every frame while the load is held, so this flag makes the
      // finishing routine start once.
      if (!m_IsInitStop) {
        m_IsInitStop = true;
        CallByName("StopProgress");
      }
      if (m_IsSwitchAllowed) load->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine Loader::ProgressRoutine() {
  for (;;) {
    if (!Slider) co_return;
    // A bar starting at 0 gets here after about 90 frames; a bar already filled by StopProgress
    // also ends the routine.
    if (Slider->value() >= 0.9f) {
      co_await engine::NextFrame();
      co_return;
    }
    Slider->SetValue(Slider->value() + 0.01f);
    co_await engine::NextFrame();
  }
}

engine::Routine Loader::StopProgress() {
  co_await engine::WaitForSeconds(DelayToSwitchScene);
  if (Slider) Slider->SetValue(1.0f);
  m_IsSwitchAllowed = true;
}
