/*
 * Holds the fixed table of material folders and the file rules of the Resource Manager that need
 * no window. Import checks the source name with MaterialNameProblem before reading or copying
 * anything. Images are then checked for 8-bit depth and the folder's SizeRule, while other kinds
 * are copied through CopyReplacing, which only renames a complete temporary copy onto the
 * material's name. Export re-encodes images or copies the other kinds, and deletion is allowed
 * only for a plain file lexically inside the given folder. Errors for the user are thrown as
 * MaterialError; the lookup and delete helpers return an empty path or false when they refuse.
 */
#include "editor/materials/MaterialFolders.h"

#include <algorithm>
#include <system_error>

#include "core/graphics/ImageFile.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// SizeRule fields run minWidth, maxWidth, minHeight, maxHeight, so Exactly(144, 384) allows only
// 144x384.
constexpr SizeRule Exactly(int width, int height) {
  return {width, width, height, height};
}
constexpr SizeRule AtMost(int width, int height) {
  return {1, width, 1, height};
}
constexpr SizeRule kAnySize{};

// The order here is the folder list's order, and Name() cuts each caption at its first blank, so
// "Panorama (Parallax)" is the folder "Panorama". Backdrop needs a width of exactly 320 and a
// height of at least 160.
constexpr MaterialFolder kFolders[] = {
    {"Backdrop (Battlebacks)", MaterialKind::kImage, {320, 320, 160, INT_MAX}, false},
    {"Battle (Animations)", MaterialKind::kImage, AtMost(480, 480), true},
    {"Battle2 (Large Animations)", MaterialKind::kImage, AtMost(960, 960), true},
    {"BattleCharSet (CBAs)", MaterialKind::kImage, Exactly(144, 384), true},
    {"BattleWeapon (CBA Weapons)", MaterialKind::kImage, Exactly(192, 512), true},
    {"CharSet (Characters)", MaterialKind::kImage, Exactly(288, 256), true},
    {"ChipSet (Tilesets)", MaterialKind::kImage, Exactly(480, 256), true},
    {"FaceSet", MaterialKind::kImage, Exactly(192, 192), true},
    {"Frame", MaterialKind::kImage, Exactly(320, 240), true},
    {"GameOver", MaterialKind::kImage, Exactly(320, 240), false},
    {"Monster (Battlers)", MaterialKind::kImage, {16, 200, 16, 240}, true},
    {"Movie", MaterialKind::kMovie, kAnySize, false},
    {"Music (BGM)", MaterialKind::kMusic, kAnySize, false},
    {"Panorama (Parallax)", MaterialKind::kImage, {80, 640, 80, 480}, false},
    {"Picture", MaterialKind::kImage, kAnySize, true},
    {"Sound (SE)", MaterialKind::kSound, kAnySize, false},
    {"System", MaterialKind::kImage, Exactly(160, 80), true},
    {"System2", MaterialKind::kImage, Exactly(80, 96), true},
    {"Title", MaterialKind::kImage, Exactly(320, 240), false},
};

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status judges the entry itself; the second, link-following test also accepts a link
  // that leads to a regular file.
  return fs::is_regular_file(fs::symlink_status(path, ec)) || fs::is_regular_file(path, ec);
}

// Copies to a temporary file beside `target` and renames it over, so a failed
// copy never leaves half a file under the material's name.
void CopyReplacing(const fs::path& source, const fs::path& target) {
  // For the target Music/song.mid the temporary is Music/.song.mid.copying, in the same folder as
  // the target.
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".copying");
  std::error_code ec;
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    // Adds owner read and write, so the copy is writable even when the source was read-only.
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  }
  if (!ec) fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    // A separate error code keeps ec, the first failure, for the message.
    fs::remove(temporary, ignored);
    throw MaterialError("Cannot write " + target.string() + ": " + ec.message());
  }
}

}  // namespace

std::span<const MaterialFolder> MaterialFolders() {
  return kFolders;
}

const MaterialFolder* FindMaterialFolder(std::string_view name) {
  for (const MaterialFolder& folder : kFolders) {
    // Matches the folder name, not the caption, and exactly: "Battle" never finds "Battle2".
    if (folder.Name() == name) return &folder;
  }
  return nullptr;
}

ExtensionList ExtensionsOf(MaterialKind kind) {
  switch (kind) {
    case MaterialKind::kMovie:
      return kMovieExtensionList;
    case MaterialKind::kMusic:
      return kMusicExtensionList;
    case MaterialKind::kSound:
      return kSoundExtensionList;
    case MaterialKind::kImage:
      break;
  }
  // Images, and any value not handled above, get the picture extensions.
  return kPictureExtensionList;
}

