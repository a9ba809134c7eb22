/*
 * Converts the tuning asset to and from JSON and supplies the GamePlay values to the duel code.
 * Reading and writing mirror each other: GameConfig hands each group to that group's own overload,
 * so a new field needs the same key in both its from_json and its to_json.
 */
#include "game/duel/game_config.h"

using TessalySDKSlim::AssetFields::EnumToJson;
using TessalySDKSlim::AssetFields::Read;
using TessalySDKSlim::AssetFields::ReadGroup;

void from_json(const nlohmann::json& j, DebugVariablesEditor& v) {
  Read(j, "GodMode", v.GodMode);
}
void from_json(const nlohmann::json&, InputVariablesEditor&) {}
const GamePlayVariablesEditor& GameConfig::GamePlayOrDefaults() {
  // Static, so the returned reference stays valid after the call; it is built once and shared by
  // later calls.
  static const GamePlayVariablesEditor k_Defaults;
  const GameConfig* config = Instance();
  return config ? config->GamePlay : k_Defaults;
}

// Works on the values already in `v`: a group holding only DuelTime 8 changes that field, and
// BarellSpinSpeed stays at 30 in a fresh config.
void from_json(const nlohmann::json& j, GamePlayVariablesEditor& v) {
  Read(j, "InputMechanics", v.InputMechanics);
  Read(j, "InitialMoney", v.InitialMoney);
  Read(j, "MinimumBetAmount", v.MinimumBetAmount);
  Read(j, "AddAmount", v.AddAmount);
  Read(j, "BarellSpinSpeed", v.BarellSpinSpeed);
  Read(j, "BarellSpinSpeedDecrement", v.BarellSpinSpeedDecrement);
  Read(j, "DuelTime", v.DuelTime);
  Read(j, "RollCylender", v.RollCylender);
}
void from_json(const nlohmann::json& j, LevelsVariablesEditor& v) {
  Read(j, "Levels", v.Levels);
}
void from_json(const nlohmann::json&, HUDVariablesEditor&) {}
void from_json(const nlohmann::json&, PlayerVariablesEditor&) {}
void from_json(const nlohmann::json&, CameraVariablesEditor&) {}

void from_json(const nlohmann::json& j, GameConfig& v) {
  ReadGroup(j, "DebugVariables", v.DebugVariables);
  ReadGroup(j, "InputVariables", v.InputVariables);
  ReadGroup(j, "GamePlay", v.GamePlay);
  ReadGroup(j, "Levels", v.Levels);
  ReadGroup(j, "HUD", v.HUD);
  ReadGroup(j, "Player", v.Player);
  ReadGroup(j, "CameraVariables", v.CameraVariables);
}

void to_json(nlohmann::json& j, const DebugVariablesEditor& v) {
  // The double braces matter: the library turns a list of string-and-value pairs into an object,
  // here {"GodMode": false} for the defaults.
  j = nlohmann::json{{"GodMode", v.GodMode}};
}
void to_json(nlohmann::json& j, const InputVariablesEditor&) {
  // An explicit empty object, since a json value left untouched would be written as null.
  j = nlohmann::json::object();
}
void to_json(nlohmann::json& j, const GamePlayVariablesEditor& v) {
  // The library by itself would write the enum as its number, 1 for SkillShot; EnumToJson replaces
  // that conversion.
  j = nlohmann::json{{"InputMechanics", EnumToJson(v.InputMechanics)},
                     {"InitialMoney", v.InitialMoney},
                     {"MinimumBetAmount", v.MinimumBetAmount},
                     {"AddAmount", v.AddAmount},
                     {"BarellSpinSpeed", v.BarellSpinSpeed},
                     {"BarellSpinSpeedDecrement", v.BarellSpinSpeedDecrement},
                     {"DuelTime", v.DuelTime},
                     {"RollCylender", v.RollCylender}};
}
void to_json(nlohmann::json& j, const LevelsVariablesEditor& v) {
  j = nlohmann::json{{"Levels", v.Levels}};
}
void to_json(nlohmann::json& j, const HUDVariablesEditor&) {
  j = nlohmann::json::object();
}
void to_json(nlohmann::json& j, const PlayerVariablesEditor&) {
  j = nlohmann::json::object();
}
void to_json(nlohmann::json& j, const CameraVariablesEditor&) {
  j = nlohmann::json::object();
}

void to_json(nlohmann::json& j, const GameConfig& v) {
  // Each group converts through its overload above. The library keeps object keys sorted by name,
  // so the order of these entries does not affect the output. "$type" is only written; from_json
  // does not read it.
  j = nlohmann::json{{"$type", GameConfig::k_AssetType},
                     {"DebugVariables", v.DebugVariables},
                     {"InputVariables", v.InputVariables},
                     {"GamePlay", v.GamePlay},
                     {"Levels", v.Levels},
                     {"HUD", v.HUD},
                     {"Player", v.Player},
                     {"CameraVariables", v.CameraVariables}};
}
