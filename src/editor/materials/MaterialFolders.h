// The nineteen material folders of a project and the rules of the Resource
// Manager that need no window: what each folder holds, the size rule of its
// images, which names may become material files, the transparent colour swap,
// and importing, exporting and deleting one material file.
#pragma once

#include <climits>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/graphics/ImageBitmap.h"
#include "core/project/MaterialLookup.h"

namespace tessaly {

inline constexpr std::string_view kOffName = "(OFF)";
inline constexpr std::string_view kNot256ColorsText = "The image is not 256 Colors.";
inline constexpr std::string_view kImageSizeInvalidText = "Image size is invalid.";
inline constexpr std::string_view kUnableToDeleteText = "Unable to delete file.";
inline constexpr std::string_view kAskDeleteText = "Are you sure you want to delete '%s' ?";

enum class MaterialKind { kImage, kMovie, kMusic, kSound };

// Width and height bounds of an imported image, inclusive.
struct SizeRule {
  int minWidth = 1, maxWidth = INT_MAX;
  int minHeight = 1, maxHeight = INT_MAX;
  bool Fits(int width, int height) const {
    return width >= minWidth && width <= maxWidth && height >= minHeight && height <= maxHeight;
  }
};

struct MaterialFolder {
  std::string_view caption;  // as the folder list shows it
  MaterialKind kind;
  SizeRule size;
  bool asksTransparent;  // images: the user picks the transparent colour on import
  // The folder's name: the caption up to its first blank.
  std::string_view Name() const { return caption.substr(0, caption.find(' ')); }
};

// In the order of the manager's folder list.
std::span<const MaterialFolder> MaterialFolders();
// The folder with this name, or null.
const MaterialFolder* FindMaterialFolder(std::string_view name);
ExtensionList ExtensionsOf(MaterialKind kind);

// An import, export or delete that cannot go on; the message is for the user.
class MaterialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why `name` cannot be a material name (it would leave its folder, holds
// control characters or is one of the list's own marks), or nothing.
std::optional<std::string> MaterialNameProblem(std::string_view name);

// The regular file behind a material name, project before RTP; empty for a
// name that is missing or not a plain material name (never the bare name).
std::filesystem::path FindMaterialFileSafely(std::string_view name, std::string_view folderName,
                                             ExtensionList extensions,
                                             const std::filesystem::path& projectFolder,
                                             const std::filesystem::path& rtpFolder);

// Throws MaterialError unless `source` is a regular file whose name can be a material name.
void CheckImportSource(const std::filesystem::path& source);

// Makes palette index `k` the transparent one: palette entries 0 and k change
// places and so do the pixel values 0 and k, so the picture looks the same.
void MakeIndexTransparent(ImageBitmap& image, uint8_t k);
// The colour the picked colour blinks to: every channel c becomes max(0, c - 100) + 80.
RgbColor BlinkMarkerColor(RgbColor color);

// Reads an image for import into `folder` and checks it: the file must be a
// regular file with a usable material name, an 8-bit palette image and fit the
// folder's size rule. Throws MaterialError (or the reader's GraphicError/FileError).
ImageBitmap LoadImportImage(const std::filesystem::path& source, const MaterialFolder& folder);
// Where an imported image goes: the source's name with ".png" (format 0) or ".xyz" (1).
std::filesystem::path ImportImageTarget(const std::filesystem::path& folderPath,
                                        const std::filesystem::path& source, int format);
// Copies a movie, music or sound file into `folderPath` under its own name,
// replacing a file of that name, and makes the copy writable. Throws MaterialError.
std::filesystem::path ImportFileCopy(const std::filesystem::path& source,
                                     const std::filesystem::path& folderPath);

// Writes a material to `target`: images re-encoded by the target's extension
// (".png", ".xyz", anything else BMP), other kinds copied unchanged.
void ExportMaterial(const std::filesystem::path& file, MaterialKind kind,
                    const std::filesystem::path& target);

// Whether `file` may be deleted as a project material of `materialFolder`: a
// regular file (not a link) directly inside that folder, which is no link either.
bool IsDeletableMaterial(const std::filesystem::path& file, const std::filesystem::path& materialFolder);
// Deletes it when IsDeletableMaterial; false when refused or the deletion failed.
bool DeleteMaterialFile(const std::filesystem::path& file, const std::filesystem::path& materialFolder);

}  // namespace tessaly
