// The rate-us popup (conditions, answers, wiring) and the feedback popup's opening policy.
#include <gtest/gtest.h>

#include "engine/platform/url_opener.h"
#include "engine/platform/prefs.h"
#include "monetisation_fixture.h"
#include "sdk/monetisation/feedback_popup.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/monetisation/rate_us_pop_up.h"
#include "sdk/util/utils.h"

namespace monetisation_test {
namespace {

using TessalySDKSlim::ePopupMode;
using TessalySDKSlim::RateUsPopUp;

// Every test here starts from a scene that is built and has run one step. Shown() reads the popup
// object's own active flag, so a test can hide the popup by clearing that flag.
class RateUsTest : public SceneTest {
 protected:
  void SetUp() override {
    Build();
    Step();
  }
  // Dereferences scene.rateUs, so it may be called after Build() has filled the scene and not
  // before.
  RateUsPopUp& Popup() { return *scene.rateUs; }
  bool Shown() { return Named(monetisation::kRateUsPopUp).activeSelf(); }
};

// Most rows that stay shut change one condition of the opening row for level 6: the mode, the
// level to a neighbour (5 or 7), or the switch. The last row shows that the switch also holds back
// level 25, which is listed.
TEST_F(RateUsTest, OpensOnlyWhenSwitchedOnInTheModeAndOnAListedLevel) {
  // The shipped settings: levels 6, 15, 25 in the LevelComplete mode.
  struct Case {
    bool enabled;
    int level;
    ePopupMode mode;
    bool opens;
  };
  const Case cases[] = {
      {true, 6, ePopupMode::LevelComplete, true},    {true, 15, ePopupMode::LevelComplete, true},
      {true, 6, ePopupMode::LevelLoad, false},       {true, 7, ePopupMode::LevelComplete, false},
      {true, 5, ePopupMode::LevelComplete, false},   {false, 6, ePopupMode::LevelComplete, false},
      {false, 25, ePopupMode::LevelComplete, false},
  };
  for (const Case& c : cases) {
    Remote().IsRateUsEnabled.SetValue(c.enabled);
    // Hides the popup and empties the log between rows. Without this, the LevelLoad row would
    // still see the popup and the level 6 line left by the rows before it.
    Named(monetisation::kRateUsPopUp).SetActive(false);
    logs->Clear();
    Popup().TryShowRateUsOnSpecificLevel(c.level, c.mode);
    EXPECT_EQ(Shown(), c.opens) << c.level << " enabled " << c.enabled;
    // Comparing with c.opens checks both directions: the line must be there when the popup opens
    // and missing when it does not.
    EXPECT_EQ(
        logs->Contains("RateUsPopUp: Showing rate us dialog on level: " + std::to_string(c.level)),
        c.opens);
  }
}

// Goes through the game events instead of calling the popup directly, so it also covers the
// wiring. Stored level 5 is passed on as 6, which is on the list; level 7 would not be.
TEST_F(RateUsTest, TheSixthCompletedLevelOpensItButLoadingItDoesNot) {
  storage->SetCurrentLevel(5);  // reported as level 6
  game->LevelLoaded();
  EXPECT_FALSE(Shown());
  game->LevelCompleted();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(logs->Contains("RateUsPopUp: Showing rate us dialog on level: 6"));
}

TEST_F(RateUsTest, EveryAnswerIsLoggedReportedAndCloses) {
  struct Case {
    const char* button;
    const char* answer;
  };
  const Case cases[] = {{"RateUsLaterButton", "Later"}, {"RateUsNoButton", "No"}};
  for (const Case& c : cases) {
    // ShowRateUs opens the popup without the switch, level or mode conditions, so the test needs
    // no level set up.
    Popup().ShowRateUs();
    ASSERT_TRUE(Shown());
    // Raising onClick runs whatever handler the popup attached to the button, so a lost connection
    // fails here as well.
    Named(c.button).GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(Shown()) << c.answer;
    EXPECT_TRUE(logs->Contains(std::string("RateUsPopUp: Player clicked on ") + c.answer));
    // The two answers use different event names, so the count stays 1 even though the analytics
    // record is not cleared between the rounds.
    EXPECT_EQ(analytics->Count(std::string("RateUs/") + c.answer), 1);
  }
  EXPECT_TRUE(world->urls().opened().empty());  // only Yes opens the store
}

TEST_F(RateUsTest, YesReportsThenOpensTheStoreThenCloses) {
  std::vector<std::string> order;
  // Takes a snapshot at the moment of each event: whether the popup is visible and how many
  // addresses were opened so far. The final state alone could not tell the order of the steps.
  analytics->onEvent = [&](const std::string& e) {
    order.push_back(e + (Shown() ? " shown" : " hidden") +
                    " urls=" + std::to_string(world->urls().opened().size()));
  };
  Popup().ShowRateUs();
  Named(monetisation::kRateUsYesButton).GetComponent<engine::Button>()->onClick.Raise();
  // With urls=0 the answer is reported before the store opens. With urls=1 the store event follows
  // the opening, and "shown" in both entries means that closing comes last.
  EXPECT_EQ(order,
            (std::vector<std::string>{"RateUs/Yes shown urls=0",
                                      "OpenStoreURL/com.tessaly.revolverduel shown urls=1"}));
  EXPECT_EQ(world->urls().opened(),
            std::vector<std::string>{"market://details?id=com.tessaly.revolverduel"});
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(logs->Contains("RateUsPopUp: Player clicked on Yes"));
}

// Calls the store function directly first, then changes the id after the popup was built. The
// second address must follow the change, so the popup has to read the settings when the button is
// clicked.
TEST_F(RateUsTest, TheSettingsOpenTheirOwnStorePage) {
  TessalySDKSlim::GameSettings* settings = TessalySDKSlim::GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  TessalySDKSlim::OpenAppStoreURL(settings->General);
  EXPECT_EQ(world->urls().opened(),
            std::vector<std::string>{"market://details?id=com.tessaly.revolverduel"});
  EXPECT_EQ(analytics->Count("OpenStoreURL/com.tessaly.revolverduel"), 1);
  // The yes answer goes the same way, with whatever the settings hold.
  settings->General.GooglePlayId = "com.tessaly.other";
  Popup().ShowRateUs();
  Named(monetisation::kRateUsYesButton).GetComponent<engine::Button>()->onClick.Raise();
  // The first address is still in the list, so the check looks at the last entry.
  EXPECT_EQ(world->urls().opened().back(), "market://details?id=com.tessaly.other");
}

// A disabled popup can still be shown, but its buttons do nothing: the click on Later neither
// closes it nor sends a report.
TEST_F(RateUsTest, AnswersAreWiredOnlyWhileEnabledAndWorkWithoutACanvas) {
  Popup().SetEnabled(false);
  Popup().ShowRateUs();
  Named(monetisation::kRateUsLaterButton).GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(analytics->Count("RateUs/Later"), 0);
  // The popup is still visible from the first half, and the later Shown() check relies on that.
  Popup().SetEnabled(true);

  Popup().CanvasRoot = nullptr;  // showing and closing do nothing; answers still count
  Popup().ButtonNoOnClick();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(analytics->Count("RateUs/No"), 1);
}

TEST_F(RateUsTest, TheRegistryReachesThePopupThroughTheInteractionManager) {
  ASSERT_TRUE(registry->InteractionManager);
  // RateUsPopup is held as the prompt type, so the scene's popup is cast to the same type before
  // the two pointers are compared.
  EXPECT_EQ(registry->InteractionManager->RateUsPopup.get(),
            static_cast<TessalySDKSlim::RateUsPrompt*>(scene.rateUs));
}

// ---- the feedback popup's policy ----

class FeedbackTest : public SceneTest {
 protected:
  void SetUp() override { Build(false); }
  // Returns a new object on each call with nothing remembered in it, so a refusal after a restart
  // must come from stored data. Level 0 is listed on purpose for the fresh install test.
  TessalySDKSlim::FeedbackPopupOpenBasicLogic Logic() {
    TessalySDKSlim::FeedbackPopupOpenBasicLogic logic;
    logic.OpenOnLevels = {0, 3, 5};
    return logic;
  }
};

// One last level is remembered, not a history. Showing at 3 blocks 3, level 4 leaves that memory
// alone, and showing at 5 replaces it, so 3 may open again.
TEST_F(FeedbackTest, OpensOncePerListedLevelAlsoAcrossARestart) {
  auto logic = Logic();
  storage->SetCurrentLevel(3);
  EXPECT_TRUE(logic.ShouldOpen());
  EXPECT_FALSE(logic.ShouldOpen());
  storage->SetCurrentLevel(4);  // not listed
  EXPECT_FALSE(logic.ShouldOpen());

  Launch(false);
  auto again = Logic();
  storage->SetCurrentLevel(3);
  EXPECT_FALSE(again.ShouldOpen());  // the last level survived the restart
  storage->SetCurrentLevel(5);
  EXPECT_TRUE(again.ShouldOpen());
  storage->SetCurrentLevel(3);
  EXPECT_TRUE(again.ShouldOpen());  // another listed level opened in between
  // The default of -1 differs from the expected 3, so a missing key cannot pass.
  EXPECT_EQ(world->prefs().GetInt("FeedbackPopupOpenBasicLogic_LastLevelShown", -1), 3);
}

// Level 0 is in the list from Logic(), so the refusal is not due to a missing entry. The second
// call checks that the first refusal did not change the answer.
TEST_F(FeedbackTest, AFreshInstallNeverOpensOnLevelZero) {
  auto logic = Logic();
  EXPECT_EQ(storage->CurrentLevel(), 0);
  EXPECT_FALSE(logic.ShouldOpen());
  EXPECT_FALSE(logic.ShouldOpen());
}

TEST_F(FeedbackTest, TheAssetReadsItsLevels) {
  TessalySDKSlim::FeedbackPopupOpenBasicLogic logic;
  from_json(nlohmann::json{{"OpenOnLevels", {2, 4}}}, logic);
  EXPECT_EQ(logic.OpenOnLevels, (std::vector<int>{2, 4}));
  // The text value must leave the earlier {2, 4} in place instead of emptying the list or
  // throwing.
  from_json(nlohmann::json{{"OpenOnLevels", "two"}}, logic);  // wrong kind: kept, with a line
  EXPECT_EQ(logic.OpenOnLevels, (std::vector<int>{2, 4}));
  EXPECT_FALSE(logs->lines().empty());
}

}  // namespace
}  // namespace monetisation_test
