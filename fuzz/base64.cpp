// Base64 text of a promotion video (downloaded or stored in the program).
#include <string>
#include <vector>

#include "engine/media/base64.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const engine::Base64Decoded decoded = engine::Base64Decode(text);
  if (decoded) {
    // The decoder is strict, so what it accepts is the canonical encoding of its bytes, give
    // or take the white space it skips.
    std::string compact;
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    fuzz::Check(engine::Base64Encode(decoded.bytes) == compact);
  } else {
    fuzz::Check(decoded.bytes.empty() && !decoded.error.empty());
  }
  // And any bytes survive the way there and back.
  const engine::Base64Decoded back = engine::Base64Decode(engine::Base64Encode(text));
  fuzz::Check(back.ok && back.bytes == std::vector<std::uint8_t>(data, data + size));
  return 0;
}
