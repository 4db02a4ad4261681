// Removing an installed game: its folder, its menu entry and its removal
// entry, as named by the install-information file "HEARTH.ind". Only what an
// installation of ours made is removed: the folder must hold that file and the
// runtime, the menu entry must lie in the applications folder, and the
// removal entry must be one of ours that names this file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/services/Prompter.h"
#include "setup/install/GameInstall.h"

namespace tessaly {

inline constexpr std::string_view kRemovalCaption = "アンインストールの確認";
inline constexpr std::string_view kRemovalQuestion = "%s をアンインストールしますか？";

struct InstallInfo {
  std::filesystem::path file;        // HEARTH.ind, absolute
  std::filesystem::path gameFolder;  // the folder holding it
  std::string title;
  std::string uninstallKey;
  std::string shortcutName;
};

// Reads the file; nullopt when it has no title.
std::optional<InstallInfo> ReadInstallInfo(const std::filesystem::path& file);

// Why the removal must not go ahead (empty when it may).
std::string CheckRemoval(const InstallInfo& info, const InstallPlaces& places);

// Asks once and removes the game; says nothing else. Returns whether it removed.
bool RemoveInstalledGame(const std::filesystem::path& file, const InstallPlaces& places, IPrompter& prompter);

}  // namespace tessaly
