#include "engine/platform/json_text.h"

#include <istream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the value as the library's own parser does, but a syntax error or nesting deeper than
// kMaxJsonDepth stops the parse by returning false rather than by throwing: the browser build
// catches no exceptions, so a throw there would end the page on any bad document.
class LimitedDomBuilder {
 public:
  explicit LimitedDomBuilder(Json& out) : dom_(out, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool key(Json::string_t& k) { return dom_.key(k); }
  bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& error() const { return error_; }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::string error_;
};

template <class Input>
Json Parse(Input&& input, std::string* error) {
  Json out;
  LimitedDomBuilder builder(out);
  if (Json::sax_parse(std::forward<Input>(input), &builder)) return out;
  if (error) *error = builder.tooDeep() ? std::string(kJsonTooDeep) : builder.error();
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
