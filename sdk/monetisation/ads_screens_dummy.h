#pragma once
// The placeholder ad screens: a full-screen interstitial and a full-screen rewarded video,
// each with a close button, and an optional banner strip. The house-ad network opens them and
// the close buttons hand the ad back to it; the ads manager does the bookkeeping.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "sdk/services/house_ads.h"
#include "engine/ui/button.h"

namespace TessalySDKSlim {

class AdsScreensDummy : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> InterstitialScreen;
  engine::Ref<engine::SceneObject> RewardVideoScreen;
  engine::Ref<engine::Button> InterstitialScreenCloseButton;
  engine::Ref<engine::Button> RewardVideoScreenCloseButton;
  /// Shown while the network shows the banner; may be left empty.
  engine::Ref<engine::SceneObject> BannerScreen;

  /// Hides the screens, wires the close buttons and listens to the network.
  void OnCreate() override;
  void OnDestroy() override;

  /// Shows the interstitial screen.
  void OnInterstitialOpened(const std::string& i_Placement);
  /// Hides the interstitial screen and tells the network the player closed it.
  void interstitialClosedButtonClick();
  /// Shows the rewarded-video screen.
  void OnRewardVideoOpened(const std::string& i_Placement);
  /// Hides the rewarded-video screen and tells the network the player closed it.
  void rewardVideoClosedButtonClick();

 private:
  void OnOpened(engine::services::AdFormat format, const std::string& placement);
  void OnClosed(engine::services::AdFormat format, const std::string& placement);
  void OnBannerShown(const std::string& placement);
  void OnBannerHidden();
};

}  // namespace TessalySDKSlim
