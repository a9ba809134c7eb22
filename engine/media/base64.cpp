/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. The
 * encoder reads kAlphabet directly, while the decoder goes through kTable, which is derived from
 * the same string, so the two directions cannot drift apart. Decoding packs characters into a
 * group, emits three bytes whenever a group fills, and settles a padded last group only after the
 * loop, once the total length is known to be right.
 */
#include "engine/media/base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Negative, so these markers cannot collide with the sextet values 0 to 63 held in the same table.
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kPad = -3;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t[' '] = kSkip;
  t['\t'] = kSkip;
  t['\r'] = kSkip;
  t['\n'] = kSkip;
  t['='] = kPad;
  return t;
}
// Built at compile time with one entry for each unsigned char value, so a lookup needs no range
// check; bytes from 0x80 up stay kInvalid.
constexpr auto kTable = MakeTable();

// Starts from a fresh result, so bytes decoded before the error are dropped.
Base64Decoded Fail(std::string why) {
  Base64Decoded r;
  r.error = std::move(why);
  return r;
}

std::string Describe(unsigned char c) {
  if (c >= 0x21 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  static constexpr char hex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                      std::uint32_t{bytes[i + 2]};
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The 8 bits fill one sextet and the top of a second, whose low 4 bits stay zero as the
    // decoder demands; the byte 0x4D becomes "TQ==".
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Base64Decoded Base64Decode(std::string_view text) {
  Base64Decoded r;
  r.bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;  // sextets of the current group, packed
  int have = 0;             // sextets in the current group
  int pads = 0;             // '=' seen so far (only at the very end)
  std::size_t symbols = 0;  // characters that count towards the length (not whitespace)
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    auto c = static_cast<unsigned char>(text[pos]);
    std::int8_t v = kTable[c];
    if (v == kSkip) continue;
    if (v == kInvalid)
      return Fail("invalid Base64 character " + Describe(c) + " at offset " + std::to_string(pos));
    ++symbols;
    if (v == kPad) {
      // Padding fills the last group only: after two or three data characters of it.
      if (have + pads < 2) return Fail("invalid Base64 padding at offset " + std::to_string(pos));
      ++pads;
      // After two data characters a third '=' makes 2 + 3 = 5 and fails; after three, the second
      // one does.
      if (have + pads > 4) return Fail("invalid Base64 padding at offset " + std::to_string(pos));
      continue;
    }
    if (pads > 0)
      return Fail("invalid Base64 padding: data after '=' at offset " + std::to_string(pos));
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++have == 4) {
      r.bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      r.bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      r.bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      have = 0;
    }
  }
  // Past this check an unpadded text has no partial group left, and a padded one has have + pads
  // == 4.
  if (symbols % 4 != 0)
    return Fail("invalid Base64 length: " + std::to_string(symbols) +
                " characters is not a multiple of 4");
  if (pads > 0) {
    // have is 2 (one byte follows) or 3 (two bytes follow); the unused low bits must be zero,
    // otherwise the text was not produced by an encoder and we do not guess.
    if (have == 2) {
      // "TQ==" packs 19 and 16 into 0x4D0: the low 4 bits are zero, and the shift by 4 gives 0x4D.
      if (group & 0xF) return Fail("invalid Base64 padding: non-zero bits before '='");
      r.bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else {
      if (group & 0x3) return Fail("invalid Base64 padding: non-zero bits before '='");
      r.bytes.push_back(static_cast<std::uint8_t>(group >> 10));
      r.bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
  }
  r.ok = true;
  return r;
}

}  // namespace engine
