#include "engine/platform/json_text.h"

#include <istream>

namespace engine {

namespace {

struct TooDeep {};

template <class Input>
nlohmann::json Parse(Input&& input, std::string* error) {
  using Json = nlohmann::json;
  // The callback sees each array and object as it opens, at its depth (the top level is 0),
  // and stops the parse at the first one too deep.
  const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(std::forward<Input>(input), limit);
  } catch (const TooDeep&) {
    if (error) *error = kJsonTooDeep;
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  }
  return Json(Json::value_t::discarded);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error) {
  return Parse(text, error);
}

nlohmann::json ParseJson(std::istream& in, std::string* error) {
  return Parse(in, error);
}

}  // namespace engine
