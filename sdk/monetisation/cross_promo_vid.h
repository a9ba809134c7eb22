#pragma once
// The cross-promotion window: a video of another of the studio's games, a random slogan, a play
// button (the video is one too) that opens that game's store page, and a close button. It opens
// on level loads: at every load while the player has not closed it since it last showed, except
// on the first launch; on the first launch and after a close only once enough losses or
// completions (ShowGameOverCountdown, ShowGameWonCountdown) have piled up since. It hides when a
// level starts. Each showing picks a game and a slogan and slides the window in.
//
// The component sits on the window's own object. It follows the game manager's lifecycle from
// its creation until it is destroyed, also while the window is hidden.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/monetisation/ad_configuration.h"

namespace TessalySDKSlim {

class CrossPromoVid : public engine::Component {
 public:
  static constexpr float k_SlideSeconds = 0.25f;

  engine::Ref<engine::Button> m_PlayBtn;
  engine::Ref<engine::Button> m_CloseBtn;
  /// The part of the window that slides in.
  engine::Ref<engine::RectTransform> m_Parent;
  engine::Ref<engine::Text> m_Promotext;
  /// Plays the promoted game's clip; its object also carries a button.
  engine::Ref<engine::VideoPlayer> m_PromoPlayer;
  std::vector<std::string> m_PromoTexts;
  std::vector<std::shared_ptr<const AdConfiguration>> m_AdConfigs;
  /// Levels lost without continue since the last showing or close.
  int m_GameOverCounter = 0;
  /// Levels completed since the last showing or close.
  int m_GameWonCounter = 0;
  std::shared_ptr<const AdConfiguration> m_CurrentAd;
  engine::Ref<GameManagerV1::GameManagerBase> m_GameManager;
  /// The player closed the window: from then on only the counters open it.
  bool m_StartCounters = false;
  int ShowGameOverCountdown = 3;
  int ShowGameWonCountdown = 3;
  /// Show the window before the first frame even on the first launch.
  bool ShowOnFirstLaunch = false;

  /// Finds the game manager, wires the close button and follows the lifecycle events.
  void OnCreate() override;
  /// Before the first frame: shown, or hidden on the first launch.
  void OnStart() override;
  /// On every showing: picks a game and a slogan, gives the player the clip, wires play.
  void OnEnable() override;
  /// Ends the lifecycle subscriptions and the close button's.
  void OnDestroy() override;

  void onLevelLoaded();
  void onLevelStarted();
  void onLevelFailed();
  void onLevelCompleted();
  /// Resets the counters and the rule, shows the window and slides it in (unless the slide is
  /// already running).
  void show();
  /// The close button: resets the counters, from now on only the counters open the window.
  void closeWindow();
  /// The play button and the video: the promoted game's store page.
  void onPlay();

 private:
  int LaunchCount() const;
  /// The slide-in tween's id: the sliding rectangle's object.
  std::int64_t SlideId() const;
  bool m_IsSubscribed = false;
};

}  // namespace TessalySDKSlim
