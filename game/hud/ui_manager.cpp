#include "game/hud/ui_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/game_manager.h"
#include "game/duel/player_controller.h"
#include "game/duel/game_config.h"
#include "sdk/base/int32_range.h"
#include "game/hud/money_stack.h"
#include "game/duel/storage_manager.h"

using TessalySDKSlim::GameManager;
using TessalySDKSlim::StorageManager;
using TessalySDKSlim::GameManagerV1::GameManagerBase;

namespace {

engine::WorldLocal<engine::Ref<UiManager>> s_Instance;

void Show(const engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* o = object.get()) o->SetActive(true);
}

void Hide(const engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* o = object.get()) o->SetActive(false);
}

void Write(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->SetText(std::move(value));
}

const GamePlayVariablesEditor& GamePlay() {
  return GameConfig::GamePlayOrDefaults();
}

int StoredMoney() {
  StorageManager* store = StorageManager::Instance();
  return store ? store->PlayerMoney() : 0;
}

PlayerController* Human(GameManager& game) {
  return game.PlayerList.empty() ? nullptr : game.PlayerList.front().get();
}

}  // namespace

UiManager* UiManager::Instance() {
  if (!engine::World::Current()) return nullptr;
  return s_Instance->get();
}

void UiManager::DeclareCallables(Callables& c) {
  c.Add("TapToStart", [this] { TapToStart(); });
  c.Add("StartGame", [this] { StartGame(); });
  c.Add("NextRound", [this] { NextRound(); });
  c.Add("ClaimMoney", [this] { ClaimMoney(); });
  c.Add("TapToLoadNextLevel", [this] { TapToLoadNextLevel(); });
  c.Add("TapToRestartLevel", [this] { TapToRestartLevel(); });
  c.Add("MoneyPlus", [this] { MoneyPlus(); });
  c.Add("MoneyMinus", [this] { MoneyMinus(); });
  c.Add("EnemyPlus", [this] { EnemyPlus(); });
  c.Add("EnemyMinus", [this] { EnemyMinus(); });
  c.Add("GameStartMoney", [this] { GameStartMoney(); });
  c.Add("SwipeToRollUI", [this] { SwipeToRollUI(); });
  c.Add("LevelDrawLoseUi", [this] { LevelDrawLoseUi(); });
  c.Add("InGameClick", [this] { InGameClick(); });
  // The in-game input area: its press and its release.
  c.Add("SetPointerDown", [this] { SetPointerDown(true); });
  c.Add("SetPointerUp", [this] { SetPointerUp(true); });
}

// ---- lifecycle ----

void UiManager::OnCreate() {
  engine::Ref<UiManager>& instance = *s_Instance;
  if (instance && instance.get() != this) {
    world().Destroy(sceneObject());
    return;
  }
  instance = this;
}

void UiManager::OnEnable() {
  GameManagerBase::OnLevelStarted->Subscribe(this, &UiManager::LevelStartedUi);
}

void UiManager::OnDisable() {
  GameManagerBase::OnLevelStarted->Unsubscribe(this, &UiManager::LevelStartedUi);
}

// ---- view changes ----

void UiManager::LevelLoadedUi() {
  // A claim still counting belongs to the level that ends here.
  FinishClaim();
  // So does a countdown or duel timer still running: left alone it would start the duel (and
  // force the human's shot) on the fresh table, during its own countdown or before a bullet
  // is loaded.
  StopCountdown();
  GameManager* game = GameManager::Instance();
  if (game) game->BetAmount = GamePlay().MinimumBetAmount;
  // The bills of the bet stack stand for the bet: they go with it.
  if (::MoneyStack* stack = MoneyStack.get()) stack->Clear();
  UpdateMoneyUi();
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(GameDrawCanvas);
  Hide(GameDrawSurvivorsCanvas);
  Hide(BetCanvas);
  Hide(InGameCanvas);
  Show(TapToStartCanvas);
  Hide(Barell);
  Write(RoundText, "");
  if (game) Write(NumberOfEnemiesText, std::to_string(game->SetNumberOfPlayers - 1));
}

void UiManager::LevelStartedUi() {
  PointerDown = false;
  PointerUp = false;
  Show(InGameCanvas);
  Hide(BetCanvas);
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(GameDrawCanvas);
  Hide(TapToStartCanvas);
  Hide(GameDrawSurvivorsCanvas);
  Hide(TapToLoad);
  Hide(SwipeToRoll);
  Hide(TapToShoot);
  TapToLoadUI();
  UpdateRoundText();
}

