// PNG images: the indexed (colour type 3) and truecolour (colour type 2)
// subset with 8 bits per sample and no interlacing.
#pragma once

#include <filesystem>
#include <span>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

inline constexpr const char* kInvalidPng = "Invalid PNG Image";
inline constexpr const char* kUnsupportedPng =
    "Unsupported PNG Image! Make sure you are using a color depth of 8 bit (256 colors).";

// Indexed PNGs become 8-bit bitmaps, truecolour ones 24-bit bitmaps. Raises
// GraphicError (the two messages above) or ZlibError.
ImageBitmap ReadPng(std::span<const uint8_t> file);
// Bitmaps of 8 bits or fewer are written indexed with a 256-entry palette,
// others as truecolour.
Bytes WritePng(const ImageBitmap& bitmap);

ImageBitmap ReadPngFile(const std::filesystem::path& path);
void WritePngFile(const ImageBitmap& bitmap, const std::filesystem::path& path);

}  // namespace tessaly
