// The monetisation content of the game scene: the objects the trace and the bot know by name,
// their visibility at start, and the reuse of the managers a scene already has.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "monetisation_fixture.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/rate_us_pop_up.h"

namespace monetisation_test {
namespace {

TEST_F(SceneTest, TracedObjectsCarryTheirNamesAndStartHiddenButTheWindowOnALaterLaunch) {
  Build();
  Step();
  for (std::string_view name : monetisation::kTracedScreens) EXPECT_FALSE(Named(name).activeSelf());

  // Each change of their active flag is announced (the trace writes a screen line for it).
  std::vector<std::string> changes;
  Launch();
  struct Watch : engine::Object {
    std::vector<std::string>* out;
    void On(engine::SceneObject& o, bool shown) {
      for (std::string_view name : monetisation::kTracedScreens)
        if (o.name == name) out->push_back(o.name + (shown ? " shown" : " hidden"));
    }
  } watch;
  watch.out = &changes;
  world->activeSelfChanged.Subscribe(&watch, &Watch::On);
  Step();
  EXPECT_TRUE(Named(monetisation::kCrossPromoVid).activeSelf());
  game->LevelStarted();
  EXPECT_EQ(changes, std::vector<std::string>{"CrossPromoVid hidden"});
  for (std::string_view name :
       {monetisation::kRateUsLaterButton, monetisation::kInterstitialCloseButton,
        monetisation::kRewardVideoCloseButton, monetisation::kPromoPlayButton,
        monetisation::kPromoCloseButton, monetisation::kAdsDebugTapTarget})
    EXPECT_NE(Named(name).GetComponent<engine::Button>(), nullptr) << name;
}

TEST_F(SceneTest, TheScenesOwnAdsAndInteractionManagersAreUsed) {
  world->BuildBatch([&] {
    Build(false);
    auto& ads = world->CreateObject("Ads").AddComponent<TessalySDKSlim::AdsManager>();
    auto& interaction =
        world->CreateObject("Interaction").AddComponent<TessalySDKSlim::InteractionManager>();
    registry->Ads = &ads;
    registry->InteractionManager = &interaction;
    scene = monetisation::RegisterMonetisationContent(*world);
    EXPECT_EQ(scene.ads, &ads);
    EXPECT_EQ(scene.interaction, &interaction);
  });
  Step();
  EXPECT_EQ(world->FindAllOfType<TessalySDKSlim::AdsManager>().size(), 1u);
  EXPECT_EQ(registry->InteractionManager->RateUsPopup.get(),
            static_cast<TessalySDKSlim::RateUsPrompt*>(scene.rateUs));
}

}  // namespace
}  // namespace monetisation_test
