/*
 * Creates the root and all nineteen material folders up front, so later saves need no directory
 * checks. SaveImage copies the canvas's palette indices into an 8-bit bitmap that carries the
 * shared palette, encodes it, and passes the bytes to SaveFile, which writes them atomically under
 * root/folder.
 */
#include "RtpWriter.h"

#include <algorithm>

#include "core/graphics/ImageFile.h"
#include "core/storage/FileIo.h"

namespace rtpgen {

RtpWriter::RtpWriter(std::filesystem::path root) : root_(std::move(root)) {
  for (std::string_view folder : kMaterialFolders) std::filesystem::create_directories(root_ / folder);
}

void RtpWriter::SaveImage(std::string_view folder, std::string_view name, const Canvas& canvas) const {
  tessaly::ImageBitmap bitmap(canvas.Width(), canvas.Height(), 8);
  bitmap.Colors() = RtpPalette();
  // The bitmap is sized from the canvas, so both hold one byte per pixel and the copy fills it
  // exactly.
  std::copy(canvas.Pixels().begin(), canvas.Pixels().end(), bitmap.Pixels().begin());
  std::string fileName = std::string(name) + ".png";
  SaveFile(folder, fileName, tessaly::EncodeImage(bitmap, fileName));
}

void RtpWriter::SaveFile(std::string_view folder, std::string_view fileName,
                         std::span<const uint8_t> bytes) const {
  tessaly::WriteFileAtomically(root_ / folder / fileName, bytes);
}

}  // namespace rtpgen
