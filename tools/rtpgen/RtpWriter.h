// Where the generated materials go: the nineteen material folders below one
// root, images written as 8-bit PNG through the core image writer.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string_view>

#include "Canvas.h"

namespace rtpgen {

inline constexpr std::array<std::string_view, 19> kMaterialFolders = {
    "Backdrop", "Battle", "Battle2",  "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet",
    "FaceSet",  "Frame",  "GameOver", "Monster",       "Movie",        "Music",   "Panorama",
    "Picture",  "Sound",  "System",   "System2",       "Title"};

class RtpWriter {
 public:
  // Creates the root and every material folder.
  explicit RtpWriter(std::filesystem::path root);

  // Writes folder/name.png.
  void SaveImage(std::string_view folder, std::string_view name, const Canvas& canvas) const;
  // Writes folder/fileName unchanged.
  void SaveFile(std::string_view folder, std::string_view fileName, std::span<const uint8_t> bytes) const;

 private:
  std::filesystem::path root_;
};

}  // namespace rtpgen
