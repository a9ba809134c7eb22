// Reading PNG files back (the tests read the frames the game writes): what is no PNG, or claims
// a picture far larger than its bytes, is refused before anything is decoded.
#include "engine/backends/gl/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// A PNG whose header claims width x height; its data is a few bytes (the reader checks no CRC).
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&b](const char* type, const Bytes& data) {
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    Put32(b, 0);
  };
  Bytes header;
  Put32(header, width);
  Put32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  chunk("IEND", {});
  return b;
}

// An 18-byte TGA header (uncompressed, 32 bits) claiming width x height, and nothing else.
Bytes TgaClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes b(18, 0);
  b[2] = 2;
  b[12] = static_cast<std::uint8_t>(width);
  b[13] = static_cast<std::uint8_t>(width >> 8);
  b[14] = static_cast<std::uint8_t>(height);
  b[15] = static_cast<std::uint8_t>(height >> 8);
  b[16] = 32;
  return b;
}

TEST(PngFile, ReadsBackWhatItWrote) {
  support::TempDir dir;
  engine::Bitmap image(3, 2, {10, 20, 30, 255});
  image.Set(2, 1, {200, 100, 50, 128});
  std::string error;
  ASSERT_TRUE(engine::gl::WritePng(dir.path() / "small.png", image, error)) << error;
  const auto back = engine::gl::ReadPng(dir.path() / "small.png", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), image.pixels());
}

TEST(PngFile, RefusesWhatIsNoPngOrClaimsMoreThanItHolds) {
  support::TempDir dir;
  struct Case {
    const char* what;
    Bytes bytes;
    const char* says;
  };
  const Bytes whole = PngClaiming(4, 4);
  const Case cases[] = {
      {"empty", {}, "not a PNG"},
      {"an 18-byte TGA of 2000 x 2000", TgaClaiming(2000, 2000), "not a PNG"},
      {"a picture of no pixels",
       {'P', '6', '\n', '0', ' ', '0', '\n', '2', '5', '5', '\n'},
       "not a PNG"},
      {"a PNG header of 100000 x 100000", PngClaiming(100'000, 100'000), "too large"},
      {"a PNG header of 5000 x 5000", PngClaiming(5000, 5000), "too large"},
      {"a PNG of 0 x 10", PngClaiming(0, 10), "cannot read image"},
      {"a PNG cut after its header", Bytes(whole.begin(), whole.begin() + 20), "cannot read image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir.path() / "bad.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    std::string error;
    EXPECT_FALSE(engine::gl::ReadPng(file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(engine::gl::ReadPng(dir.path(), error));  // a folder
  EXPECT_FALSE(error.empty());
}

}  // namespace
