#pragma once
// The duel's tuning asset, GameConfig, loaded from the resources folder (type "GameConfig").
// A freshly constructed GameConfig holds the defaults below; the shipped asset holds the
// designer's values. The duel's player state store reads GamePlay.InitialMoney.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/base/asset_fields.h"
#include "sdk/base/singleton_asset.h"

/// How the human's shot is decided.
enum class eMechanics : int {
  Random = 0,     // by chance, like an opponent's shot
  SkillShot = 1,  // where the spinning barrel stops
};

template <>
struct TessalySDKSlim::AssetFields::EnumNames<eMechanics> {
  static constexpr std::array<std::pair<eMechanics, const char*>, 2> values{{
      {eMechanics::Random, "Random"},
      {eMechanics::SkillShot, "SkillShot"},
  }};
};

struct DebugVariablesEditor {
  bool GodMode = false;
};

struct InputVariablesEditor {};

struct GamePlayVariablesEditor {
  eMechanics InputMechanics = eMechanics::Random;
  int InitialMoney = 1000;                // money of a new player
  int MinimumBetAmount = 100;             // bet at level load, and its floor
  int AddAmount = 50;                     // step of a bet raise or lowering
  float BarellSpinSpeed = 30.0f;          // degrees per second at the start of the spin
  float BarellSpinSpeedDecrement = 5.0f;  // loss of spin speed per second
  float DuelTime = 5.0f;                  // seconds the human has to shoot
  bool RollCylender = false;
};

struct LevelsVariablesEditor {
  /// Names of the table templates; entry i seats i + 2 participants.
  std::vector<std::string> Levels;
};

struct HUDVariablesEditor {};
struct PlayerVariablesEditor {};
struct CameraVariablesEditor {};

class GameConfig : public TessalySDKSlim::SingletonAsset<GameConfig> {
 public:
  static constexpr const char* k_FullName = "GameConfig";
  static constexpr const char* k_AssetType = "GameConfig";

  DebugVariablesEditor DebugVariables;
  InputVariablesEditor InputVariables;
  GamePlayVariablesEditor GamePlay;
  LevelsVariablesEditor Levels;
  HUDVariablesEditor HUD;
  PlayerVariablesEditor Player;
  CameraVariablesEditor CameraVariables;

  /// The loaded asset's GamePlay group, else (the asset missing, its error line already out)
  /// the group's own defaults.
  static const GamePlayVariablesEditor& GamePlayOrDefaults();
};

/// Identifiers for tweens.
struct TweenIds {
  static constexpr int Example = 1;
};

void from_json(const nlohmann::json& j, DebugVariablesEditor& v);
void from_json(const nlohmann::json& j, InputVariablesEditor& v);
void from_json(const nlohmann::json& j, GamePlayVariablesEditor& v);
void from_json(const nlohmann::json& j, LevelsVariablesEditor& v);
void from_json(const nlohmann::json& j, HUDVariablesEditor& v);
void from_json(const nlohmann::json& j, PlayerVariablesEditor& v);
void from_json(const nlohmann::json& j, CameraVariablesEditor& v);
/// Overlays the fields present in `j`; wrong kinds are logged and keep their value.
void from_json(const nlohmann::json& j, GameConfig& v);

void to_json(nlohmann::json& j, const DebugVariablesEditor& v);
void to_json(nlohmann::json& j, const InputVariablesEditor& v);
void to_json(nlohmann::json& j, const GamePlayVariablesEditor& v);
void to_json(nlohmann::json& j, const LevelsVariablesEditor& v);
void to_json(nlohmann::json& j, const HUDVariablesEditor& v);
void to_json(nlohmann::json& j, const PlayerVariablesEditor& v);
void to_json(nlohmann::json& j, const CameraVariablesEditor& v);
/// Every field, with "$type", in the layout of the shipped asset.
void to_json(nlohmann::json& j, const GameConfig& v);
