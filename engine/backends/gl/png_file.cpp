/*
 * Converts between Bitmap and image files through the stb libraries, with four bytes a pixel both
 * ways.
 */
#include "engine/backends/gl/png_file.h"

#include <cstring>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace engine::gl {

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
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb convert to RGBA whatever the file holds; channels only receives the
  // file's own count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = "cannot read image " + file.string() + (why ? std::string(": ") + why : "");
    return std::nullopt;
  }
  Bitmap img(w, h);
  std::memcpy(img.pixels().data(), data, img.pixels().size());
  stbi_image_free(data);
  return img;
}

}  // namespace engine::gl
