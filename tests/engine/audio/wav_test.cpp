/*
 * Checks that saving, loading and decoding WAV data agree with each other and with hand-built file
 * images. MakeWav assembles an image field by field, so a test can give the header values that a
 * saved clip would not have; the bytes go straight to DecodeWav, or through Write and a file to
 * LoadWav. Failures are judged by the result's error text together with the captured log, whose
 * error lines Errors counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/platform/log.h"
#include "support/harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12.
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutId(Bytes& b, const char* id) {
  b.insert(b.end(), id, id + 4);
}

/// A WAV image with the given format fields and data bytes; `extra` chunks go before "fmt ".
Bytes MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
              const Bytes& data, const Bytes& extra = {}) {
  Bytes b;
  PutId(b, "RIFF");
  // The RIFF size leaves out the id and this field itself: 4 for "WAVE", 24 for the format chunk
  // with its header, 8 for the data header. With a 12-byte LIST chunk and four data bytes it is 4
  // + 12 + 24 + 8 + 4 = 52.
  Put32(b, static_cast<std::uint32_t>(4 + extra.size() + 24 + 8 + data.size()));
  PutId(b, "WAVE");
  b.insert(b.end(), extra.begin(), extra.end());
  PutId(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * bits / 8u);
  Put16(b, static_cast<std::uint16_t>(channels * bits / 8u));
  Put16(b, bits);
  PutId(b, "data");
  Put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

class Wav : public support::TestWorld {
 protected:
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
    auto p = dir.path() / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  int Errors() const {
    int n = 0;
    for (auto& l : logs->lines()) n += l.level == engine::LogLevel::Error;
    return n;
  }
};

TEST_F(Wav, RoundTripThroughAFile) {
  struct Case {
    int channels;
    int rate;
  };
  for (Case c : {Case{1, 22050}, Case{2, 44100}}) {
    SCOPED_TRACE(c.channels);
    std::vector<std::int16_t> pcm;
    // The amplitude of 30000 keeps the peaks inside the 16-bit range, so the comparison after
    // loading can be exact.
    for (int i = 0; i < 300 * c.channels; ++i)
      pcm.push_back(static_cast<std::int16_t>(std::lround(30000 * std::sin(i * 0.05))));
    auto clip = engine::AudioClip::FromInt16("tone", c.channels, c.rate, pcm);
    auto file = dir.path() / ("tone" + std::to_string(c.channels) + ".wav");
    ASSERT_TRUE(engine::SaveWav(*clip, file, world->log()));

    engine::WavResult r = engine::LoadWav(file, world->log());
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->name(), "tone" + std::to_string(c.channels));
    EXPECT_EQ(r.clip->channels(), c.channels);
    EXPECT_EQ(r.clip->frequency(), c.rate);
    // Counted per channel: the stereo clip's 600 values are 300 samples too.
    EXPECT_EQ(r.clip->samples(), 300);
    EXPECT_EQ(r.clip->ToInt16(), pcm);
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(Wav, ReadsEightBitAndSkipsUnknownChunks) {
  Bytes list;
  PutId(list, "LIST");
  Put32(list, 3);  // odd size: padded to 4
  list.insert(list.end(), {'a', 'b', 'c', 0});
  auto r = engine::DecodeWav(MakeWav(1, 1, 8000, 8, {128, 255, 0, 192}, list), "u8");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.clip->samples(), 4);
  EXPECT_FLOAT_EQ(r.clip->Sample(0, 0), 0.0f);
  // Eight-bit samples are unsigned around 128: (255 - 128) / 128 here, then (0 - 128) / 128 = -1
  // and (192 - 128) / 128 = 0.5.
  EXPECT_FLOAT_EQ(r.clip->Sample(1, 0), 127.0f / 128.0f);
  EXPECT_FLOAT_EQ(r.clip->Sample(2, 0), -1.0f);
  EXPECT_FLOAT_EQ(r.clip->Sample(3, 0), 0.5f);
}

TEST_F(Wav, BadFilesGiveAReasonAndOneErrorLine) {
  const Bytes pcm16(8, 0);
  Bytes truncated = MakeWav(1, 1, 8000, 16, pcm16);
  // The data header still announces 8 bytes while only 5 remain.
  truncated.resize(truncated.size() - 3);
  Bytes noData = MakeWav(1, 1, 8000, 16, {});
  noData.resize(noData.size() - 8);  // drop the data chunk's header
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
       "not a RIFF/WAVE file"},
      {"truncated", truncated, "truncated sample data"},
      {"nodata", noData, "no sample data"},
      {"float", MakeWav(3, 1, 8000, 32, pcm16), "unsupported encoding 3 (only PCM)"},
      {"24bit", MakeWav(1, 1, 8000, 24, Bytes(9, 0)), "unsupported sample size of 24 bits"},
      {"surround", MakeWav(1, 6, 8000, 16, Bytes(24, 0)), "unsupported channel count 6"},
      {"norate", MakeWav(1, 1, 0, 16, pcm16), "unsupported sample rate 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines left by the previous case would break the count of exactly one below.
    logs->Clear();
    auto path = Write(std::string(c.name) + ".wav", c.bytes);
    engine::WavResult r = engine::LoadWav(path, world->log());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.clip, nullptr);
    EXPECT_EQ(r.error, c.reason);
    // Lines of every level count here, so an extra warning fails the case as well.
    ASSERT_EQ(logs->lines().size(), 1u);
    EXPECT_EQ(logs->lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(logs->lines()[0].text, "Audio: cannot load '" + path.string() + "': " + c.reason);
  }
}

TEST_F(Wav, MissingFileAndUnwritablePathAreErrorsNotCrashes) {
  auto r = engine::LoadWav(dir.path() / "absent.wav", world->log());
  EXPECT_FALSE(r);
  EXPECT_EQ(Errors(), 1);
  auto clip = engine::AudioClip::Create("c", 1, 8000, {0.5f});
  EXPECT_FALSE(engine::SaveWav(*clip, dir.path() / "no" / "such" / "dir.wav", world->log()));
  // The count runs on through the test: one line from the failed load, one from the failed save.
  EXPECT_EQ(Errors(), 2);
}

}  // namespace
