#include "sdk/presentation/splash_screen_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "sdk/util/extension_methods.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {

void SplashScreenManager::OnAwakeEvent() {
  Singleton<SplashScreenManager>::OnAwakeEvent();
  initRefs();
  if (world().app().isEditor ? ShowSplashOnEditor : ShowSplash) showSplash();
}

void SplashScreenManager::initRefs() {
  if (!m_SplashCanvas) m_SplashCanvas = GetComponentInChildren<engine::Canvas>();
  if (!m_SplashBackground)
    m_SplashBackground =
        ExtensionMethods::FindDeepChild<engine::Image>(&node(), "SplashBackground");
  if (!m_SplashLogo)
    m_SplashLogo = ExtensionMethods::FindDeepChild<engine::Image>(&node(), "SplashLogo");
}

void SplashScreenManager::OnValidate() {
  if (IsAlive()) initRefs();
}

void SplashScreenManager::showSplash() {
  IsFinished = false;
  if (m_SplashBackground) m_SplashBackground->sceneObject().SetActive(true);

  auto& tweens = engine::Tweens::Of(world());
  engine::Sequence sequence = tweens.NewSequence();
  // Tied to this manager, so that no callback reaches it once it is destroyed.
  sequence.SetTarget(*this);
  sequence.InsertCallback(0.025f,
                          [this] { ExtensionMethods::InvokeSafe(OnSplashScreenShownStart); });
  sequence.AppendInterval(LogoFadeDelay);
  // (A garbage-collected runtime would collect the logo's memory once its fade is done; here
  // the image simply stays, faded out.)
  if (m_SplashLogo) sequence.Append(tweens.Fade(*m_SplashLogo, 0, LogoFadeDuration));
  sequence.AppendInterval(BackgroundFadeDelay);
  sequence.InsertCallback(
      LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + 0.5f * BackgroundFadeDuration,
      [this] { setIsFinished(); });
  if (m_SplashBackground)
    sequence.Append(tweens.Fade(*m_SplashBackground, 0, BackgroundFadeDuration));
  sequence.OnComplete([this] { onSequenceCompleted(); });
  sequence.OnKill([this] { onSequenceCompleted(); });
}

void SplashScreenManager::onSequenceCompleted() {
  if (m_SplashCanvas) m_SplashCanvas->sceneObject().SetActive(false);
  ExtensionMethods::InvokeSafe(OnSplashScreenShownFinished);
}

namespace {
// The registry's Reset fills its SplashScreen reference through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.SplashScreen); });

}  // namespace

}  // namespace TessalySDKSlim
