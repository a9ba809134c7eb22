// video_colours FILE: the mean colour of every frame of a video as the native decoder gives
// it, for the browser tests to hold the browser's pictures of the same clip against:
//   {"width":256,"height":144,"frameRate":15,"duration":3,"frames":[[r,g,b],...]}
// (frame k decoded at k / frameRate, channels 0..255). Exit 1 with the reason when the file
// cannot be decoded.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/media/video_decoder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: video_colours FILE\n");
    return 2;
  }
  std::string error;
  auto decoder = engine::VideoDecoder::Open(argv[1], error);
  if (!decoder) {
    std::fprintf(stderr, "video_colours: %s\n", error.c_str());
    return 1;
  }
  const double rate = decoder->frameRate();
  if (rate <= 0 || decoder->duration() <= 0) {
    std::fprintf(stderr, "video_colours: %s states no frame rate or length\n", argv[1]);
    return 1;
  }
  std::string frames;
  std::vector<std::uint8_t> rgba;
  for (int k = 0; k / rate < decoder->duration() - 1e-6; ++k) {
    if (!decoder->DecodeAt(k / rate, rgba)) {
      std::fprintf(stderr, "video_colours: frame %d: %s\n", k, decoder->error().c_str());
      return 1;
    }
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c) sum[c] += rgba[i + static_cast<std::size_t>(c)];
    const double n = static_cast<double>(rgba.size() / 4);
    char mean[64];
    std::snprintf(mean, sizeof mean, "%s[%.2f,%.2f,%.2f]", k ? "," : "", sum[0] / n, sum[1] / n,
                  sum[2] / n);
    frames += mean;
  }
  std::printf("{\"width\":%d,\"height\":%d,\"frameRate\":%g,\"duration\":%g,\"frames\":[%s]}\n",
              decoder->width(), decoder->height(), rate, decoder->duration(), frames.c_str());
  return 0;
}
