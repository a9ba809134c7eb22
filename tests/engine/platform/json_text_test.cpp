/*
 * Checks that ParseJson limits nesting to 64 levels and reports why it refuses a text. A table of
 * texts goes through both the string and the stream form, which must agree. Refused input comes
 * back as a discarded value, with the reason in the optional string.
 */
#include "engine/platform/json_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// `depth` arrays nested inside each other around `inner`.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner +
         std::string(static_cast<std::size_t>(depth), ']');
}

// `depth` objects nested inside each other, each under the key "k".
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"k\":";
  text += "1";
  return text + std::string(static_cast<std::size_t>(depth), '}');
}

TEST(ParseJson, AcceptsSixtyFourLevelsAndRefusesTheSixtyFifth) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // Arrays and objects count alike. In the last case the outer array plus 70 gives 71 levels, and
  // the closed [1] before it must neither end the counting nor add to it.
  const Case cases[] = {
      {"64 arrays", Nested(64), true},
      {"65 arrays", Nested(65), false},
      {"64 objects", NestedObjects(64), true},
      {"65 objects", NestedObjects(65), false},
      {"a member 50,000 arrays deep", R"({"ConfigVersion":"1","Deep":)" + Nested(50000) + "}",
       false},
      {"brackets inside a text do not nest", R"({"k":")" + std::string(5000, '[') + R"("})", true},
      {"a deep array after a shallow one", "[[1]," + Nested(70) + "]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    nlohmann::json j = engine::ParseJson(c.text, &why);
    EXPECT_EQ(!j.is_discarded(), c.accepted) << why;
    // Every refused text here is valid JSON, so depth is the only acceptable reason.
    if (!c.accepted) {
      EXPECT_EQ(why, engine::kJsonTooDeep);
    }
    // The stream form reads the same.
    std::istringstream in(c.text);
    EXPECT_EQ(!engine::ParseJson(in).is_discarded(), c.accepted);
  }
}

TEST(ParseJson, ASyntaxErrorGivesTheParsersMessageWithItsPlace) {
  std::string why;
  // The colon after "b" is missing on the third line, and the message must name that line.
  EXPECT_TRUE(engine::ParseJson("{\n  \"a\": 1,\n  \"b\" 2\n}", &why).is_discarded());
  EXPECT_NE(why.find("parse error at line 3"), std::string::npos) << why;
  EXPECT_TRUE(engine::ParseJson("").is_discarded());
  EXPECT_EQ(engine::ParseJson(R"({"a":[1,{"b":null}]})"),
            nlohmann::json::parse(R"({"a":[1,{"b":null}]})"));
}

}  // namespace
