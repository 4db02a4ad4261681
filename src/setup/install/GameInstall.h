// Installing a packed game without windows: reading "Setup.ini", gathering
// the archive (or joining its parts from several disks), extracting it into
// the game folder, and on request the install-information file "HEARTH.ind"
// with a removal entry and a menu entry (a freedesktop .desktop file).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/project/GameDisk.h"
#include "core/services/Prompter.h"
#include "platform/EditorSettings.h"

namespace tessaly {

inline constexpr std::string_view kSetupCaption = "Setup";
inline constexpr std::string_view kInstallInfoFileName = "HEARTH.ind";
inline constexpr std::string_view kInstallInfoSection = "Install Data";
inline constexpr std::string_view kUnplacerFileName = "unplacer.exe";
inline constexpr std::string_view kUninstallKeyPrefix =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessaly ";
inline constexpr std::string_view kShortcutFolder = "Tessaly/ゲーム";
inline constexpr std::string_view kShortcutExtension = ".desktop";
inline constexpr std::string_view kInstallCompleteText = "Installation Complete.";
inline constexpr std::string_view kInstallAbortedText = "Installation has been aborted.";
inline constexpr std::string_view kInsertSetupDiskText = "Insert %d for Game Disk Creation.";

namespace setting {
inline constexpr BoolSetting kRegisterProgramOption{"RegisterProgramOption", false};
inline constexpr BoolSetting kPrepareUninstallOption{"PrepareUninstallOption", false};
}  // namespace setting

// "Setup.ini" of a game disk, with the title decoded to UTF-8.
struct SetupDisk {
  std::string projectName;
  std::string gameTitle;
  int diskNumber = 0;
};

enum class SetupIniState { kUsable, kIncomplete, kUnsafe };
// Reads the disk's ini. kIncomplete: the file, ProjectName or GameTitle is
// missing (the program ends without a word); kUnsafe: a name cannot serve as
// a file name (the program says so and ends before writing anything).
SetupIniState ReadSetupIni(const std::filesystem::path& file, SetupDisk& disk);

// Where an installation writes besides the game folder.
struct InstallPlaces {
  std::filesystem::path windowsFolder;       // holds unplacer.exe
  std::filesystem::path applicationsFolder;  // the user's menu entries
  std::filesystem::path tempBase;            // the work folder is made here
};
// ~/.local/share/Haldmoor/Windows, ~/.local/share/applications, the system's temporary folder.
InstallPlaces DefaultInstallPlaces();

struct InstallChoice {
  std::filesystem::path installFolder;
  bool shortcut = false;
  bool removal = false;
};

// The removal program's own bytes, written out as unplacer.exe.
using UnplacerBytes = std::function<std::span<const uint8_t>()>;

class GameInstaller {
 public:
  using Archiver = std::function<int(const std::string& commandLine)>;
  GameInstaller(SetupDisk disk, std::filesystem::path setupFolder, InstallPlaces places, Archiver archiver,
                IPrompter& prompter, UnplacerBytes unplacer);
  // Copies with progress; false when the player aborted. Plain copies by default.
  std::function<bool(const std::vector<CopyPair>&)> copyFiles = [](const std::vector<CopyPair>& pairs) {
    return CopyFileList(pairs);
  };

  std::filesystem::path GameFolder(const std::filesystem::path& installFolder) const;
  // Runs the installation; shows "Installation Complete." or, after any error's
  // own message, "Installation has been aborted.". The work folder is always
  // removed. Returns whether the installation completed.
  bool Install(const InstallChoice& choice);

 private:
  // False when the player cancelled a disk prompt or a copy.
  bool GatherArchive(const std::filesystem::path& workFolder, const std::filesystem::path& archive);
  void RegisterRemoval(const std::filesystem::path& gameFolder);
  void CreateShortcut(const std::filesystem::path& gameFolder);

  SetupDisk disk_;
  std::filesystem::path setupFolder_;
  InstallPlaces places_;
  Archiver archiver_;
  IPrompter& prompter_;
  UnplacerBytes unplacer_;
};

// The text of a menu entry that starts `program` in `folder`.
std::string DesktopEntryText(std::string_view title, const std::filesystem::path& program,
                             const std::filesystem::path& folder);
// A value quoted for the Exec key of a desktop entry.
std::string QuoteDesktopExecArgument(std::string_view argument);

}  // namespace tessaly
