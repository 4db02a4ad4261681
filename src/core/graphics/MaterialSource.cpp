#include "core/graphics/MaterialSource.h"

namespace tessaly {

MaterialResolver FolderMaterialResolver(std::vector<std::filesystem::path> roots) {
  return
      [roots = std::move(roots)](std::string_view folder, const ByteString& name) -> std::filesystem::path {
        // A material name is a plain file name; anything that could leave the folder is refused.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != ByteString::npos)
          return {};
        for (const auto& root : roots) {
          for (const char* extension : {".png", ".xyz", ".bmp"}) {
            std::filesystem::path candidate = root / std::string(folder) / (name + extension);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
          }
        }
        return {};
      };
}

}  // namespace tessaly
