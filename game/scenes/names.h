#pragma once
// Names of the scenes' objects that code outside the scenes looks up: the HUD's screens,
// prompts and texts (the trace reports them under these names), the start-up screens and the
// controls the autoplay bot taps. The HUD's objects carry exactly the names of the UiManager
// fields they fill.
#include <array>
#include <string_view>

namespace content::names {

// ---- scenes and templates ----
/// The scene the game starts in: the loading screen, which loads "Game" in the background.
inline constexpr std::string_view kStartScene = "Start";
inline constexpr std::string_view kGameScene = "Game";
inline constexpr std::string_view kTable2 = "DuelTable2";
inline constexpr std::string_view kTable3 = "DuelTable3";
inline constexpr std::string_view kTable4 = "DuelTable4";
inline constexpr std::string_view kDollarBill = "DollarBill";
inline constexpr std::array<std::string_view, 3> kStackBills = {"StackBill50", "StackBill100",
                                                                "StackBillBundle"};

// ---- HUD screens and prompts (UiManager fields) ----
inline constexpr std::string_view kTapToStartCanvas = "TapToStartCanvas";
inline constexpr std::string_view kBetCanvas = "BetCanvas";
inline constexpr std::string_view kInGameCanvas = "InGameCanvas";
inline constexpr std::string_view kGameWonCanvas = "GameWonCanvas";
inline constexpr std::string_view kGameLostCanvas = "GameLostCanvas";
inline constexpr std::string_view kGameDrawCanvas = "GameDrawCanvas";
inline constexpr std::string_view kGameDrawSurvivorsCanvas = "GameDrawSurvivorsCanvas";
inline constexpr std::string_view kTapToLoad = "TapToLoad";
inline constexpr std::string_view kSwipeToRoll = "SwipeToRoll";
inline constexpr std::string_view kTapToShoot = "TapToShoot";
inline constexpr std::string_view kGetReady = "GetReady";
inline constexpr std::string_view kBarell = "Barell";
inline constexpr std::string_view kDuelTimer = "DuelTimer";
inline constexpr std::string_view kCountDownHolder = "CountDownHolder";
inline constexpr std::string_view kClaimButton = "ClaimButton";

/// Every HUD object whose visibility the trace reports.
inline constexpr std::array<std::string_view, 15> kTracedScreens = {kTapToStartCanvas,
                                                                    kBetCanvas,
                                                                    kInGameCanvas,
                                                                    kGameWonCanvas,
                                                                    kGameLostCanvas,
                                                                    kGameDrawCanvas,
                                                                    kGameDrawSurvivorsCanvas,
                                                                    kTapToLoad,
                                                                    kSwipeToRoll,
                                                                    kTapToShoot,
                                                                    kGetReady,
                                                                    kBarell,
                                                                    kDuelTimer,
                                                                    kCountDownHolder,
                                                                    kClaimButton};

// ---- start-up screens ----
/// The start scene's loading screen (its canvas carries the Loader).
inline constexpr std::string_view kLoader = "Loader";
/// The loading screen's progress bar.
inline constexpr std::string_view kLoaderBar = "LoaderBar";
/// The splash screen's canvas in the game scene.
inline constexpr std::string_view kSplashScreen = "SplashScreen";
/// The welcome menu screen (its object carries Screen_Welcome) and its button.
inline constexpr std::string_view kScreenWelcome = "Screen_Welcome";
inline constexpr std::string_view kWelcomePlayButton = "WelcomePlayButton";

/// The start-up screens whose visibility the trace reports.
inline constexpr std::array<std::string_view, 3> kTracedStartScreens = {kSplashScreen, kLoader,
                                                                        kScreenWelcome};

// ---- HUD texts (UiManager fields) ----
inline constexpr std::string_view kRoundText = "RoundText";
inline constexpr std::string_view kOwnedMoney = "OwnedMoney";
inline constexpr std::string_view kBetAmount = "BetAmount";
inline constexpr std::string_view kWinAmountText = "WinAmountText";
inline constexpr std::string_view kCountdownText = "CountdownText";
inline constexpr std::string_view kNumberOfEnemiesText = "NumberOfEnemiesText";
inline constexpr std::string_view kNumberOfSurviorsText = "NumberOfSurviorsText";
inline constexpr std::string_view kRoundTextDrawPanel = "RoundTextDrawPanel";
inline constexpr std::string_view kRoundTextDrawPanelS = "RoundTextDrawPanelS";

/// Every HUD text whose changes the trace reports.
inline constexpr std::array<std::string_view, 9> kTracedTexts = {kRoundText,
                                                                 kOwnedMoney,
                                                                 kBetAmount,
                                                                 kWinAmountText,
                                                                 kCountdownText,
                                                                 kNumberOfEnemiesText,
                                                                 kNumberOfSurviorsText,
                                                                 kRoundTextDrawPanel,
                                                                 kRoundTextDrawPanelS};

// ---- other HUD parts ----
inline constexpr std::string_view kDuelTimerFill = "DuelTimerFill";
inline constexpr std::string_view kUpperBarCoinIcon = "UpperBarCoinIcon";
inline constexpr std::string_view kMoneyStack = "MoneyStack";
/// The rotating picture of the barrel widget (its six children are the spots).
inline constexpr std::string_view kBarellWheel = "BarellWheel";
inline constexpr std::string_view kBarellSelectSpot = "BarellSelectSpot";
inline constexpr std::string_view kBarellPointer = "BarellPointer";

// ---- controls ----
inline constexpr std::string_view kTapToStartButton = "TapToStartButton";
inline constexpr std::string_view kBetPlusButton = "BetPlusButton";
inline constexpr std::string_view kBetMinusButton = "BetMinusButton";
inline constexpr std::string_view kTablePlusButton = "TablePlusButton";
inline constexpr std::string_view kTableMinusButton = "TableMinusButton";
inline constexpr std::string_view kStartButton = "StartButton";
/// The in-game input area: a press shoots once the duel has started.
inline constexpr std::string_view kInputArea = "Input";
/// Spot controls of the selection layer: "SelectSpot0" .. "SelectSpot5".
inline constexpr std::string_view kSelectSpotPrefix = "SelectSpot";
inline constexpr std::string_view kNextLevelButton = "NextLevelButton";
inline constexpr std::string_view kRestartButton = "RestartButton";
inline constexpr std::string_view kNextRoundButton = "NextRoundButton";
inline constexpr std::string_view kNextRoundButtonS = "NextRoundButtonS";
/// The mute switches of the tap-to-start screen (music; all effects).
inline constexpr std::string_view kMusicToggle = "MusicToggle";
inline constexpr std::string_view kSfxToggle = "SfxToggle";

}  // namespace content::names
