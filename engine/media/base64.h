#pragma once
// Base64 in the standard alphabet (A-Z a-z 0-9 + /) with '=' padding. Decoding is strict so
// that a damaged download is reported instead of turning into a damaged file: every group of
// four characters must be complete, '=' may only end the text, and the unused bits of the last
// group must be zero. Spaces, tabs, CR and LF are skipped anywhere in the text, so line-wrapped
// encodings (76-column MIME, 64-column PEM) decode as they are.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Base64Decoded {
  bool ok = false;
  std::vector<std::uint8_t> bytes;  // empty unless ok
  std::string error;                // why decoding failed; empty when ok

  explicit operator bool() const { return ok; }
};

/// Encodes bytes as one line of padded Base64 (no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Encodes the bytes of a string (binary-safe).
std::string Base64Encode(std::string_view bytes);
/// Decodes padded Base64; any invalid character, padding or length gives ok == false and no
/// bytes.
Base64Decoded Base64Decode(std::string_view text);

}  // namespace engine
