/*
 * Decides at each level load whether the promotion window opens, and fills it whenever it is
 * enabled. Lost and completed levels raise two counters, onLevelLoaded compares them with their
 * limits, and show and closeWindow both zero them. Activating the object leads to OnEnable, which
 * picks the content and wires the buttons, so show itself deals only with the counters and the
 * slide.
 */
#include "sdk/monetisation/cross_promo_vid.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "sdk/storage/storage_manager_base.h"
#include "sdk/util/utils.h"

namespace TessalySDKSlim {

using GameManagerV1::GameManagerBase;

void CrossPromoVid::OnCreate() {
  m_GameManager = world().FindFirstOfType<GameManagerBase>();
  // Wired before the game manager check, so a window without a game manager can still be closed.
  if (m_CloseBtn) m_CloseBtn->onClick.Subscribe(this, &CrossPromoVid::closeWindow);
  if (!m_GameManager) {
    world().log().Error("CrossPromoVid: no GameManager in the scene; the window stays passive");
    return;
  }
  GameManagerBase::OnLevelStarted->Subscribe(this, &CrossPromoVid::onLevelStarted);
  GameManagerBase::OnLevelLoaded->Subscribe(this, &CrossPromoVid::onLevelLoaded);
  GameManagerBase::OnLevelFailedNoContinue->Subscribe(this, &CrossPromoVid::onLevelFailed);
  GameManagerBase::OnLevelCompleted->Subscribe(this, &CrossPromoVid::onLevelCompleted);
  m_IsSubscribed = true;
}

void CrossPromoVid::OnDestroy() {
  if (m_CloseBtn) m_CloseBtn->onClick.Unsubscribe(this, &CrossPromoVid::closeWindow);
  if (!m_IsSubscribed) return;
  GameManagerBase::OnLevelStarted->Unsubscribe(this, &CrossPromoVid::onLevelStarted);
  GameManagerBase::OnLevelLoaded->Unsubscribe(this, &CrossPromoVid::onLevelLoaded);
  GameManagerBase::OnLevelFailedNoContinue->Unsubscribe(this, &CrossPromoVid::onLevelFailed);
  GameManagerBase::OnLevelCompleted->Unsubscribe(this, &CrossPromoVid::onLevelCompleted);
  m_IsSubscribed = false;
}

// Answers 0 without a store. OnStart then leaves the window as it is, and onLevelLoaded treats the
// launch as a later one.
int CrossPromoVid::LaunchCount() const {
  StorageManagerBase* store = StorageManagerBase::Instance();
  return store ? store->GameLaunchCount() : 0;
}

void CrossPromoVid::OnStart() {
  if (ShowOnFirstLaunch) {
    sceneObject().SetActive(true);
    return;
  }
  const int launches = LaunchCount();
  if (launches == 1) {
    sceneObject().SetActive(false);
  } else if (launches >= 2) {
    sceneObject().SetActive(true);
  }
}

void CrossPromoVid::OnEnable() {
  if (m_AdConfigs.empty()) {
    world().log().Warning("CrossPromoVid: no promoted game to show");
  } else {
    const int count = static_cast<int>(m_AdConfigs.size());
    // The index must stay below count: with three games it is 0, 1 or 2. Each showing draws anew,
    // so the same game may come up twice in a row.
    m_CurrentAd = m_AdConfigs[static_cast<std::size_t>(world().random().Range(0, count))];
  }
  if (!m_PromoTexts.empty() && m_Promotext) {
    const int count = static_cast<int>(m_PromoTexts.size());
    m_Promotext->SetText(m_PromoTexts[static_cast<std::size_t>(world().random().Range(0, count))]);
  }
  if (m_PromoPlayer && m_CurrentAd) {
    m_PromoPlayer->SetClip(m_CurrentAd->PromoClip);
    m_PromoPlayer->Play();
  }
  if (m_PlayBtn) {
    // OnEnable runs at every showing, so without clearing, the second showing would make one tap
    // call onPlay twice. Clear also drops listeners added elsewhere.
    m_PlayBtn->onClick.Clear();
    m_PlayBtn->onClick.Subscribe(this, &CrossPromoVid::onPlay);
  }
  if (m_PromoPlayer)
    if (auto* videoButton = m_PromoPlayer->GetComponent<engine::Button>()) {
      videoButton->onClick.Clear();
      videoButton->onClick.Subscribe(this, &CrossPromoVid::onPlay);
    }
}

void CrossPromoVid::onLevelStarted() {
  sceneObject().SetActive(false);
}

void CrossPromoVid::onLevelFailed() {
  ++m_GameOverCounter;
}

void CrossPromoVid::onLevelCompleted() {
  ++m_GameWonCounter;
}

void CrossPromoVid::onLevelLoaded() {
  // The counters are compared separately, not added up. With both limits at 3, two losses and two
  // completions after a close keep the window shut; a third loss opens it at the next load.
  if ((!m_StartCounters && LaunchCount() != 1) || m_GameOverCounter >= ShowGameOverCountdown ||
      m_GameWonCounter >= ShowGameWonCountdown)
    show();
}

std::int64_t CrossPromoVid::SlideId() const {
  return m_Parent ? static_cast<std::int64_t>(m_Parent->sceneObject().id()) : 0;
}

void CrossPromoVid::show() {
  m_GameOverCounter = 0;
  m_GameWonCounter = 0;
  m_StartCounters = false;
  sceneObject().SetActive(true);
  if (!m_Parent) return;
  engine::Tweens& tweens = engine::Tweens::Of(world());
  // During a slide the current x is only a point on the way; taking it as the target would leave
  // the window in the wrong place.
  if (tweens.IsTweening(SlideId())) return;
  const float x = m_Parent->anchoredPosition().x;
  // The resting position is the target and its mirror image the start: with x at 300 the window
  // slides from -300 to 300.
  tweens.AnchorPosX(*m_Parent, x, k_SlideSeconds).From(-x).SetUpdate(true).SetId(SlideId());
}

void CrossPromoVid::closeWindow() {
  m_GameOverCounter = 0;
  m_GameWonCounter = 0;
  m_StartCounters = true;
  sceneObject().SetActive(false);
}

void CrossPromoVid::onPlay() {
  if (!m_CurrentAd) return;
  Utils::OpenCrossPromoUrlStore(m_CurrentAd->AndroidAppID, m_CurrentAd->IOSAppID);
}

}  // namespace TessalySDKSlim
