/*
 * Turns game events and polled values into trace records. Install creates the one tracer object
 * that outlives scene changes, fills its watch lists and hooks the logger. Events subscribed in
 * OnEnable are written as they arrive, while start-up state, texts and money are compared with
 * their last reported values at late update. OnSceneStarting clears sceneReady_, which holds back
 * visibility lines and polling until SceneReadyProbe calls SceneLoaded.
 */
#include "game/automation/game_tracer.h"

#include <cmath>
#include <limits>

#include "game/scenes/names.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/core/trace.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/duel/game_manager.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/monetisation/monetisation_content.h"
#include "sdk/presentation/loader.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "sdk/remote/remote_settings_manager.h"
#include "game/duel/storage_manager.h"

namespace content {

namespace {

using TessalySDKSlim::GameManager;
using TessalySDKSlim::StorageManager;
using TessalySDKSlim::GameManagerV1::eGameState;
using TessalySDKSlim::GameManagerV1::GameManagerBase;

// A value without a case ends as "Idle", the same text Lifecycle writes when there is no game
// manager.
const char* StateName(eGameState s) {
  switch (s) {
    case eGameState::Idle:
      return "Idle";
    case eGameState::Playing:
      return "Playing";
    case eGameState::Paused:
      return "Paused";
    case eGameState::GamePreOver:
      return "GamePreOver";
    case eGameState::GameOver:
      return "GameOver";
    case eGameState::Finished:
      return "Finished";
    case eGameState::IsReloading:
      return "IsReloading";
  }
  return "Idle";
}

// The last of a new scene's creation hooks (its order comes after every other class): the
// scene has woken, so the tracer reports what it shows. It removes itself.
class SceneReadyProbe : public engine::Component {
 public:
  int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }
  engine::Ref<GameTracer> tracer;
  void OnCreate() override {
    // Without a tracer there is nothing to report, but the probe's object is still destroyed.
    if (GameTracer* t = tracer.get()) t->SceneLoaded();
    world().Destroy(sceneObject());
  }
};

// Rounds to two decimals, so 0.456 becomes 45.6, then 46, then 0.46. Widening to double first
// keeps float noise out of the printed number.
double Rounded(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

}  // namespace

GameTracer& GameTracer::Install(engine::World& world) {
  engine::SceneObject& object = world.CreateObject("[Trace]");
  world.KeepAcrossScenes(object);
  auto& tracer = object.AddComponent<GameTracer>();
  // These three lists go in without the duplicate test of WatchScreen, so a name present twice
  // would get two lines from SceneLoaded.
  for (std::string_view name : names::kTracedScreens) tracer.screens_.emplace_back(name);
  for (std::string_view name : names::kTracedStartScreens) tracer.screens_.emplace_back(name);
  for (std::string_view name : monetisation::kTracedScreens) tracer.screens_.emplace_back(name);
  for (std::string_view name : names::kTracedTexts)
    tracer.texts_.push_back({NamedObject(std::string(name)), std::nullopt});
  engine::Trace& trace = world.Service<engine::Trace>();
  // The sink holds the world's trace, not the component: it stays safe whatever is destroyed
  // first when the world goes away.
  tracer.logSink_ = world.log().AddSink([&trace](const engine::LogLine& line) {
    trace.Emit("log", {{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  });
  return tracer;
}

// A name added after the scene has loaded gets no line at once; it is first reported at its next
// change or the next scene load.
void GameTracer::WatchScreen(std::string name) {
  if (!Watched(name)) screens_.push_back(std::move(name));
}

// A new entry starts with no last value, so the next poll reports its text unless that is empty.
void GameTracer::WatchText(std::string name) {
  for (const WatchedText& t : texts_)
    if (t.object.name() == name) return;
  texts_.push_back({NamedObject(std::move(name)), std::nullopt});
}

void GameTracer::OnSceneStarting(const std::string& sceneName) {
  // The new scene's own build sets its first visibility; SceneLoaded reports it once done.
  sceneReady_ = false;
  world().Service<engine::Trace>().Emit("scene", {{"name", sceneName}});
  // The reference is assigned after AddComponent returns, so this relies on the probe's OnCreate
  // running later, with the new scene's creation hooks.
  world().CreateObject("[Trace] SceneReady").AddComponent<SceneReadyProbe>().tracer = this;
}

// The flag starts false and is cleared only by OnSceneStarting, so one report is made per load,
// whether the probe or an outside caller comes first.
void GameTracer::SceneLoaded() {
  if (sceneReady_) return;
  sceneReady_ = true;
  engine::Trace& trace = world().Service<engine::Trace>();
  // A watched name that this scene does not contain gives no line.
  for (const std::string& name : screens_)
    if (engine::SceneObject* o = FindAnyObject(world(), name))
      trace.Emit("screen", {{"name", name}, {"shown", o->activeSelf()}});
  // Looked up again for each scene; either may be absent, and PollStartup then skips it.
  splash_ = world().FindFirstOfType<TessalySDKSlim::SplashScreenManager>();
  loader_ = world().FindFirstOfType<Loader>();
  // Forgetting the last values makes PollStartup report both states afresh, even when they equal
  // those of the previous scene.
  splashFinished_.reset();
  loaderState_.clear();
  PollStartup();
}

// Each subscription here has its counterpart in OnDisable; add or remove them in pairs, or a
// disabled tracer would still be called.
void GameTracer::OnEnable() {
  GameManagerBase::OnLevelLoaded->Subscribe(this, &GameTracer::OnLevelLoaded);
  GameManagerBase::OnLevelStarted->Subscribe(this, &GameTracer::OnLevelStarted);
  GameManagerBase::OnLevelCompleted->Subscribe(this, &GameTracer::OnLevelCompleted);
  GameManagerBase::OnLevelFailed->Subscribe(this, &GameTracer::OnLevelFailed);
  GameManagerBase::OnLevelFailedNoContinue->Subscribe(this, &GameTracer::OnLevelFailedNoContinue);
  GameManagerBase::OnLevelContinue->Subscribe(this, &GameTracer::OnLevelContinue);
  GameManagerBase::OnLevelReset->Subscribe(this, &GameTracer::OnLevelReset);
  GameManagerBase::OnGameReset->Subscribe(this, &GameTracer::OnGameReset);
  GameManagerBase::OnGamePause->Subscribe(this, &GameTracer::OnGamePause);
  GameManagerBase::OnGameUnPause->Subscribe(this, &GameTracer::OnGameUnPause);
  world().activeSelfChanged.Subscribe(this, &GameTracer::ActiveChanged);
  world().sceneStarting.Subscribe(this, &GameTracer::OnSceneStarting);
  TessalySDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Subscribe(
      this, &GameTracer::OnRemoteUpdated);
}

// The log sink is not touched here, so log lines still reach the trace while the component is
// disabled.
void GameTracer::OnDisable() {
  GameManagerBase::OnLevelLoaded->Unsubscribe(this, &GameTracer::OnLevelLoaded);
  GameManagerBase::OnLevelStarted->Unsubscribe(this, &GameTracer::OnLevelStarted);
  GameManagerBase::OnLevelCompleted->Unsubscribe(this, &GameTracer::OnLevelCompleted);
  GameManagerBase::OnLevelFailed->Unsubscribe(this, &GameTracer::OnLevelFailed);
  GameManagerBase::OnLevelFailedNoContinue->Unsubscribe(this, &GameTracer::OnLevelFailedNoContinue);
  GameManagerBase::OnLevelContinue->Unsubscribe(this, &GameTracer::OnLevelContinue);
  GameManagerBase::OnLevelReset->Unsubscribe(this, &GameTracer::OnLevelReset);
  GameManagerBase::OnGameReset->Unsubscribe(this, &GameTracer::OnGameReset);
  GameManagerBase::OnGamePause->Unsubscribe(this, &GameTracer::OnGamePause);
  GameManagerBase::OnGameUnPause->Unsubscribe(this, &GameTracer::OnGameUnPause);
  world().activeSelfChanged.Unsubscribe(this, &GameTracer::ActiveChanged);
  world().sceneStarting.Unsubscribe(this, &GameTracer::OnSceneStarting);
  TessalySDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Unsubscribe(
      this, &GameTracer::OnRemoteUpdated);
}

void GameTracer::OnDestroy() {
  // Zero means no sink is held; resetting it afterwards keeps a repeated call from removing the
  // sink twice.
  if (logSink_) world().log().RemoveSink(logSink_);
  logSink_ = 0;
}

// State, round and level are read when the handler runs, not carried by the event. Round and level
// fall back to 0 when the game manager or the store does not exist.
void GameTracer::Lifecycle(const char* step) {
  GameManager* game = GameManager::Instance();
  int level = 0;
  if (!StorageManager::IsInstanceNull()) level = StorageManager::Instance()->CurrentLevel();
  world().Service<engine::Trace>().Emit("lifecycle",
                                        {{"step", step},
                                         {"state", game ? StateName(game->GameState) : "Idle"},
                                         {"round", game ? game->Round : 0},
                                         {"level", level}});
}

bool GameTracer::Watched(std::string_view name) const {
  for (const std::string& s : screens_)
    if (s == name) return true;
  return false;
}

// Matching is by name alone, so a change to any object bearing a watched name is written.
void GameTracer::ActiveChanged(engine::SceneObject& object, bool shown) {
  // The scene's own build sets its first visibility; SceneLoaded reports that state at once.
  if (!sceneReady_ || !Watched(object.name)) return;
  world().Service<engine::Trace>().Emit("screen", {{"name", object.name}, {"shown", shown}});
}

// The fixed order of start-up, texts and money also fixes the order of their lines within a frame,
// which keeps traces comparable.
void GameTracer::OnLateUpdate() {
  if (!sceneReady_) return;
  PollStartup();
  PollTexts();
  PollMoney();
}

// Not held back by sceneReady_, so an answer that arrives during a scene load is still written.
void GameTracer::OnRemoteUpdated(bool updated) {
  world().Service<engine::Trace>().Emit("remote", {{"updated", updated}});
}

void GameTracer::PollStartup() {
  engine::Trace& trace = world().Service<engine::Trace>();
  if (auto* splash = dynamic_cast<TessalySDKSlim::SplashScreenManager*>(splash_.get())) {
    // An empty optional differs from both true and false, so the first poll after a load writes a
    // line.
    if (splashFinished_ != splash->IsFinished) {
      splashFinished_ = splash->IsFinished;
      trace.Emit("splash", {{"IsFinished", splash->IsFinished}});
    }
  }
  if (auto* loader = dynamic_cast<Loader*>(loader_.get())) {
    // The switch flag is tested first, so "switching" wins when both flags are set.
    const char* state = loader->m_IsSwitchAllowed ? "switching"
                        : loader->m_IsInitStop    ? "ready"
                                                  : "loading";
    if (loaderState_ != state) {
      loaderState_ = state;
      // The bar is sampled only when the state changes; progress within one state writes nothing,
      // and a loader without a slider gives 0.
      const float bar = loader->Slider ? loader->Slider->value() : 0.0f;
      trace.Emit("loader", {{"state", state}, {"bar", Rounded(bar)}});
    }
  }
}

void GameTracer::PollTexts() {
  engine::Trace& trace = world().Service<engine::Trace>();
  for (WatchedText& t : texts_) {
    engine::SceneObject* o = t.object.Get(world());
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    // The last value is kept while the object or its text is missing, so a text that returns
    // unchanged in a later scene gives no new line.
    if (!text) continue;
    if (t.last && *t.last == text->text()) continue;
    // A text that starts empty has not changed yet.
    if (!t.last && text->text().empty()) {
      // Remembering the empty text lets later changes count: "", "5", "5", "" writes one line for
      // "5" and one for the final "".
      t.last = text->text();
      continue;
    }
    t.last = text->text();
    trace.Emit("text", {{"name", t.object.name()}, {"text", text->text()}});
  }
}

void GameTracer::PollMoney() {
  if (StorageManager::IsInstanceNull()) return;
  const int money = StorageManager::Instance()->PlayerMoney();
  // The value survives scene loads. Polled amounts of 500, 500 and 350 write two lines, and a
  // first amount of 0 is written too.
  if (money_ && *money_ == money) return;
  money_ = money;
  world().Service<engine::Trace>().Emit("money", {{"PlayerMoney", money}});
}

}  // namespace content
