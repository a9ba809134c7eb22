/*
 * Converts a derived object's registered fields to JSON and back by walking m_Fields, which the
 * derived constructor fills. Loading runs in two passes, converting every field found in the text
 * before assigning one, so a bad entry leaves the object as it was.
 */
#include "sdk/remote/game_data_remote_settings_base.h"

#include "engine/core/world.h"
#include "engine/platform/json_text.h"

namespace TessalySDKSlim {

void GameDataRemoteSettingsBase::Init(std::optional<std::string_view> i_JsonString,
                                      std::function<void()> /*i_OnValueChangedCallback*/) {
  // Configuration goes first, so fields missing from the text keep their configured values.
  LoadFromGameConfiguration();
  if (i_JsonString) SetJson(*i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(std::string_view i_JsonString) {
  std::string failure;
  try {
    // A text that does not parse leaves the parser's reason in `failure`.
    const nlohmann::json parsed = engine::ParseJson(i_JsonString, &failure);
    if (!parsed.is_discarded() && !parsed.is_object()) {
      failure = "the text is not a JSON object";
    } else if (parsed.is_object()) {
      std::vector<std::function<void()>> assignments;
      for (const Field& field : m_Fields) {
        auto it = parsed.find(field.name);
        if (it == parsed.end()) continue;
        try {
          // Holds the converted value without touching the field: {"a": 1, "b": "x"} with an
          // integer b throws at b, and a keeps its old value.
          assignments.push_back(field.read(*it));
        } catch (const nlohmann::json::exception& e) {
          throw std::runtime_error("field '" + field.name + "': " + e.what());
        }
      }
      for (auto& assign : assignments) assign();
      return;
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (engine::World* world = engine::World::Current())
    world->log().Error("GameDataRemoteSettingsBase-SetJson-JsonString error: " + failure);
}

nlohmann::json GameDataRemoteSettingsBase::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const Field& field : m_Fields) field.write(out[field.name]);
  return out;
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedPretty() const {
  // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
  return ToJson().dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedNonPretty() const {
  return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace TessalySDKSlim
