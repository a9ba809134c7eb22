// The level lifecycle: start-up, the transition table, the order of a step's effects, continues,
// pause and resume, the log lines and the remote continue limit.
#include <gmock/gmock.h>

#include <functional>

#include "engine/tween/tweens.h"
#include "fixtures.h"
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"

using namespace TessalySDKSlim;
using fixtures::Note;
using GameManagerV1::eGameState;
using GameManagerV1::GameManagerBase;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Notes every lifecycle event while enabled; `probe` runs inside each handler.
class Listener : public engine::Component {
 public:
  // Runs after the event has been noted, so a probe finds its own event as the last entry of the
  // trace. It may stay empty.
  std::function<void(const std::string&)> probe;

// One list of events drives the handlers, the subscriptions and the removals, so an event added
// here gets all three and none can be forgotten.
#define LISTENER_EVENTS(X)                                                                  \
  X(OnGameReset)                                                                            \
  X(OnGamePause)                                                                            \
  X(OnGameUnPause)                                                                          \
  X(OnLevelReset) X(OnLevelContinue) X(OnLevelStarted) X(OnLevelCompleted) X(OnLevelLoaded) \
      X(OnLevelFailed) X(OnLevelFailedNoContinue)
#define LISTENER_HANDLER(E) \
  void Handle##E() {        \
    Heard(#E);              \
  }
  // Makes one method per event, for example HandleOnGamePause, which calls Heard with
  // "OnGamePause".
  LISTENER_EVENTS(LISTENER_HANDLER)
#undef LISTENER_HANDLER

  void OnEnable() override {
#define LISTENER_SUBSCRIBE(E) GameManagerBase::E->Subscribe(this, &Listener::Handle##E);
    // Subscribing on enable and removing on disable ties the handlers to the time the component is
    // active.
    LISTENER_EVENTS(LISTENER_SUBSCRIBE)
#undef LISTENER_SUBSCRIBE
  }
  void OnDisable() override {
#define LISTENER_UNSUBSCRIBE(E) GameManagerBase::E->Unsubscribe(this, &Listener::Handle##E);
    LISTENER_EVENTS(LISTENER_UNSUBSCRIBE)
#undef LISTENER_UNSUBSCRIBE
  }

 private:
  void Heard(const std::string& event) {
    Note("event:" + event);
    if (probe) probe(event);
  }
};

// Holds the trace that the doubles and the listener write to, and a scene with all the managers. A
// test loads the scene with LoadGame, acts on the game manager and compares the trace with the
// expected order.
class GameManagerTest : public support::TestWorld {
 protected:
  GameManagerTest() {
    // The doubles write through this global pointer, so it must be set before the scene is built
    // and cleared before the trace is destroyed.
    fixtures::g_trace = &trace;
    // The scene is just registered here and built when LoadGame loads it, so a test can still
    // change storeOutside or prepare a store first.
    world->RegisterScene("Game", [this](engine::World& w) {
      auto& root = w.CreateObject("Managers");
      registry = &root.AddComponent<Managers>();
      // Left out when the test supplies its own store, so that the kept one is the store the
      // managers use.
      if (!storeOutside) w.CreateObject("Store", &root.node()).AddComponent<StorageManagerBase>();
      w.CreateObject("Analytics", &root.node()).AddComponent<fixtures::RecordingAnalytics>();
      remote = &w.CreateObject("Remote", &root.node()).AddComponent<RemoteSettingsManager>();
      game = &w.CreateObject("Game", &root.node()).AddComponent<fixtures::TestGame>();
      // Lifecycle lines are written only while this is on, and LifecycleLines depends on them.
      game->ShowLogs = true;
      listener = &w.CreateObject("Listener").AddComponent<Listener>();
    });
  }
  // The trace is a member of this fixture, so the global must not keep pointing at it.
  ~GameManagerTest() override { fixtures::g_trace = nullptr; }

  // Loads the game scene and wires the registry as the scene would have it.
  void LoadGame() {
    // Loading runs the scene builder, which sets registry; the Reset has to come second.
    world->LoadScene("Game");
    registry->Reset();
  }
  // Dereferences the instance, so a store must exist: call it after LoadGame.
  StorageManagerBase& store() { return *StorageManagerBase::Instance(); }
  // Keeps lines that start with "GameManager_", in order, so messages from other managers do not
  // disturb exact comparisons.
  std::vector<std::string> LifecycleLines() const {
    std::vector<std::string> out;
    for (auto& t : logs->texts())
      if (t.rfind("GameManager_", 0) == 0) out.push_back(t);
    return out;
  }

