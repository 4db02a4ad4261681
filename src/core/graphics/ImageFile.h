// Image files of any supported format: the format is chosen by content when
// loading and by extension when saving.
#pragma once

#include <filesystem>
#include <span>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

struct ImageFormat {
  const char* extension;    // lower case, without the dot
  const char* description;  // for file dialogs
};
// The formats every picture loader and file dialog offers.
std::span<const ImageFormat> ImageFormats();

// Decodes PNG ("\x89PNG"), XYZ ("XYZ1") or, for anything else, BMP. An image
// without pixels raises GraphicError "Bitmap is empty.".
ImageBitmap DecodeImage(std::span<const uint8_t> file);
ImageBitmap LoadImageFile(const std::filesystem::path& path);

// Encodes by the lower-cased extension: ".png", ".xyz", anything else BMP.
Bytes EncodeImage(const ImageBitmap& bitmap, const std::filesystem::path& nameForFormat);
// Writes atomically: on failure the old file is kept.
void SaveImageFile(const ImageBitmap& bitmap, const std::filesystem::path& path);

// Reads `in` in whatever format it holds and writes it to `out` in the format
// of its extension.
void ConvertImageFile(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace tessaly
