// The cross-promotion window: its counting rule over launches, levels and closes, the slide-in,
// the store links, and its subscriptions' lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/url_opener.h"
#include "engine/tween/tweens.h"
#include "monetisation_fixture.h"
#include "sdk/monetisation/cross_promo_vid.h"

namespace monetisation_test {
namespace {

using TessalySDKSlim::CrossPromoVid;
using GameManagerBase = TessalySDKSlim::GameManagerV1::GameManagerBase;

class CrossPromoTest : public SceneTest {
 protected:
  /// Launch number `n` on this data folder (1: a fresh install), up to its first frame.
  void StartLaunch(int n) {
    Build();
    Step();
    for (int i = 1; i < n; ++i) {
      Launch();
      Step();
    }
    ASSERT_EQ(storage->GameLaunchCount(), n);
  }
  CrossPromoVid& Window() { return *scene.crossPromo; }
  bool Shown() { return Window().sceneObject().activeSelf(); }
  /// One level: loaded (by the reset that ends the previous one), started, then lost or won.
  void Lose() {
    game->LevelStarted();
    game->GameOver(true);
    game->ResetLevel();
  }
  void Win() {
    game->LevelStarted();
    game->LevelCompleted();
    game->ResetLevel();
  }
};

TEST_F(CrossPromoTest, FirstLaunchHidesItUntilThreeLossesHavePiledUp) {
  StartLaunch(1);
  EXPECT_FALSE(Shown());
  Lose();
  EXPECT_FALSE(Shown());
  Lose();
  EXPECT_FALSE(Shown());
  Lose();  // the third loss; the reset's level load opens it
  EXPECT_TRUE(Shown());
  game->LevelStarted();
  EXPECT_FALSE(Shown());
  // The showing reset the rule: still the first launch, so the counters start over.
  Win();
  Win();
  EXPECT_FALSE(Shown());
  Win();
  EXPECT_TRUE(Shown());
}

TEST_F(CrossPromoTest, SecondLaunchShowsItAtEveryLoadUntilClosed) {
  StartLaunch(2);
  EXPECT_TRUE(Shown());  // before the first frame
  game->LevelStarted();
  EXPECT_FALSE(Shown());
  game->ResetLevel();
  EXPECT_TRUE(Shown());
  Lose();
  EXPECT_TRUE(Shown());

  Named(monetisation::kPromoCloseButton).GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Window().m_StartCounters);
  // After a close two losses and two wins do not open it; the third loss does, at the load.
  Lose();
  Win();
  Lose();
  Win();
  EXPECT_FALSE(Shown());
  game->LevelStarted();
  game->GameOver(true);
  EXPECT_FALSE(Shown());
  game->ResetLevel();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Window().m_StartCounters);
}

TEST_F(CrossPromoTest, ShowOnFirstLaunchKeepsItShownOnTheFirstLaunch) {
  Build();
  Window().ShowOnFirstLaunch = true;
  Step();
  ASSERT_EQ(storage->GameLaunchCount(), 1);
  EXPECT_TRUE(Shown());
}

TEST_F(CrossPromoTest, EachShowingPicksAGameAndASloganAndThePlayerPlaysItsClip) {
  StartLaunch(2);
  ASSERT_EQ(Window().m_AdConfigs.size(), 2u);
  ASSERT_TRUE(Window().m_CurrentAd);
  const std::string slogan = Window().m_Promotext->text();
  EXPECT_NE(std::find(Window().m_PromoTexts.begin(), Window().m_PromoTexts.end(), slogan),
            Window().m_PromoTexts.end());
  EXPECT_EQ(Window().m_PromoPlayer->clip(), Window().m_CurrentAd->PromoClip);
  Advance(0.5);
  EXPECT_TRUE(Window().m_PromoPlayer->isPlaying());

  // Over many showings both games come up.
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    game->LevelStarted();
    game->ResetLevel();
    seen.insert(Window().m_CurrentAd->name);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CrossPromoTest, PlayButtonAndVideoOpenThePromotedGamesStorePage) {
  StartLaunch(2);
  const std::string expected = "market://details?id=" + Window().m_CurrentAd->AndroidAppID;
  Named(monetisation::kPromoPlayButton).GetComponent<engine::Button>()->onClick.Raise();
  Named("PromoVideo").GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(world->urls().opened(), (std::vector<std::string>{expected, expected}));
  EXPECT_EQ(analytics->Count("OpenCrossPromoUrlStore/" + Window().m_CurrentAd->AndroidAppID), 2);

  // A second showing rewires the buttons: still one store page per tap.
  game->LevelStarted();
  game->ResetLevel();
  Named(monetisation::kPromoPlayButton).GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(world->urls().opened().size(), 3u);
}

TEST_F(CrossPromoTest, AnEmptyPromotedIdOpensNothing) {
  StartLaunch(2);
  auto ad = std::make_shared<TessalySDKSlim::AdConfiguration>(*Window().m_CurrentAd);
  ad->AndroidAppID.clear();
  Window().m_CurrentAd = ad;
  Window().onPlay();
  EXPECT_TRUE(world->urls().opened().empty());
  EXPECT_TRUE(logs->Contains("Utils-OpenCrossPromoUrlStore GooglePlayId is Empty"));
}

TEST_F(CrossPromoTest, TheSlideInRunsOnceAndEndsWhereThePanelRests) {
  StartLaunch(2);
  engine::Tweens& tweens = engine::Tweens::Of(*world);
  Advance(1.0);  // the slide of the first showing is over
  engine::RectTransform& panel = *Window().m_Parent;
  const float rest = panel.anchoredPosition().x;
  ASSERT_GT(rest, 0);

  Window().show();
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step();
  EXPECT_LT(panel.anchoredPosition().x, rest);  // on its way in from the left
  Window().show();                              // while it runs: no second slide
  EXPECT_EQ(tweens.ActiveCount(), 1);
  world->time().timeScale = 0;  // unscaled: a paused game still slides it in
  Advance(0.5);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_NEAR(panel.anchoredPosition().x, rest, 1e-3);
}

TEST_F(CrossPromoTest, ADestroyedWindowNoLongerFollowsTheLevels) {
  StartLaunch(2);
  CrossPromoVid* window = &Window();
  EXPECT_TRUE(GameManagerBase::OnLevelLoaded->Contains(window, &CrossPromoVid::onLevelLoaded));
  world->Destroy(window->sceneObject());
  Step();
  EXPECT_FALSE(GameManagerBase::OnLevelLoaded->Contains(window, &CrossPromoVid::onLevelLoaded));
  EXPECT_FALSE(GameManagerBase::OnLevelStarted->Contains(window, &CrossPromoVid::onLevelStarted));
  EXPECT_FALSE(
      GameManagerBase::OnLevelCompleted->Contains(window, &CrossPromoVid::onLevelCompleted));
  EXPECT_FALSE(
      GameManagerBase::OnLevelFailedNoContinue->Contains(window, &CrossPromoVid::onLevelFailed));
  Lose();  // reaches no window
  Step();
}

TEST_F(CrossPromoTest, WithoutAGameManagerTheWindowStaysPassive) {
  Build(false);
  world->Destroy(game->sceneObject());
  Step();
  monetisation::RegisterMonetisationContent(*world);
  EXPECT_TRUE(
      logs->Contains("CrossPromoVid: no GameManager in the scene; the window stays passive"));
}

}  // namespace
}  // namespace monetisation_test