void UiManager::LevelLostUi() {
  Show(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(InGameCanvas);
  Hide(TapToStartCanvas);
  Hide(Barell);
  Hide(GameDrawSurvivorsCanvas);
}

void UiManager::LevelWonUi() {
  Hide(GameLostCanvas);
  Show(GameWonCanvas);
  Hide(InGameCanvas);
  Hide(TapToStartCanvas);
  Hide(Barell);
  Hide(GameDrawSurvivorsCanvas);
  // The table size chosen on the bet screen, not the number still alive.
  if (GameManager* game = GameManager::Instance())
    Write(WinAmountText, "$" + std::to_string(game->Pot()));
  Show(ClaimButton);
}

void UiManager::LevelDrawUi() {
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(InGameCanvas);
  Show(GameDrawCanvas);
  Hide(GameDrawSurvivorsCanvas);
  Hide(TapToStartCanvas);
  Hide(Barell);
}

void UiManager::LevelDrawSurvivorsUi() {
  if (GameManager* game = GameManager::Instance())
    Write(NumberOfSurviorsText, "x" + std::to_string(game->GetNumberOfSurvivors()));
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(InGameCanvas);
  Hide(GameDrawCanvas);
  Show(GameDrawSurvivorsCanvas);
  Hide(TapToStartCanvas);
  Hide(Barell);
}

void UiManager::LevelDrawLoseUi() {
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(InGameCanvas);
  Hide(GameDrawCanvas);
  Hide(Barell);
  Hide(TapToStartCanvas);
}

// ---- prompts ----

void UiManager::TapToLoadUI() {
  world().log().Info("TapToLoadUI=> Tap to load UI called");
  Show(TapToLoad);
  Show(Barell);
  Hide(SwipeToRoll);
  Hide(TapToShoot);
  Hide(GetReady);
  world().log().Info("TapToLoadUI=> Tap to load UI End");
}

void UiManager::SwipeToRollUI() {
  Hide(TapToLoad);
  Show(SwipeToRoll);
  Hide(TapToShoot);
  Show(Barell);
  Hide(GetReady);
}

void UiManager::GetReadyUI() {
  Hide(TapToLoad);
  Hide(SwipeToRoll);
  Hide(TapToShoot);
  Show(Barell);
  Show(GetReady);
}

void UiManager::TapToShootUI() {
  Hide(TapToLoad);
  Hide(SwipeToRoll);
  Show(TapToShoot);
  Show(Barell);
  Hide(GetReady);
}

void UiManager::HideTapToShoot() {
  Hide(TapToShoot);
}

// ---- countdown and timer ----

void UiManager::StartCountdown() {
  // At most one countdown drives the prompts and the timer.
  if (m_CountdownRoutine) {
    StopRoutine(m_CountdownRoutine);
    m_CountdownRoutine = {};
  }
  Hide(DuelTimer);
  m_CountdownRoutine = StartRoutine(IECountdown());
}

void UiManager::StopCountdown() {
  if (m_CountdownRoutine) {
    StopRoutine(m_CountdownRoutine);
    m_CountdownRoutine = {};
  }
  Hide(CountDownHolder);
  Hide(DuelTimer);
}

void UiManager::initCounter() {
  Show(CountDownHolder);
  if (engine::Text* caption = CountdownText.get()) caption->node().SetLocalScale({1, 1, 1});
  if (GameManager* game = GameManager::Instance())
    for (const engine::Ref<PlayerController>& entry : game->PlayerList)
      if (PlayerController* participant = entry.get()) participant->InvokeAimHead(0.5f);
}

void UiManager::initTimer() {
  Show(DuelTimer);
  if (engine::Image* fill = DuelTimerFill.get()) fill->SetFillAmount(1);
  m_DuelTime = GamePlay().DuelTime;
}

engine::Routine UiManager::IECountdown() {
  world().log().Info("IECountdown=> Coroutine Started");
  initCounter();
  Write(CountdownText, "3");
  co_await engine::WaitForSeconds(1.0f);
  Write(CountdownText, "2");
  co_await engine::WaitForSeconds(1.0f);
  Write(CountdownText, "1");
  co_await engine::WaitForSeconds(1.0f);
  if (engine::Text* caption = CountdownText.get())
    caption->node().SetLocalScale({0.8f, 0.8f, 0.8f});
  Write(CountdownText, "GO!");
  co_await engine::WaitForSeconds(0.25f);

  Hide(CountDownHolder);
  if (GameManager* game = GameManager::Instance())
    if (CylenderRotator2D* barrel = game->Barell.get()) barrel->Rotate = true;
  co_await engine::WaitForSeconds(0.5f);

  TapToShootUI();
  if (GameManager* game = GameManager::Instance()) game->IsDuelStarted = true;
  world().log().Info("IECountdown=> Duel Started");
  initTimer();
  co_await engine::WaitForSeconds(0.5f);

  // The duel timer: when it runs out (or everybody has shot) a human who has not shot yet is
  // made to shoot. What is left is counted from the game time since the timer began to drain,
  // not by adding up frame durations: those would span two frames whenever a shorter frame
  // follows a longer one, and the player would get about half as much time again with uneven
  // frames.
  const float total = m_DuelTime;
  const double drainStart = world().time().time;
  for (;;) {
    GameManager* game = GameManager::Instance();
    if (!game) break;
    // A wait of whole frames ends within a rounding error of its time; so does the timer.
    constexpr double kRounding = 1e-6;
    const double elapsed = world().time().time - drainStart;
    m_DuelTime = elapsed + kRounding >= total ? 0.0f : static_cast<float>(total - elapsed);
    if (engine::Image* fill = DuelTimerFill.get())
      fill->SetFillAmount(total > 0 ? m_DuelTime / total : 0.0f);
    if (m_DuelTime <= 0 || game->CheckIfAllPlayerShot()) {
      PlayerController* human = Human(*game);
      if (human && !human->HasShot && !human->IsDead) human->Shooting();
      break;
    }
    co_await engine::NextFrame();
  }
  Hide(DuelTimer);
  m_CountdownRoutine = {};
}

// ---- texts ----

void UiManager::UpdateRoundText() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  Write(RoundText, "ROUND " + IntToString(game->Round));
  Write(RoundTextDrawPanel, "ROUND " + IntToString(game->Round));
  Write(RoundTextDrawPanelS, "ROUND " + IntToString(game->Round));
}

