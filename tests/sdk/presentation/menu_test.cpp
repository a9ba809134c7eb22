// Menu screens: registration under the class name, opening and closing by name with the fixed
// hook order, the record of open screens, the game reset and the error texts.
#include <gmock/gmock.h>

#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/menu_screens_refs.h"
#include "support/harness.h"

using TessalySDKSlim::GameManagerV1::GameManagerBase;
using TessalySDKSlim::MenuManagerV1::MenuManagerBase;
using TessalySDKSlim::MenuManagerV1::MenuScreenBase;
using TessalySDKSlim::MenuManagerV1::MenuScreensRefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Points to the running test's record. The scene creates the managers and screens, which have no
// link to the fixture, so they report through this global; while it is null, Hook() drops the
// text.
std::vector<std::string>* g_hooks = nullptr;
void Hook(const std::string& s) {
  if (g_hooks) g_hooks->push_back(s);
}

// Runs the base hook first and writes its entry afterwards. An entry therefore marks the end of
// the base step, and anything that step called in turn would appear before it in the record.
class TracingMenuManager : public MenuManagerBase {
 public:
  void OnMenu_ScreenOpenStart(MenuScreenBase* s) override {
    MenuManagerBase::OnMenu_ScreenOpenStart(s);
    Hook("manager:OpenStart");
  }
  void OnMenu_ScreenOpenEnd(MenuScreenBase* s) override {
    MenuManagerBase::OnMenu_ScreenOpenEnd(s);
    Hook("manager:OpenEnd");
  }
  void OnMenu_ScreenCloseStart(MenuScreenBase* s) override {
    MenuManagerBase::OnMenu_ScreenCloseStart(s);
    Hook("manager:CloseStart");
  }
  void OnMenu_ScreenCloseEnd(MenuScreenBase* s) override {
    MenuManagerBase::OnMenu_ScreenCloseEnd(s);
    Hook("manager:CloseEnd");
  }
};

// A screen whose entry animation finishes later: it counts as open only then.
// A game's welcome screen: all its behaviour is the menu screen's.
class Screen_Welcome : public MenuScreenBase {};

// Writes its entry before calling the base, the other way round from the manager. For an opening,
// "screen:OpenEnd" thus comes before the "manager:OpenEnd" that the base call leads to.
class Screen_Shop : public MenuScreenBase {
 public:
  // Replaces the base animation completely: it shows the object itself and then ends the opening
  // at once, unless deferOpenEnd is set. In that case someone must call OnScreenOpenEnd later, or
  // the screen is not counted as open.
  void OpenAnim() override {
    Hook("screen:OpenAnim");
    sceneObject().SetActive(true);
    if (!deferOpenEnd) OnScreenOpenEnd();
  }
  // The base call is what gets the screen recorded as open, so an override that left it out would
  // keep IsScreenOpened false.
  void OnScreenOpenEnd() override {
    Hook("screen:OpenEnd");
    MenuScreenBase::OnScreenOpenEnd();
  }
  void CloseAnim() override {
    Hook("screen:CloseAnim");
    MenuScreenBase::CloseAnim();
  }
  void OnScreenCloseEnd() override {
    Hook("screen:CloseEnd");
    MenuScreenBase::OnScreenCloseEnd();
  }
  // Set by a test before opening, to hold the screen between being visible and being open.
  bool deferOpenEnd = false;
};

// Owns the record that g_hooks points to, and keeps references to the objects that the scene
// builder creates. Those references stay empty until LoadMenus() has run.
class MenuTest : public support::TestWorld {
 protected:
  MenuTest() { g_hooks = &hooks; }
  // Runs before the hooks member is destroyed, so a hook called during the later teardown finds
  // null and not a dead vector.
  ~MenuTest() override { g_hooks = nullptr; }

  /// A manager and a registry with a welcome screen and a shop screen, both left visible by
  /// the designer (so both are reported), plus an always-visible banner screen.
  void LoadMenus(bool withShop = true) {
    // The builder is stored in the world and runs when the scene is loaded. withShop is copied
    // into it so that it does not depend on the parameter of this call.
    world->RegisterScene("Menus", [&, withShop](engine::World& w) {
      menus = &w.CreateObject("MenuManager").AddComponent<TracingMenuManager>();
      auto& canvas = w.CreateObject("Screens");
      registry = &canvas.AddComponent<MenuScreensRefs>();
      welcome = &w.CreateObject("Welcome", &canvas.node()).AddComponent<Screen_Welcome>();
      // Added after the welcome screen, and the order matters: CloseAll is expected to close
      // Welcome first and Shop second.
      if (withShop) shop = &w.CreateObject("Shop", &canvas.node()).AddComponent<Screen_Shop>();
    });
    world->LoadScene("Menus");
  }

  std::vector<std::string> hooks;
  engine::Ref<TracingMenuManager> menus;
  engine::Ref<MenuScreensRefs> registry;
  engine::Ref<Screen_Welcome> welcome;
  engine::Ref<Screen_Shop> shop;
};

