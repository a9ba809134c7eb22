#pragma once
// PNG files for frames and textures (stb_image_write / stb_image).
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine::gl {

/// Writes `image` as an RGBA PNG, creating the folder if needed; false with `error` set when
/// the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Bitmap& image, std::string& error);
/// Reads a PNG as RGBA; nothing with `error` set for a file that is no PNG, is damaged, or
/// holds more than 4096 x 4096 pixels' worth (checked before anything is decoded).
std::optional<Bitmap> ReadPng(const std::filesystem::path& file, std::string& error);

}  // namespace engine::gl