std::string UiManager::IntToString(int i_RoundInt) {
  switch (i_RoundInt) {
    case 1:
      return "ONE";
    case 2:
      return "TWO";
    case 3:
      return "THREE";
    case 4:
      return "FOUR";
    case 5:
      return "FIVE";
    default:
      return std::to_string(i_RoundInt);
  }
}

void UiManager::UpdateMoneyUi() {
  GameManager* game = GameManager::Instance();
  const int bet = game ? game->BetAmount : 0;
  // The money that remains once the current bet is placed.
  Write(OwnedMoney, "$" + std::to_string(std::int64_t{StoredMoney()} - bet));
  Write(BetAmount, "$" + std::to_string(bet));
}

// ---- controls ----

void UiManager::TapToStart() {
  Show(BetCanvas);
  Hide(GameLostCanvas);
  Hide(GameWonCanvas);
  Hide(GameDrawCanvas);
  Hide(InGameCanvas);
  Hide(TapToStartCanvas);
  Hide(TapToLoad);
  Hide(SwipeToRoll);
  Hide(TapToShoot);
}

void UiManager::StartGame() {
  world().log().Info("UIManager=> StartGame() start");
  if (GameManager* game = GameManager::Instance()) game->LevelStarted();
  LevelStartedUi();
  world().log().Info("UIManager=> StartGame() end");
}

void UiManager::NextRound() {
  if (GameManager* game = GameManager::Instance()) game->LevelStarted();
}

void UiManager::TapToLoadNextLevel() {
  if (GameManager* game = GameManager::Instance()) game->ResetLevel();
}

void UiManager::TapToRestartLevel() {
  if (GameManager* game = GameManager::Instance()) game->ResetLevel();
}

void UiManager::MoneyPlus() {
  GameManager* game = GameManager::Instance();
  if (game) {
    const int step = GamePlay().AddAmount;
    if (StoredMoney() >= std::int64_t{game->BetAmount} + step) {
      game->BetAmount = TessalySDKSlim::ClampToInt32(std::int64_t{game->BetAmount} + step);
      if (::MoneyStack* stack = MoneyStack.get()) stack->AddMoney();
    }
  }
  UpdateMoneyUi();
}