  std::vector<std::string> trace;
  // Has to be set before LoadGame, since the scene builder reads it.
  bool storeOutside = false;
  Managers* registry = nullptr;
  RemoteSettingsManager* remote = nullptr;
  fixtures::TestGame* game = nullptr;
  Listener* listener = nullptr;
};

TEST_F(GameManagerTest, StartUpResetsTheSessionAndLoadsTheFirstLevelBeforeTheFirstFrame) {
  // A store kept from an earlier scene carries session counters into the game scene.
  storeOutside = true;
  auto& kept = world->CreateObject("KeptStore").AddComponent<StorageManagerBase>();
  // Without this the store would go away with the earlier scene and its counters could not reach
  // the game scene.
  kept.setKeepAcrossScenes();
  // Raising the lost counter from 0 to 2 adds one to the total attempts, and the reset to 0 at
  // start-up adds none, which gives the 1 expected below.
  kept.SetGameOverSessionAttempts(2);
  kept.SetGameWonSessionAttempts(3);
  // An unusual time scale makes it visible that start-up puts it back to 1.
  world->time().timeScale = 0.25f;

  LoadGame();
  EXPECT_EQ(game->awakeCount, 1);
  EXPECT_EQ(world->time().targetFrameRate, 60);
  EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(game->GameState, eGameState::Idle);
  EXPECT_EQ(kept.GameOverSessionAttempts(), 0);
  EXPECT_EQ(kept.GameWonSessionAttempts(), 0);
  EXPECT_EQ(kept.TotalAttempts(), 1);  // only the earlier raise counted
  // Loading the scene resets the session but does not yet load the level; that happens during the
  // first step.
  EXPECT_TRUE(trace.empty());

  Step();
  // The report goes out first, then the event, and the game's override notes itself last because
  // it calls the base before its own work.
  EXPECT_THAT(trace,
              ElementsAre("analytics:LevelLoaded", "event:OnLevelLoaded", "game:LevelLoaded"));
  EXPECT_THAT(LifecycleLines(), ElementsAre("GameManager_LevelLoaded() 0"));
  Step(3);
  EXPECT_EQ(trace.size(), 3u);  // once
}

// One row of the table: a call, then the state, continues, trace, log lines and counter changes it
// must leave behind.
struct StepCase {
  const char* name;
  std::function<void(GameManagerBase&)> run;
  eGameState state;
  int continues;
  std::vector<std::string> trace;
  std::vector<std::string> lines;
  // Changes rather than totals, because the store is shared by all rows and its counters keep
  // growing.
  int wonDelta;
  int lostDelta;
};

