// The header of a downloaded promotion video, read before it is decoded.
#include <span>

#include "engine/media/mp4_info.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto info = engine::ParseMp4Info(std::span<const std::uint8_t>(data, size));
  if (info) fuzz::Check(info->width >= 0 && info->height >= 0 && info->frameCount >= 0);
  return 0;
}