// The keys are class names such as "Screen_Shop", while the objects are called "Welcome" and
// "Shop". Both screens are active when the scene loads, so both must be reported and then hidden.
TEST_F(MenuTest, RegistersByClassNameReportsVisibleScreensAndHidesThem) {
  LoadMenus();

  EXPECT_EQ(menus->MenuScreensRefs, registry);
  ASSERT_EQ(registry->MenuScreenList.Count(), 2u);
  EXPECT_EQ(*registry->MenuScreenList.Find("Screen_Welcome"), welcome);
  EXPECT_EQ(*registry->MenuScreenList.Find("Screen_Shop"), shop);
  EXPECT_TRUE(logs->Contains("Welcome Screen is Opened. Is this correct?"));
  EXPECT_TRUE(logs->Contains("Shop Screen is Opened. Is this correct?"));
  EXPECT_FALSE(welcome->sceneObject().activeSelf());
  EXPECT_FALSE(shop->sceneObject().activeSelf());
  EXPECT_EQ(menus->GetMenuScreen<Screen_Shop>(), shop.get());
}

// The calls take the class name "Screen_Shop", but the record of open screens holds "Shop".
// IsScreenOpened has to bridge the two.
TEST_F(MenuTest, OpenAndCloseByNameRunTheHooksInOrder) {
  LoadMenus();
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Shop"));

  menus->OpenMenuScreen("Screen_Shop");
  EXPECT_TRUE(shop->sceneObject().activeSelf());
  EXPECT_TRUE(menus->IsScreenOpened("Screen_Shop"));
  EXPECT_THAT(menus->OpenedScreens, ElementsAre("Shop"));

  menus->CloseMenuScreen("Screen_Shop");
  EXPECT_FALSE(shop->sceneObject().activeSelf());
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Shop"));
  // The record was not cleared after loading, and the match is exact. So it also shows that hiding
  // the visible screens at load runs none of these hooks.
  EXPECT_THAT(hooks, ElementsAre("manager:OpenStart", "screen:OpenAnim", "screen:OpenEnd",
                                 "manager:OpenEnd", "manager:CloseStart", "screen:CloseAnim",
                                 "screen:CloseEnd", "manager:CloseEnd"));
}

// The same cycle with a screen that overrides nothing, so the base class must complete the opening
// and the closing by itself.
TEST_F(MenuTest, WelcomeScreenCountsAsOpenBetweenOpeningAndClosing) {
  LoadMenus();
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Welcome"));
  menus->OpenMenuScreen("Screen_Welcome");
  EXPECT_TRUE(menus->IsScreenOpened("Screen_Welcome"));
  menus->CloseMenuScreen("Screen_Welcome");
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Welcome"));
}

TEST_F(MenuTest, AnAnimatedScreenIsOpenOnlyOnceItsEndStepRan) {
  LoadMenus();
  // From here the shop becomes visible on opening, but its end step waits until the test calls it.
  shop->deferOpenEnd = true;
  menus->OpenMenuScreen("Screen_Shop");
  EXPECT_TRUE(shop->sceneObject().activeSelf());
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Shop"));
  shop->OnScreenOpenEnd();
  EXPECT_TRUE(menus->IsScreenOpened("Screen_Shop"));
}

// The record is a list with duplicates, not a set. Two openings give two entries and one close
// removes one, so the screen is hidden yet still counted as open.
TEST_F(MenuTest, OpeningTwiceCountsTwiceAndAGameResetForgetsAll) {
  LoadMenus();
  menus->OpenMenuScreen("Screen_Welcome");
  menus->OpenMenuScreen("Screen_Welcome");
  menus->CloseMenuScreen("Screen_Welcome");
  EXPECT_TRUE(menus->IsScreenOpened("Screen_Welcome"));
  EXPECT_THAT(menus->OpenedScreens, ElementsAre("Welcome"));

  // Brings the record back to two entries, so the reset has to clear the whole list and not just
  // one name.
  menus->OpenMenuScreen("Screen_Welcome");
  GameManagerBase::OnGameReset->Raise();
  EXPECT_THAT(menus->OpenedScreens, IsEmpty());
  EXPECT_FALSE(welcome->sceneObject().activeSelf());
}

// CloseAll goes over the registered screens, not over the record. Welcome was opened twice and is
// closed once, which leaves one of its two entries.
TEST_F(MenuTest, CloseAllClosesEveryScreenRemovingOneNameEach) {
  LoadMenus();
  menus->OpenMenuScreen("Screen_Welcome");
  menus->OpenMenuScreen("Screen_Welcome");
  // Drops the entries of the two openings, so the list below holds the closing steps alone.
  hooks.clear();

  menus->CloseAll();
  EXPECT_THAT(menus->OpenedScreens, ElementsAre("Welcome"));
  // The shop was never open, yet it runs its closing too.
  EXPECT_THAT(hooks, ElementsAre("manager:CloseStart", "manager:CloseEnd", "manager:CloseStart",
                                 "screen:CloseAnim", "screen:CloseEnd", "manager:CloseEnd"));
}