// Starts each call from the same position, so a row does not depend on the rows before it.
TEST_F(GameManagerTest, TransitionTable) {
  LoadGame();
  using S = eGameState;
  // All rows start as Playing with 1 continue of 2 used. GameOver(false) therefore behaves as
  // LevelFailed, while GameOver(true) skips the remaining continue. LevelFailed itself touches no
  // counter and sends no report; those belong to LevelFailedNoContinue. The number in a log line
  // is the current level, here 0.
  const std::vector<StepCase> cases = {
      {"Reset", [](GameManagerBase& g) { g.Reset(); }, S::Idle, 0, {}, {}, 0, 0},
      {"LevelLoaded",
       [](GameManagerBase& g) { g.LevelLoaded(); },
       S::Playing,
       1,
       {"analytics:LevelLoaded", "event:OnLevelLoaded", "game:LevelLoaded"},
       {"GameManager_LevelLoaded() 0"},
       0,
       0},
      {"LevelStarted",
       [](GameManagerBase& g) { g.LevelStarted(); },
       S::Playing,
       0,
       {"analytics:LevelStarted", "event:OnLevelStarted"},
       {"GameManager_LevelStarted() 0"},
       0,
       0},
      {"LevelCompleted",
       [](GameManagerBase& g) { g.LevelCompleted(); },
       S::Finished,
       1,
       {"analytics:LevelCompleted", "event:OnLevelCompleted"},
       {"GameManager_LevelCompleted() 0"},
       1,
       0},
      {"LevelFailed",
       [](GameManagerBase& g) { g.LevelFailed(); },
       S::GamePreOver,
       1,
       {"event:OnLevelFailed", "game:LevelFailed"},
       {"GameManager_LevelFailed() 0"},
       0,
       0},
      {"LevelFailedNoContinue",
       [](GameManagerBase& g) { g.LevelFailedNoContinue(); },
       S::GameOver,
       1,
       {"analytics:LevelFailed", "event:OnLevelFailedNoContinue", "game:LevelFailedNoContinue"},
       {"GameManager_LevelFailedNoContinue() 0"},
       0,
       1},
      {"LevelContinue",
       [](GameManagerBase& g) { g.LevelContinue(); },
       S::Playing,
       2,
       {"analytics:LevelContinued", "event:OnLevelContinue"},
       {"GameManager_OnContinueLevel() 0"},
       0,
       0},
      {"GameOver(false) with a continue left",
       [](GameManagerBase& g) { g.GameOver(false); },
       S::GamePreOver,
       1,
       {"event:OnLevelFailed", "game:LevelFailed"},
       {"GameManager_LevelFailed() 0"},
       0,
       0},
      {"GameOver(true)",
       [](GameManagerBase& g) { g.GameOver(true); },
       S::GameOver,
       1,
       {"analytics:LevelFailed", "event:OnLevelFailedNoContinue", "game:LevelFailedNoContinue"},
       {"GameManager_LevelFailedNoContinue() 0"},
       0,
       1},
      {"ResetLevel",
       [](GameManagerBase& g) { g.ResetLevel(); },
       S::Idle,
       0,
       {"event:OnLevelReset", "analytics:LevelLoaded", "event:OnLevelLoaded", "game:LevelLoaded"},
       {"GameManager_OnLevel_Reset() 0", "GameManager_LevelLoaded() 0"},
       0,
       0},
      {"ResetGame",
       [](GameManagerBase& g) { g.ResetGame(); },
       S::Idle,
       0,
       {"event:OnGameReset", "analytics:LevelLoaded", "event:OnLevelLoaded", "game:LevelLoaded"},
       {"GameManager_OnGame_Reset()", "GameManager_LevelLoaded() 0"},
       0,
       0},
      {"PauseGame",
       [](GameManagerBase& g) { g.PauseGame(); },
       S::Paused,
       1,
       {"event:OnGamePause"},
       {"GameManager_PauseGame()"},
       0,
       0},
      {"UnPauseGame while playing",
       [](GameManagerBase& g) { g.UnPauseGame(); },
       S::Playing,
       1,
       {"event:OnGameUnPause"},
       {"GameManager_UnPauseGame()"},
       0,
       0},
      {"RaiseOnLevelCompleted",
       [](GameManagerBase& g) { g.RaiseOnLevelCompleted(); },
       S::Playing,
       1,
       {"event:OnLevelCompleted"},
       {},
       0,
       0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned directly, without a transition, so setting up a row raises no event and writes no
    // line.
    game->GameState = eGameState::Playing;
    game->CurrContinueAmount = 1;
    game->MaxContinueAmount = 2;
    // Taken before the call so the checks below can subtract them.
    const int won = store().GameWonSessionAttempts();
    const int lost = store().GameOverSessionAttempts();
    // Cleared after the setup and just before the call, so the trace and the log hold this row's
    // effects alone.
    trace.clear();
    logs->Clear();

    c.run(*game);
    EXPECT_EQ(game->GameState, c.state);
    EXPECT_EQ(game->CurrContinueAmount, c.continues);
    EXPECT_THAT(trace, ElementsAreArray(c.trace));
    EXPECT_THAT(LifecycleLines(), ElementsAreArray(c.lines));
    EXPECT_EQ(store().GameWonSessionAttempts() - won, c.wonDelta);
    EXPECT_EQ(store().GameOverSessionAttempts() - lost, c.lostDelta);
  }
}

// Fixes the order inside a step: state and counters change, the report is sent, the event is
// raised, and the log line comes last. Handlers may rely on what precedes them.
TEST_F(GameManagerTest, HandlersSeeStateCountersAndReportButNotYetTheLogLine) {
  LoadGame();
  store().SetCurrentLevel(2);
  std::vector<std::string> seen;
  // Takes a snapshot while the event is being handled, which a check after the call could not do.
  listener->probe = [&](const std::string& event) {
    const bool logged = !LifecycleLines().empty();
    // The listener has already noted its own event as the last entry, so the one before it tells
    // whether the analytics report came first.
    const bool reported = !trace.empty() && trace[trace.size() - 2].rfind("analytics:", 0) == 0;
    seen.push_back(event + " state=" + std::to_string(static_cast<int>(game->GameState)) +
                   " continues=" + std::to_string(game->CurrContinueAmount) +
                   " won=" + std::to_string(store().GameWonSessionAttempts()) +
                   " lost=" + std::to_string(store().GameOverSessionAttempts()) +
                   " attempts=" + std::to_string(store().TotalAttempts()) +
                   (reported ? " reported" : "") + (logged ? " logged" : ""));
  };
  // With one continue allowed, the first GameOver(false) below leaves the level open and the
  // second one ends it.
  game->MaxContinueAmount = 1;
  // No frame is stepped, so the first-frame level load does not run and the snapshots start with
  // OnLevelStarted.
  const std::vector<std::function<void()>> steps = {
      [&] { game->LevelStarted(); },   [&] { game->GameOver(false); },
      [&] { game->LevelContinue(); },  [&] { game->GameOver(false); },
      [&] { game->ResetLevel(); },     [&] { game->LevelStarted(); },
      [&] { game->LevelCompleted(); },
  };
  for (auto& step : steps) {
    logs->Clear();  // "logged" means a line of this step
    step();
  }

  // The failed step shows no report, because a continue is still possible. OnLevelLoaded is marked
  // "logged" because ResetLevel has already written its own reset line before it loads the level.
  // The reset clears the state and the continues but keeps lost=1.
  EXPECT_THAT(seen,
              ElementsAre("OnLevelStarted state=1 continues=0 won=0 lost=0 attempts=0 reported",
                          "OnLevelFailed state=3 continues=0 won=0 lost=0 attempts=0",
                          "OnLevelContinue state=1 continues=1 won=0 lost=0 attempts=0 "
                          "reported",
                          "OnLevelFailedNoContinue state=4 continues=1 won=0 lost=1 attempts=1 "
                          "reported",
                          "OnLevelReset state=0 continues=0 won=0 lost=1 attempts=1",
                          "OnLevelLoaded state=0 continues=0 won=0 lost=1 attempts=1 reported "
                          "logged",
                          "OnLevelStarted state=1 continues=0 won=0 lost=1 attempts=1 reported",
                          "OnLevelCompleted state=5 continues=0 won=1 lost=1 attempts=1 "
                          "reported"));
  // The log was cleared before the last step, so its one line remains. It still shows level 2:
  // completing a level does not advance the stored level.
  EXPECT_THAT(LifecycleLines(), ElementsAre("GameManager_LevelCompleted() 2"));
}

// Walks through both results of GameOver(false) with a limit of 1: at 0 of 1 the level waits for a
// continue, at 1 of 1 it is over.
TEST_F(GameManagerTest, GameOverWithOneContinueAllowed) {
  LoadGame();
  game->MaxContinueAmount = 1;
  game->LevelStarted();
  trace.clear();

  game->GameOver(false);
  EXPECT_EQ(game->GameState, eGameState::GamePreOver);
  EXPECT_THAT(trace, ElementsAre("event:OnLevelFailed", "game:LevelFailed"));
  // A loss that can still be continued is not an attempt yet, so the counter stays at 0 and the
  // first attempt is still running.
  EXPECT_EQ(store().TotalAttempts(), 0);
  EXPECT_TRUE(store().IsFirstAttempt());

  game->LevelContinue();
  EXPECT_EQ(game->CurrContinueAmount, 1);
  EXPECT_EQ(game->GameState, eGameState::Playing);
  trace.clear();
  game->GameOver(false);
  EXPECT_EQ(game->GameState, eGameState::GameOver);
  EXPECT_THAT(trace, ElementsAre("analytics:LevelFailed", "event:OnLevelFailedNoContinue",
                                 "game:LevelFailedNoContinue"));
  // The final loss is what counts the attempt, one in total and one for this level.
  EXPECT_EQ(store().TotalAttempts(), 1);
  EXPECT_EQ(store().CurrentLevelAttempts(), 1);
  EXPECT_FALSE(store().IsFirstAttempt());

  // A further round of the same level starts with the continues again.
  game->LevelContinue();
  // Starting the level, not continuing it, is what puts the used amount back to 0.
  game->LevelStarted();
  EXPECT_EQ(game->CurrContinueAmount, 0);
}

// The limit is 0 until a remote update sets it, so a loss ends the level at once even though the
// caller did not rule out a continue.
TEST_F(GameManagerTest, GameOverBeforeAnyRemoteUpdateHasNoContinue) {
  LoadGame();
  ASSERT_EQ(game->MaxContinueAmount, 0);
  game->GameOver(false);
  EXPECT_EQ(game->GameState, eGameState::GameOver);
}

// The state changes just from Playing to Paused and back, but the events are raised even when it
// does not change.
TEST_F(GameManagerTest, PauseAndResumeOnlyMoveBetweenPlayingAndPaused) {
  LoadGame();
  trace.clear();
  // Idle is not Playing, so the state stays; the trace still begins with the pause event from this
  // call.
  game->PauseGame();
  EXPECT_EQ(game->GameState, eGameState::Idle);
  game->LevelStarted();
  // The level is not paused here, so the state stays Playing, and the resume event is raised all
  // the same.
  game->UnPauseGame();
  EXPECT_EQ(game->GameState, eGameState::Playing);
  game->PauseGame();
  EXPECT_EQ(game->GameState, eGameState::Paused);
  game->UnPauseGame();
  EXPECT_EQ(game->GameState, eGameState::Playing);
  EXPECT_THAT(trace,
              ElementsAre("event:OnGamePause", "analytics:LevelStarted", "event:OnLevelStarted",
                          "event:OnGameUnPause", "event:OnGamePause", "event:OnGameUnPause"));
  // Pausing and resuming leave the time scale at 1; slowing or stopping time is not part of this
  // step.
  EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
}

// Runs several transitions silently, then turns the switch on to show that it is read at the
// moment of each call.
TEST_F(GameManagerTest, WithoutShowLogsNoLifecycleLineIsWritten) {
  LoadGame();
  game->ShowLogs = false;
  // The first frame loads the level, so the switch had to be off before this step to keep that
  // line out too.
  Step();
  game->LevelStarted();
  game->GameOver(true);
  game->ResetGame();
  game->PauseGame();
  game->UnPauseGame();
  EXPECT_TRUE(LifecycleLines().empty());

  game->ShowLogs = true;
  store().SetCurrentLevel(4);
  game->LevelStarted();
  // An exact match also proves that the lines skipped earlier are not written later.
  EXPECT_THAT(LifecycleLines(), ElementsAre("GameManager_LevelStarted() 4"));
}

// The update signal carries success or failure, and the manager reads the limit again in both
// cases.
TEST_F(GameManagerTest, RemoteUpdateRefreshesTheContinueLimitWhateverTheOutcome) {
  LoadGame();
  // Even a failed fetch moves the limit from 0 to 1, because the value has a default when nothing
  // is stored.
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Raise(false);
  EXPECT_EQ(game->MaxContinueAmount, 1);  // the remote value's local default
  world->prefs().SetInt("MaxContinueAmount", 3);
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Raise(true);
  EXPECT_EQ(game->MaxContinueAmount, 3);

  // A disabled manager no longer reacts to the signal, so the limit stays 3 although 7 is now
  // stored.
  game->SetEnabled(false);
  world->prefs().SetInt("MaxContinueAmount", 7);
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Raise(true);
  EXPECT_EQ(game->MaxContinueAmount, 3);
}

// A reset drops running tweens without finishing them: the object stays where it was and does not
// jump to the end.
TEST_F(GameManagerTest, ResetStopsRunningTweensWhereTheyAreAndRestoresTheTimeScale) {
  LoadGame();
  auto& target = world->CreateObject("Moving");
  // Linear movement over 10 units in one second makes the position predictable: about 5 after half
  // a second.
  engine::Tweens::Of(*world)
      .LocalMove(target.node(), {10, 0, 0}, 1.0f)
      .SetEase(engine::Ease::Linear);
  Advance(0.5);
  const float midway = target.node().localPosition().x;
  // The wide band from 1 to 9 allows for frame steps and just has to prove that the tween is
  // neither unstarted nor finished.
  ASSERT_GT(midway, 1.0f);
  ASSERT_LT(midway, 9.0f);
  world->time().timeScale = 0.5f;

  game->ResetLevel();
  EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(engine::Tweens::Of(*world).ActiveCount(), 0);
  // One more second would have carried a living tween to 10, so an unchanged position shows that
  // it was really stopped.
  Advance(1.0);
  EXPECT_FLOAT_EQ(target.node().localPosition().x, midway);
}

// The events look static, but their subscribers belong to the current world, so raising one must
// not reach a listener in another world.
TEST_F(GameManagerTest, EventsBelongToTheirWorld) {
  LoadGame();
  trace.clear();
  {
    // The inner block limits the second world's life; while it exists it is the current one, and
    // the raise goes to its own subscribers.
    engine::WorldOptions o;
    o.persistentDataPath = dir.path() / "other";
    engine::World other(o);
    GameManagerBase::OnLevelStarted->Raise();
    EXPECT_EQ(GameManagerBase::OnLevelStarted->Count(), 1u);  // the do-nothing handler
  }
  // A destroyed world is left current by the engine; make ours current again.
  engine::World::Scope ours(*world);
  // The listener of the first world is still subscribed, so an empty trace means the raise in the
  // other world did not reach it.
  EXPECT_TRUE(trace.empty());
  // Raising the event again in the first world shows that its subscription survived the other
  // world.
  GameManagerBase::OnLevelStarted->Raise();
  EXPECT_THAT(trace, ElementsAre("event:OnLevelStarted"));
}

}  // namespace