void UiManager::MoneyMinus() {
  GameManager* game = GameManager::Instance();
  if (game) {
    const GamePlayVariablesEditor& play = GamePlay();
    if (std::int64_t{game->BetAmount} - play.AddAmount >= play.MinimumBetAmount) {
      game->BetAmount =
          TessalySDKSlim::ClampToInt32(std::int64_t{game->BetAmount} - play.AddAmount);
      if (::MoneyStack* stack = MoneyStack.get()) stack->RemoveMoney();
    }
  }
  UpdateMoneyUi();
}

void UiManager::EnemyPlus() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->SetNumberOfPlayers += 1;
  if (game->SetNumberOfPlayers > 4) game->SetNumberOfPlayers = 2;
  game->ResetLevel();
}

void UiManager::EnemyMinus() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->SetNumberOfPlayers -= 1;
  if (game->SetNumberOfPlayers <= 1) game->SetNumberOfPlayers = 4;
  game->ResetLevel();
}

void UiManager::GameStartMoney() {
  GameManager* game = GameManager::Instance();
  StorageManager* store = StorageManager::Instance();
  if (game && store)
    store->SetPlayerMoney(
        TessalySDKSlim::ClampToInt32(std::int64_t{store->PlayerMoney()} - game->BetAmount));
}

void UiManager::SetPointerDown(bool i_Input) {
  GameManager* game = GameManager::Instance();
  if (!game || !game->IsGameStarted) return;
  if (game->IsDuelStarted)
    if (PlayerController* human = Human(*game)) human->Shooting();
  PointerDown = i_Input;
  PointerUp = !i_Input;
  InitialTapPosition = engine::Vec3(world().Service<engine::Input>().pointerPosition());
}

void UiManager::SetPointerUp(bool i_Input) {
  GameManager* game = GameManager::Instance();
  if (!game || !game->IsGameStarted) return;
  PointerUp = i_Input;
  PointerDown = !i_Input;
}

void UiManager::ClaimMoney() {
  Hide(ClaimButton);
  // One claim counts at a time; an earlier one still counting is completed first.
  FinishClaim();
  m_ClaimRoutine = StartRoutine(IEClaimMoney());
}

void UiManager::FinishClaim() {
  if (m_ClaimRemaining <= 0) return;
  StopRoutine(m_ClaimRoutine);
  m_ClaimRoutine = {};
  m_ClaimAdded += m_ClaimRemaining;
  m_ClaimRemaining = 0;
  Write(WinAmountText, "$0");
  Write(OwnedMoney, std::to_string(ClaimedTotal()) + "$");
}

std::int64_t UiManager::ClaimedTotal() const {
  return std::min(m_ClaimBefore + m_ClaimAdded, m_ClaimEnd);
}

engine::Routine UiManager::IEClaimMoney() {
  GameManager* game = GameManager::Instance();
  if (!game) co_return;
  // The stored money was credited when the level was completed; count from the money before
  // the credit up to the money stored. At the int32 bound the credit was less than the
  // winnings, so neither end can be found from the winnings alone.
  m_ClaimRemaining = game->Pot();
  m_ClaimEnd = StoredMoney();
  m_ClaimBefore = m_ClaimEnd - (game->IsGameWon ? game->Credited() : m_ClaimRemaining);
  m_ClaimAdded = 0;
  while (m_ClaimRemaining > 0) {
    // The last step takes only what is left, so the winnings never show below "$0" and the
    // counter never passes the stored money.
    const std::int64_t step = std::min<std::int64_t>(k_ClaimStep, m_ClaimRemaining);
    m_ClaimRemaining -= step;
    m_ClaimAdded += step;
    Write(WinAmountText, "$" + std::to_string(m_ClaimRemaining));
    Write(OwnedMoney, std::to_string(ClaimedTotal()) + "$");
    if (engine::Text* winText = WinAmountText.get(); winText && !DollarBillTemplate.empty()) {
      if (engine::SceneObject* bill = world().Instantiate(DollarBillTemplate)) {
        bill->node().SetPosition(winText->node().position());
        bill->node().SetParent(&winText->node(), true);
      }
    }
    co_await engine::WaitForSeconds(static_cast<float>(k_ClaimStepFixedSteps) *
                                    world().time().fixedDeltaTime);
  }
}