std::optional<std::string> MaterialNameProblem(std::string_view name) {
  // Built before the checks, so every message quotes the name as given.
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return "A material needs a name.";
  // Rejects names that are, or contain, a path step: a slash, a backslash or a colon.
  if (name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos) {
    return "The name " + quoted + " leaves its material folder and cannot be used.";
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    return "The name " + quoted + " holds control characters and cannot be used.";
  }
  // Refuses the list's own entries: the off entry and names for which HasRtpMark holds.
  if (name == kOffName || HasRtpMark(name)) {
    return "The name " + quoted + " is reserved for the material lists and cannot be used.";
  }
  return std::nullopt;
}

fs::path FindMaterialFileSafely(std::string_view name, std::string_view folderName, ExtensionList extensions,
                                const fs::path& projectFolder, const fs::path& rtpFolder) {
  if (MaterialNameProblem(name)) return {};
  fs::path file = FindMaterialFile(name, folderName, extensions, projectFolder, rtpFolder);
  // A result without a parent folder is refused, so a bare name is never returned as a path.
  return file.has_parent_path() && IsRegularFile(file) ? file : fs::path();
}

void CheckImportSource(const fs::path& source) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) throw MaterialError("Cannot open " + source.string() + ".");
  // The stem is checked because the material keeps the source's name: "hero.png" is checked as
  // "hero".
  if (auto problem = MaterialNameProblem(source.stem().string())) throw MaterialError(*problem);
}

void MakeIndexTransparent(ImageBitmap& image, uint8_t k) {
  if (!image.Indexed() || k == 0) return;
  // For k = 5, palette entries 0 and 5 trade places, pixels of 0 become 5 and pixels of 5 become
  // 0; the else-if changes each pixel at most once.
  std::swap(image.Colors()[0], image.Colors()[k]);
  for (uint8_t& pixel : image.Pixels()) {
    if (pixel == 0) {
      pixel = k;
    } else if (pixel == k) {
      pixel = 0;
    }
  }
}

RgbColor BlinkMarkerColor(RgbColor color) {
  // c is promoted to int, so c - 100 cannot wrap: 255 becomes 235 and 50 becomes 80, so every
  // result fits in a byte.
  auto mark = [](uint8_t c) { return static_cast<uint8_t>(std::max(0, c - 100) + 80); };
  return {mark(color.red), mark(color.green), mark(color.blue)};
}

ImageBitmap LoadImportImage(const fs::path& source, const MaterialFolder& folder) {
  // The name and file checks come before the read, and the depth check before the size check.
  CheckImportSource(source);
  ImageBitmap image = LoadImageFile(source);
  if (image.BitsPerPixel() != 8) throw MaterialError(std::string(kNot256ColorsText));
  if (!folder.size.Fits(image.Width(), image.Height()))
    throw MaterialError(std::string(kImageSizeInvalidText));
  return image;
}

fs::path ImportImageTarget(const fs::path& folderPath, const fs::path& source, int format) {
  // Any format other than 1 gives ".png": the source pics/hero.bmp becomes folderPath/hero.png.
  return folderPath / (source.stem().string() + (format == 1 ? ".xyz" : ".png"));
}

fs::path ImportFileCopy(const fs::path& source, const fs::path& folderPath) {
  CheckImportSource(source);
  // The copy keeps the source's extension, and an existing file of that name is replaced.
  const fs::path target = folderPath / source.filename();
  CopyReplacing(source, target);
  return target;
}

void ExportMaterial(const fs::path& file, MaterialKind kind, const fs::path& target) {
  if (!IsRegularFile(file)) throw MaterialError("Cannot open " + file.string() + ".");
  if (kind == MaterialKind::kImage) {
    ConvertImageFile(file, target);
  } else {
    CopyReplacing(file, target);
  }
}

bool IsDeletableMaterial(const fs::path& file, const fs::path& materialFolder) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  if (fs::is_symlink(fs::symlink_status(materialFolder, ec))) return false;
  // The comparison is lexical only; links are excluded above rather than resolved.
  const fs::path folder = materialFolder.lexically_normal();
  const fs::path parent = file.lexically_normal().parent_path();
  // Drops a trailing separator, so a folder given as "Music/" matches the parent "Music".
  auto withoutSeparator = [](fs::path p) { return p.has_filename() ? p : p.parent_path(); };
  // Only a file directly in the folder passes: Project/Music/a.wav does, Project/Music/sub/a.wav
  // does not.
  return !ec && withoutSeparator(parent) == withoutSeparator(folder) && file.filename() != ".." &&
         file.filename() != ".";
}

bool DeleteMaterialFile(const fs::path& file, const fs::path& materialFolder) {
  if (!IsDeletableMaterial(file, materialFolder)) return false;
  std::error_code ec;
  // remove returns false when nothing was deleted, and that is reported as a failure too.
  return fs::remove(file, ec) && !ec;
}

}  // namespace tessaly
