/*
 * Serves the game-disk host on this system. Archiver calls go to the stored function and ini reads
 * and writes go through IniFile. Folder deletion is confined to the work root, and drive emptiness
 * is judged from the mount table.
 */
#include "setup/install/GameDiskHost.h"

#include "core/storage/FileIo.h"
#include "platform/FolderTree.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

PlatformGameDiskHost::PlatformGameDiskHost(Archiver archiver, fs::path workRoot, DriveInfo drives)
    : archiver_(std::move(archiver)), workRoot_(std::move(workRoot)), drives_(std::move(drives)) {}

void PlatformGameDiskHost::WriteIniValue(const fs::path& file, std::string_view section, std::string_view key,
                                         std::optional<std::string_view> value) {
  IniFile ini(file);
  // An empty optional deletes the key instead of writing a value.
  if (value) {
    ini.WriteString(section, key, *value);
  } else {
    ini.DeleteKey(section, key);
  }
}

std::string PlatformGameDiskHost::ReadIniValue(const fs::path& file, std::string_view section,
                                               std::string_view key, std::string_view fallback) {
  return IniFile(file).ReadString(section, key, fallback);
}

void PlatformGameDiskHost::DeleteFolder(const fs::path& folder) {
  // Only a refusal becomes an error; any other result of DeleteFolderTree is not reported.
  if (DeleteFolderTree(folder, workRoot_) == DeleteTreeResult::kRefused) {
    throw FileError("The work folder " + folder.string() + " cannot be deleted", folder);
  }
}

bool PlatformGameDiskHost::IsDriveEmpty(const fs::path& folder) {
  const MountEntry* mount = drives_.MountOf(folder);
  // A folder that lies on no known mount counts as not empty.
  if (!mount) return false;
  std::error_code ec;
  fs::directory_iterator it(mount->mountPoint, ec);
  // A mount point that cannot be listed is also reported as not empty.
  return !ec && it == fs::directory_iterator();
}

fs::path GameDiskWorkFolder(const fs::path& tempBase) {
  return TempFolder(tempBase) / kGameDiskFolderName;
}

}  // namespace tessaly