// This manager is created without any MenuScreensRefs in the world. The exact match on the log
// also shows that IsScreenOpened answers false without writing a line.
TEST_F(MenuTest, WithoutARegistryOpeningLogsAndCloseAllDoesNothing) {
  auto& m = world->CreateObject("MenuManager").AddComponent<MenuManagerBase>();
  logs->Clear();
  m.CloseAll();
  EXPECT_TRUE(logs->lines().empty());
  m.OpenMenuScreen("Screen_Welcome");
  m.CloseMenuScreen("Screen_Welcome");
  EXPECT_FALSE(m.IsScreenOpened("Screen_Welcome"));
  EXPECT_THAT(logs->texts(), ElementsAre("Can't open Screen_Welcome Menu. Null Ref.",
                                         "Can't close Screen_Welcome Menu. Null Ref."));
}

// The registry exists here but the name is not in it. The texts are the same as without a
// registry, so the log does not tell the two cases apart.
TEST_F(MenuTest, UnknownNamesLogAndChangeNothing) {
  LoadMenus();
  logs->Clear();
  menus->OpenMenuScreen("Screen_Settings");
  menus->CloseMenuScreen("Screen_Settings");
  EXPECT_THAT(logs->texts(), ElementsAre("Can't open Screen_Settings Menu. Null Ref.",
                                         "Can't close Screen_Settings Menu. Null Ref."));
  EXPECT_THAT(menus->OpenedScreens, IsEmpty());
  EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings"));
}

TEST_F(MenuTest, ResetKeepsAScreenThatIsNotHiddenOnReset) {
  engine::Ref<Screen_Welcome> banner;
  world->RegisterScene("Menus", [&](engine::World& w) {
    w.CreateObject("MenuManager").AddComponent<MenuManagerBase>();
    auto& canvas = w.CreateObject("Screens");
    canvas.AddComponent<MenuScreensRefs>();
    banner = &w.CreateObject("Banner", &canvas.node()).AddComponent<Screen_Welcome>();
    // Set inside the builder, so the flag already has its value when the loaded scene starts its
    // managers.
    banner->HideOnReset = false;
  });
  world->LoadScene("Menus");

  // Loading leaves this screen visible, unlike the screens from LoadMenus, which keep the flag's
  // default and are hidden at load.
  EXPECT_TRUE(banner->sceneObject().activeSelf());
  GameManagerBase::OnGameReset->Raise();
  EXPECT_TRUE(banner->sceneObject().activeSelf());
  // The same screen now follows the reset, so the flag is read at each reset and not once at load.
  banner->HideOnReset = true;
  GameManagerBase::OnGameReset->Raise();
  EXPECT_FALSE(banner->sceneObject().activeSelf());
  // Hidden, it no longer hears resets.
  banner->HideOnReset = false;
  GameManagerBase::OnGameReset->Raise();
  EXPECT_FALSE(banner->sceneObject().activeSelf());
}

// Names are kept by class, so two Screen_Welcome objects compete for one key. The first child
// keeps it, and the second is reported even though it is inactive.
TEST_F(MenuTest, ASecondScreenOfTheSameClassIsReportedAndUnreachable) {
  engine::Ref<Screen_Welcome> first, second;
  world->RegisterScene("Menus", [&](engine::World& w) {
    w.CreateObject("MenuManager").AddComponent<MenuManagerBase>();
    auto& canvas = w.CreateObject("Screens");
    canvas.AddComponent<MenuScreensRefs>();
    first = &w.CreateObject("WelcomeA", &canvas.node()).AddComponent<Screen_Welcome>();
    second = &w.CreateObject("WelcomeB", &canvas.node()).AddComponent<Screen_Welcome>();
    second->sceneObject().SetActive(false);
  });
  world->LoadScene("Menus");

  EXPECT_TRUE(logs->Contains(
      "Menu Screen already in the game. Plese remove duplicates. Menu Name - 'WelcomeB' "
      "(Screen_Welcome)"));
  // The manager was created inside the builder and not kept, so the test reaches it through
  // Instance(). Both screens are inactive by now, and the opening must show the first one alone.
  MenuManagerBase::Instance()->OpenMenuScreen("Screen_Welcome");
  EXPECT_TRUE(first->sceneObject().activeSelf());
  EXPECT_FALSE(second->sceneObject().activeSelf());
}

// The divider has no screen component but still takes a place in the list, as a null entry. Each
// index therefore matches the child's position: 0 is Welcome and 1 is the divider.
TEST_F(MenuTest, ReloadScreensListTakesDirectChildrenWithEmptyEntries) {
  LoadMenus(false);
  world->CreateObject("Divider", &registry->node());
  registry->reloadScreensList();
  ASSERT_EQ(registry->ScreensList.size(), 2u);
  EXPECT_EQ(registry->ScreensList[0], welcome);
  EXPECT_EQ(registry->ScreensList[1], nullptr);

  menus->OpenMenuScreen("Screen_Welcome");
  // Must step over the null entry. The screen was opened just before, so there is something to
  // hide.
  registry->HideAllScreens();
  EXPECT_FALSE(welcome->sceneObject().activeSelf());
}

}  // namespace
