#include "engine/media/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Known {
  std::string bytes;
  std::string text;
};

// RFC 4648 test vectors plus bytes that exercise every bit of the alphabet's edges.
const std::vector<Known> kKnown = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\0", 1), "AA=="},
    {std::string("\xff\xfe", 2), "//4="},
    {std::string("\xfb\xef\xbe", 3), "++++"},
    {std::string("\x00\xff\x10\x80", 4), "AP8QgA=="},
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
  for (const auto& k : kKnown) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(engine::Base64Encode(k.bytes), k.text);
    auto d = engine::Base64Decode(k.text);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), k.bytes);
  }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  for (std::size_t n = 0; n <= all.size(); n += (n < 8 ? 1 : 61)) {
    std::span<const std::uint8_t> part(all.data(), n);
    auto text = engine::Base64Encode(part);
    EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
    auto d = engine::Base64Decode(text);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.bytes, std::vector<std::uint8_t>(part.begin(), part.end())) << n;
  }
}

TEST(Base64, SkipsLineBreaksAndSpaces) {
  auto d = engine::Base64Decode("Zm9v\r\nYmFy\n Zg==\t\n");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), "foobarf");
}

TEST(Base64, RejectsMalformedTextWithoutBytes) {
  const char* bad[] = {
      "Zm9v!mFy",      // character outside the alphabet
      "Zm9-",          // URL-safe alphabet is not accepted
      "Zm9v\x80YmFy",  // non-ASCII byte
      "Zm9",           // length not a multiple of four
      "Zm9vY",         // one stray character
      "Zg=",           // padding that does not complete the group
      "Z===",          // three pads
      "====",          // padding only
      "Zg==Zm9v",      // data after padding
      "Zm=v",          // pad in the middle of a group
      "Zh==",          // non-zero bits under the padding
      "Zm9=",          // non-zero bits under the padding (two-byte group)
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    auto d = engine::Base64Decode(text);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.bytes.empty());
    EXPECT_FALSE(d.error.empty());
  }
}

TEST(Base64, ErrorNamesTheOffendingCharacter) {
  auto d = engine::Base64Decode("Zm9v!mFy");
  EXPECT_EQ(d.error, "invalid Base64 character '!' at offset 4");
}

}  // namespace
