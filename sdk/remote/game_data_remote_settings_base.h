#pragma once
// Base of game-data settings objects that arrive as one JSON text (for instance a whole
// settings block in one remote value). A derived class names its serialisable fields once, in
// its constructor, with SerializeField; the base turns them into JSON (field names as keys,
// values in their ordinary JSON form) and overwrites them from JSON text, replacing the fields
// present in the text and keeping the others. A text that cannot be applied changes nothing
// and is logged.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace TessalySDKSlim {

class GameDataRemoteSettingsBase {
 public:
  GameDataRemoteSettingsBase() = default;
  virtual ~GameDataRemoteSettingsBase() = default;
  // The field table refers to this object's own members, so a copy would write the original.
  GameDataRemoteSettingsBase(const GameDataRemoteSettingsBase&) = delete;
  GameDataRemoteSettingsBase& operator=(const GameDataRemoteSettingsBase&) = delete;

  /// Fills the fields from the game's own configuration.
  virtual void LoadFromGameConfiguration() = 0;
  /// LoadFromGameConfiguration, then SetJson with the text when there is one.
  virtual void Init(std::optional<std::string_view> i_JsonString,
                    std::function<void()> i_OnValueChangedCallback = {});
  /// Overwrites the fields present in the JSON object text; on failure logs
  /// "GameDataRemoteSettingsBase-SetJson-JsonString error: <message>" and changes nothing.
  virtual void SetJson(std::string_view i_JsonString);

  /// The fields as indented JSON.
  std::string SettingsJsonParsedPretty() const;
  /// Same as SetJson.
  void SetSettingsJsonParsedPretty(std::string_view i_Value) { SetJson(i_Value); }
  /// The fields as JSON on one line.
  std::string SettingsJsonParsedNonPretty() const;

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// An editor callback; nothing stores or calls it at run time.
  std::function<void()> OnValueChangedEditorCallback;
  /// Nothing.
  void OnValueChangedEditor() {}

 protected:
  /// Declares `field` serialisable under `name`; call from the derived constructor. T must be
  /// convertible to and from JSON (numbers, booleans, texts, lists, maps, own to_json types).
  template <class T>
  void SerializeField(std::string name, T& field) {
    m_Fields.push_back({std::move(name), [&field](nlohmann::json& out) { out = field; },
                        [&field](const nlohmann::json& in) -> std::function<void()> {
                          // Converted first, assigned only once every field converted.
                          T value = in.get<T>();
                          return [&field, value = std::move(value)]() mutable {
                            field = std::move(value);
                          };
                        }});
  }

 private:
  struct Field {
    std::string name;
    std::function<void(nlohmann::json&)> write;
    std::function<std::function<void()>(const nlohmann::json&)> read;
  };
  nlohmann::json ToJson() const;

  std::vector<Field> m_Fields;
};

}  // namespace TessalySDKSlim
