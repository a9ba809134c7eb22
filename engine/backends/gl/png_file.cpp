#include "engine/backends/gl/png_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine::gl {

namespace {

// Far above any frame or texture of the game (a 4096 x 4096 picture), far below what would
// strain the machine: a few bytes of header can claim an image of gigabytes, and a PNG's
// compression lets a small file hold a large one, so the claim is checked before decoding.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

bool WritePng(const std::filesystem::path& file, const Bitmap& image, std::string& error) {
  if (image.empty()) {
    error = "cannot write an empty image to " + file.string();
    return false;
  }
  std::error_code ec;
  // With an error code this call reports instead of throwing; a folder that could not be made then
  // shows up as a failed write.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The last argument is the row stride in bytes: a 540 pixel wide image has 2160.
  if (!stbi_write_png(file.string().c_str(), image.width(), image.height(), 4,
                      image.pixels().data(), image.width() * 4)) {
    error = "cannot write PNG " + file.string();
    return false;
  }
  return true;
}

std::optional<Bitmap> ReadPng(const std::filesystem::path& file, std::string& error) {
  const std::string name = "cannot read image " + file.string();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = name + ": " + ec.message();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = name + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  // No more than the size found above, even from a file that grows meanwhile.
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    error = name + ": not a PNG";
    return std::nullopt;
  }
  // The size comes first, in the header chunk: width and height as big-endian 32-bit numbers.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    error = name + ": no PNG header";
    return std::nullopt;
  }
  auto be32 = [&bytes](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t claimedWidth = be32(16), claimedHeight = be32(20);
  if (claimedWidth == 0 || claimedHeight == 0) {
    error = name + ": a picture of no pixels";
    return std::nullopt;
  }
  if (std::uint64_t{claimedWidth} * claimedHeight > kMaxPixels) {
    error = name + ": " + std::to_string(claimedWidth) + "x" + std::to_string(claimedHeight) +
            " is too large";
    return std::nullopt;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = name + (why ? std::string(": ") + why : "");
    return std::nullopt;
  }
  Bitmap img(w, h);
  std::memcpy(img.pixels().data(), data, img.pixels().size());
  stbi_image_free(data);
  return img;
}

}  // namespace engine::gl
