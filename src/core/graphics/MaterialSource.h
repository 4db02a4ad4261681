// How graphics find material files: a folder name ("ChipSet", "CharSet",
// "Battle", ...) and a material name without extension give the file to load,
// or an empty path when neither the project nor the run-time package has it.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/storage/StreamUtils.h"

namespace tessaly {

using MaterialResolver =
    std::function<std::filesystem::path(std::string_view folder, const ByteString& name)>;

// Looks for name.png, name.xyz and name.bmp (in that order) in folder/ of each
// root in turn; the first file found wins.
MaterialResolver FolderMaterialResolver(std::vector<std::filesystem::path> roots);

}  // namespace tessaly
