#include "game/duel/game_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/core/input.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/player_controller.h"
#include "game/duel/game_config.h"
#include "sdk/base/int32_range.h"
#include "game/hud/ui_manager.h"
#include "game/duel/storage_manager.h"

namespace TessalySDKSlim {

namespace {

UiManager* Hud() {
  return UiManager::Instance();
}

// The delayed calls that open a result screen of the level.
constexpr const char* k_ResultScreens[] = {"DrawUI", "DrawSurvivorsUI", "LevelWonUI",
                                           "DisplayLevelFailedUI"};

}  // namespace

GameManager* GameManager::Instance() {
  return DerivedInstance<GameManager>();
}

void GameManager::DeclareCallables(Callables& c) {
  c.Add("DrawUI", [this] { DrawUI(); });
  c.Add("DrawSurvivorsUI", [this] { DrawSurvivorsUI(); });
  c.Add("LevelWonUI", [this] { LevelWonUI(); });
  c.Add("DisplayLevelFailedUI", [this] { DisplayLevelFailedUI(); });
  c.Add("ResetLevel", [this] { ResetLevel(); });
  c.Add("ResetGame", [this] { ResetGame(); });
}

// ---- lifecycle ----

void GameManager::OnAwakeEvent() {
  GameManagerBase::OnAwakeEvent();
  // Play resumes at the highest level reached.
  if (StorageManager* store = StorageManager::Instance())
    store->SetCurrentLevel(store->HighScoreLevel());
}

void GameManager::LevelLoaded() {
  GameManagerBase::LevelLoaded();

  IsGameStarted = false;
  IsGameWon = false;
  Round = 0;
  NumberOfPlayers = SetNumberOfPlayers;
  PlayerList.assign(static_cast<std::size_t>(std::max(SetNumberOfPlayers, 0)), nullptr);
  IsDuelStarted = false;
  IsRoundEnded = false;
  m_DecidedRound = -1;
  m_Credited = 0;
  // A result screen still due from the level this load ends would open over the fresh one.
  for (const char* screen : k_ResultScreens) CancelInvoke(screen);

  if (CylenderRotator2D* barrel = Barell.get()) barrel->ResetBarell();

  IsGameOver = false;

  // The previous table (with its participants) goes away at the end of the frame; its
  // references stop being live at once.
  if (engine::SceneObject* previous = CurrentLevel.get()) world().Destroy(*previous);
  CurrentLevel = nullptr;

  if (NumberOfPlayers >= 2 && NumberOfPlayers <= 4) CurrentLevelIndex = NumberOfPlayers - 2;

  // Creating the copy wakes its participants at once; each enters itself into PlayerList.
  GameConfig* config = GameConfig::Instance();
  if (!config) {
    world().log().Error("GameManager => LevelLoaded(): no GameConfig, no table to load.");
  } else if (CurrentLevelIndex < 0 ||
             CurrentLevelIndex >= static_cast<int>(config->Levels.Levels.size())) {
    world().log().Error("GameManager => LevelLoaded(): GameConfig has no table template at index " +
                        std::to_string(CurrentLevelIndex) + ".");
  } else {
    CurrentLevel =
        world().Instantiate(config->Levels.Levels[static_cast<std::size_t>(CurrentLevelIndex)]);
  }

  if (UiManager* hud = Hud()) hud->LevelLoadedUi();
}

void GameManager::LevelStarted() {
  engine::Logger& log = world().log();
  log.Info("GameManager =>LevelStarted() => LevelStarted Called");
  IsDuelStarted = false;
  PlayerShot = false;
  Round += 1;
  ResetForNextRound();
  // The level-started event starts every participant's turn and the HUD's in-game layer.
  GameManagerBase::LevelStarted();
  IsGameStarted = true;
  log.Info("GameManager =>LevelStarted() => LevelStarted Before feedback thingy");
  log.Info("GameManager =>LevelStarted() => LevelStarted END");
}

void GameManager::LevelCompleted() {
  GameManagerBase::LevelCompleted();
  StorageManager* store = StorageManager::Instance();
  // The stored credit is clamped; the sum itself is taken in 64 bits so it cannot overflow.
  if (store) {
    const int before = store->PlayerMoney();
    store->SetPlayerMoney(ClampToInt32(std::int64_t{before} + Pot()));
    m_Credited = std::int64_t{store->PlayerMoney()} - before;
  }
  IsGameStarted = false;
  IsGameWon = true;
  Invoke("LevelWonUI", 2.0f);
  // The level counter stops at the int32 bound like the money, rather than wrapping round.
  if (store) store->SetCurrentLevel(ClampToInt32(std::int64_t{store->CurrentLevel()} + 1));
}

std::int64_t GameManager::Pot() const {
  return std::int64_t{BetAmount} * SetNumberOfPlayers - BetAmount;
}

void GameManager::LevelFailed() {
  GameManagerBase::LevelFailed();
}

void GameManager::LevelFailedNoContinue() {
  GameManagerBase::LevelFailedNoContinue();
  if (StorageManager* store = StorageManager::Instance())
    store->SetPlayerMoney(ClampToInt32(std::int64_t{store->PlayerMoney()} - BetAmount));
  IsGameOver = true;
  IsGameStarted = false;
  Invoke("DisplayLevelFailedUI", 1.0f);
}

// ---- duel ----

bool GameManager::CheckIfAllPlayerShot() const {
  for (const engine::Ref<PlayerController>& entry : PlayerList) {
    const PlayerController* p = entry.get();
    if (p && !p->HasShot && !p->IsDead) return false;
  }
  return true;
}

int GameManager::GetNumberOfSurvivors() const {
  int alive = 0;
  for (const engine::Ref<PlayerController>& entry : PlayerList)
    if (const PlayerController* p = entry.get(); p && !p->IsDead) ++alive;
  return alive;
}

void GameManager::CheckIfGameEnded() {
  PlayerController* human = PlayerList.empty() ? nullptr : PlayerList.front().get();
  if (!human) {
    world().log().Error("GameManager => CheckIfGameEnded(): the table has no human at seat 0.");
    return;
  }
  // A dead participant's routine still ends with a check; by then the round may be decided
  // and the player already into the next one, where a second draw screen would open.
  if (m_DecidedRound == Round) return;
  m_DecidedRound = Round;
  // The human's death is checked first: it loses even when its own shot killed the last
  // opponent in the same round.
  if (human->IsDead) {
    if (!IsGameOver) {
      IsGameOver = true;
      GameOver(true);
    }
    return;
  }
  const int survivors = GetNumberOfSurvivors();
  if (survivors == NumberOfPlayers || survivors > 1) {
    Draw();
    return;
  }
  if (!IsGameWon) {
    IsGameWon = true;
    if (GameManager* self = Instance()) self->LevelCompleted();
  }
}

void GameManager::ResetForNextRound() {
  engine::Logger& log = world().log();
  log.Info("GameMAnager => ResetForNextRound() start");
  std::vector<engine::Ref<PlayerController>> alive;
  alive.reserve(PlayerList.size());
  for (const engine::Ref<PlayerController>& entry : PlayerList)
    if (const PlayerController* p = entry.get(); p && !p->IsDead) alive.push_back(entry);
  PlayerList = std::move(alive);
  NumberOfPlayers = static_cast<int>(PlayerList.size());
  log.Info("GameMAnager => ResetForNextRound() end");
}

void GameManager::Draw() {
  Invoke(SetNumberOfPlayers == GetNumberOfSurvivors() ? "DrawUI" : "DrawSurvivorsUI", 1.0f);
}

void GameManager::DrawUI() {
  if (UiManager* hud = Hud()) hud->LevelDrawUi();
}

void GameManager::DrawSurvivorsUI() {
  if (UiManager* hud = Hud()) hud->LevelDrawSurvivorsUi();
}

void GameManager::LevelWonUI() {
  if (UiManager* hud = Hud()) hud->LevelWonUi();
}

void GameManager::DisplayLevelFailedUI() {
  if (UiManager* hud = Hud()) hud->LevelLostUi();
}

void GameManager::NextRound() {
  IsDuelStarted = false;
  PlayerShot = false;
  Round += 1;
  ResetForNextRound();
}

// ---- debug keys ----

void GameManager::OnUpdate() {
  KeyboardControlles();
}

void GameManager::KeyboardControlles() {
  const engine::Input& input = world().Service<engine::Input>();
  if (input.GetKeyDown(engine::Key::Q) || input.GetKeyDown(engine::Key::E)) return;
  if (input.GetKeyDown(engine::Key::R)) ResetLevel();
}

}  // namespace TessalySDKSlim
