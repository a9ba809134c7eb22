/*
 * Converts between PCM WAV bytes and AudioClip samples. DecodeWav walks the chunks in memory,
 * checks the format and turns 8- or 16-bit samples into floats; LoadWav adds file reading, a size
 * limit and logging. EncodeWav builds a 44-byte header followed by 16-bit samples, and SaveWav
 * writes that to disk. Decoding and loading report failure through a WavResult that carries a
 * reason, saving through false, and both file functions also log it.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

// Larger files are not sound effects; refusing them keeps a bad path from eating memory.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Bytes are combined by hand, low byte first, so neither the machine's byte order nor alignment
// matters. The caller must have checked that they exist.
std::uint16_t Read16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Widened before shifting, since a top byte of 0x80 or more would not fit a signed int.
std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes without a terminator, so the space in "fmt " counts.
bool IsId(const std::uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutId(std::vector<std::uint8_t>& out, const char* id) {
  out.insert(out.end(), id, id + 4);
}

WavResult Fail(std::string why) {
  return WavResult{nullptr, std::move(why)};
}

// The 16-bit fields are widened to int so that the block size check can multiply them without
// wrapping.
struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

}  // namespace

// Chunks other than the format and the data are skipped, and whatever follows the first data chunk
// is ignored.
WavResult DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
  // The RIFF length in bytes 4 to 7 is not used; each chunk is measured against the bytes really
  // present.
  if (bytes.size() < 12 || !IsId(bytes.data(), "RIFF") || !IsId(bytes.data() + 8, "WAVE"))
    return Fail("not a RIFF/WAVE file");

  Format fmt;
  bool haveFmt = false;
  std::span<const std::uint8_t> pcm;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size() && !haveData) {
    const std::uint8_t* head = bytes.data() + pos;
    // The size excludes the 8-byte head and the pad byte, so a chunk of size 5 moves `pos` on by 8
    // + 5 + 1 = 14.
    const std::uint32_t size = Read32(head + 4);
    const std::size_t body = pos + 8;
    // The loop condition guarantees that `body` is within the data, so this subtraction cannot
    // wrap, whatever size the chunk claims.
    if (size > bytes.size() - body) {
      return Fail(IsId(head, "data") ? "truncated sample data"
                                     : "truncated '" + std::string(head, head + 4) + "' chunk");
    }
    if (IsId(head, "fmt ")) {
      // The fields read below reach up to byte 15.
      if (size < 16) return Fail("format chunk too short");
      const std::uint8_t* f = bytes.data() + body;
      fmt.tag = Read16(f);
      fmt.channels = Read16(f + 2);
      // Capped so that a huge rate stays positive as an int and meets the range check as a large
      // number.
      fmt.rate = static_cast<int>(std::min<std::uint32_t>(Read32(f + 4), 0x7FFFFFFF));
      fmt.blockAlign = Read16(f + 12);
      fmt.bits = Read16(f + 14);
      // The extensible header names its real encoding in the first two bytes of a GUID.
      if (fmt.tag == kFormatExtensible && size >= 26) fmt.tag = Read16(f + 24);
      haveFmt = true;
    } else if (IsId(head, "data")) {
      if (!haveFmt) return Fail("sample data before the format chunk");
      pcm = bytes.subspan(body, size);
      haveData = true;
    }
    // Chunks are padded to an even length.
    pos = body + size + (size & 1u);
  }
  if (!haveFmt) return Fail("no format chunk");
  if (!haveData) return Fail("no sample data");
  if (fmt.tag != kFormatPcm)
    return Fail("unsupported encoding " + std::to_string(fmt.tag) + " (only PCM)");
  if (fmt.bits != 8 && fmt.bits != 16)
    return Fail("unsupported sample size of " + std::to_string(fmt.bits) + " bits");
  if (fmt.channels < 1 || fmt.channels > AudioClip::kMaxChannels)
    return Fail("unsupported channel count " + std::to_string(fmt.channels));
  if (fmt.rate < 1 || fmt.rate > AudioClip::kMaxFrequency)
    return Fail("unsupported sample rate " + std::to_string(fmt.rate));
  // The checks above leave 1 or 2 bytes per sample and at least one channel, so a block size that
  // passes the next test is never zero and can be divided by.
  const int bytesPerSample = fmt.bits / 8;
  if (fmt.blockAlign != fmt.channels * bytesPerSample) return Fail("inconsistent block size");

  // A trailing partial frame (a cut-off write) is dropped rather than misread.
  const std::size_t block = static_cast<std::size_t>(fmt.blockAlign);
  // Counts samples over all channels: 10 bytes of 16-bit stereo hold 2 whole frames of 4 bytes, so
  // 4 samples.
  const std::size_t count = (pcm.size() / block) * static_cast<std::size_t>(fmt.channels);
  std::vector<float> samples(count);
  // 8-bit WAV samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
  if (fmt.bits == 8) {
    for (std::size_t i = 0; i < count; ++i)
      samples[i] = (static_cast<float>(pcm[i]) - 128.0f) / 128.0f;
  } else {
    // The cast to a signed type restores the sign, so 0x8000 becomes -1 and 0x7FFF just under 1.
    for (std::size_t i = 0; i < count; ++i)
      samples[i] = static_cast<float>(static_cast<std::int16_t>(Read16(&pcm[2 * i]))) / 32768.0f;
  }
  auto clip = AudioClip::Create(std::move(name), fmt.channels, fmt.rate, std::move(samples));
  if (!clip) return Fail("clip too long");
  return WavResult{std::move(clip), {}};
}

WavResult LoadWav(const std::filesystem::path& file, Logger& log) {
  // Logs the reason with the path, then returns it; the message must be built before `why` is
  // moved from.
  auto fail = [&](std::string why) {
    log.Error("Audio: cannot load '" + file.string() + "': " + why);
    return Fail(std::move(why));
  };
  std::error_code ec;
  // The error_code form reports a missing file through `ec` instead of throwing. The size is
  // checked before a buffer of that size is allocated.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return fail("cannot read the file (" + ec.message() + ")");
  if (size > kMaxFileBytes) return fail("file too large");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A read that comes up short also fails, for instance when the file shrank after it was
  // measured. An empty file gets through and is refused by DecodeWav.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return fail("cannot read the file");
  // The clip is named after the file without folder or extension: "sfx/door.wav" gives "door".
  WavResult r = DecodeWav(bytes, file.stem().string());
  // DecodeWav does not log, so its reason goes through `fail` to reach the log with the path.
  if (!r) return fail(r.error);
  return r;
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const std::vector<std::int16_t> pcm = clip.ToInt16();
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutId(out, "RIFF");
  // Everything after this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for the data
  // chunk's head, plus the samples.
  Put32(out, 36 + dataBytes);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, at two bytes per sample: 44100 Hz stereo gives 176400.
  Put32(out, rate * channels * 2u);
  Put16(out, static_cast<std::uint16_t>(channels * 2u));
  Put16(out, 16);
  PutId(out, "data");
  // Always even with 16-bit samples, so no pad byte is needed after the data.
  Put32(out, dataBytes);
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

// An existing file is replaced.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file, Logger& log) {
  const std::vector<std::uint8_t> bytes = EncodeWav(clip);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out)
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may only show up here; the result is
  // therefore tested afterwards.
  if (out) out.close();
  if (!out) {
    log.Error("Audio: cannot write '" + file.string() + "'");
    return false;
  }
  return true;
}

}  // namespace engine
