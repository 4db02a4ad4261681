// XYZ images: "XYZ1", 16-bit width and height, then one zlib stream holding a
// 256-entry RGB palette and one index byte per pixel.
#pragma once

#include <filesystem>
#include <span>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

// Raises GraphicError "Invalid XYZ Image" or ZlibError.
ImageBitmap ReadXyz(std::span<const uint8_t> file);
// Converts a copy to 8 bits first. An image wider or higher than 65535 cannot
// be stored and raises GraphicError.
Bytes WriteXyz(const ImageBitmap& bitmap);

ImageBitmap ReadXyzFile(const std::filesystem::path& path);
void WriteXyzFile(const ImageBitmap& bitmap, const std::filesystem::path& path);

}  // namespace tessaly
