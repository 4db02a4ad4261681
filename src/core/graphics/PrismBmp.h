// Windows BMP images: 1, 4, 8 and 24 bits per pixel, uncompressed or RLE4/RLE8,
// are read; 8-bit (indexed images) and 24-bit files are written.
#pragma once

#include <filesystem>
#include <span>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

inline constexpr const char* kInvalidBmp = "Invalid BMP Image";
inline constexpr const char* kUnsupportedBmp = "Unsupported BMP Image";

// Raises GraphicError with one of the two messages above.
ImageBitmap ReadBmp(std::span<const uint8_t> file);
Bytes WriteBmp(const ImageBitmap& bitmap);

}  // namespace tessaly
