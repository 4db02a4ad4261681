/*
 * Chooses the image codec. Decoding goes by the first four bytes of the data, and encoding goes by
 * the lower-cased extension of the target name. The file functions wrap these with whole-file
 * reading under a size limit and atomic writing.
 */
#include "core/graphics/ImageFile.h"

#include <algorithm>
#include <cstring>

#include "core/graphics/PrismBmp.h"
#include "core/graphics/PrismPng.h"
#include "core/graphics/PrismXyz.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

// The 256 MiB limit handed to ReadWholeFile when an image file is read.
constexpr uintmax_t kMaxImageFileSize = uintmax_t(256) << 20;

bool StartsWith(std::span<const uint8_t> file, const char* magic) {
  // Exactly four bytes are compared, so data shorter than that never matches and is handed to the
  // BMP reader.
  return file.size() >= 4 && std::memcmp(file.data(), magic, 4) == 0;
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // Lower-casing byte by byte lets ".PNG" select the PNG writer too.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

constexpr ImageFormat kFormats[] = {
    {"bmp", "Bitmaps"},
    {"png", "Portable Network Graphics"},
    {"xyz", "Original Graphics Format"},
};

}  // namespace

std::span<const ImageFormat> ImageFormats() {
  return kFormats;
}

ImageBitmap DecodeImage(std::span<const uint8_t> file) {
  ImageBitmap bitmap = StartsWith(file, "\x89PNG") ? ReadPng(file)
                       : StartsWith(file, "XYZ1")  ? ReadXyz(file)
                                                   : ReadBmp(file);
  // The check runs after whichever decoder ran, so an image with no pixels fails the same way in
  // every format.
  if (bitmap.Empty()) throw GraphicError("Bitmap is empty.");
  return bitmap;
}

ImageBitmap LoadImageFile(const std::filesystem::path& path) {
  return DecodeImage(ReadWholeFile(path, kMaxImageFileSize));
}

Bytes EncodeImage(const ImageBitmap& bitmap, const std::filesystem::path& nameForFormat) {
  std::string ext = LowerExtension(nameForFormat);
  if (ext == ".png") return WritePng(bitmap);
  if (ext == ".xyz") return WriteXyz(bitmap);
  return WriteBmp(bitmap);
}

void SaveImageFile(const ImageBitmap& bitmap, const std::filesystem::path& path) {
  WriteFileAtomically(path, EncodeImage(bitmap, path));
}

void ConvertImageFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  SaveImageFile(LoadImageFile(in), out);
}

}  // namespace tessaly
