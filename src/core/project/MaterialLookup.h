// Material files of a project and of the run-time package (RTP): listing the
// names of one kind, ordering them, and finding the file behind a name. A
// material the project lacks comes from the RTP and is listed with " <RTP>".
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

inline constexpr std::string_view kRtpMark = " <RTP>";

// File extensions of each material kind, in lookup order.
inline constexpr std::string_view kPictureExtensionList[] = {"bmp", "png", "xyz"};
inline constexpr std::string_view kMusicExtensionList[] = {"mid", "wav", "mp3"};
inline constexpr std::string_view kSoundExtensionList[] = {"wav"};
inline constexpr std::string_view kMovieExtensionList[] = {"avi", "mpg"};
using ExtensionList = std::span<const std::string_view>;

bool HasRtpMark(std::string_view name);
std::string StripRtpMark(std::string_view name);

// The name's prefix followed by its trailing number as at least ten digits
// ("Hero2" -> "Hero0000000002"); a name of digits only is all prefix.
std::string MaterialSortKey(std::string_view name);
// Orders names by their sort keys, ignoring ASCII letter case.
bool MaterialNameLess(std::string_view a, std::string_view b);

// Names (without extension) of the plain files in `folder` whose extension is
// one of `extensions` (letter case ignored), each once, sorted by MaterialNameLess.
// A missing folder has none.
std::vector<std::string> CollectMaterialNames(const std::filesystem::path& folder, ExtensionList extensions);

// The project's names, then the RTP's names the project lacks, marked " <RTP>".
// `rtpFolder` may be empty (no RTP).
std::vector<std::string> ListMaterials(const std::filesystem::path& projectFolder,
                                       const std::filesystem::path& rtpFolder, std::string_view folderName,
                                       ExtensionList extensions);

// The first existing file name.ext in the project's folder, then the RTP's
// (extensions in list order); the bare name when there is none, empty for an
// empty name.
std::filesystem::path FindMaterialFile(std::string_view name, std::string_view folderName,
                                       ExtensionList extensions, const std::filesystem::path& projectFolder,
                                       const std::filesystem::path& rtpFolder);

}  // namespace tessaly
