/*
 * Undoes an installation described by a HEARTH.ind file. ReadInstallInfo loads the file, and
 * CheckRemoval refuses unless the file, the runtime, the folder, the menu entry and the removal
 * entry all match what an install writes. RemoveInstalledGame then asks once before deleting the
 * game tree, the menu entry with up to two emptied folders above it, and the removal key. Any
 * refusal ends with false and no message.
 */
#include "setup/install/GameRemoval.h"

#include "core/project/ProjectFiles.h"
#include "platform/FolderTree.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

bool IsLink(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow the link, so a link to a folder is seen as a link.
  return fs::is_symlink(fs::symlink_status(path, ec));
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Whether the file lets its owner write it; files that do not stay, as
// read-only files do where games come from.
bool IsReadOnly(const fs::path& path) {
  std::error_code ec;
  fs::perms perms = fs::symlink_status(path, ec).permissions();
  // Links never count as read-only, so they are removed rather than kept.
  return !ec && !IsLink(path) && (perms & fs::perms::owner_write) == fs::perms::none;
}

// Deletes the files of `folder` and, depth first, its sub-folders whose names
// do not begin with a period; read-only files and the folders above them stay.
// Links are removed as links.
void DeleteGameTree(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> entries;
  // Entries are listed first and deleted afterwards, so deletion does not disturb the iteration; a
  // listing error ends the list early.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    std::error_code entryError;
    // symlink_status keeps a link to a folder from being descended into; such a link is removed as
    // a file.
    if (fs::is_directory(fs::symlink_status(entry, entryError))) {
      if (!entry.filename().string().starts_with('.')) DeleteGameTree(entry);
    } else if (!IsReadOnly(entry)) {
      fs::remove(entry, entryError);
    }
  }
  fs::remove(folder, ec);  // only when empty
}

// The shortcut's path below the applications folder, when it is a plain
// relative path ending in ".desktop" that stays inside it.
std::optional<fs::path> ShortcutPath(const std::string& name, const fs::path& applications) {
  // Normalising first folds a/../b to b, after which any remaining ".." or "." component is
  // refused; "a/../../x.desktop" normalises to "../x.desktop" and is refused.
  fs::path relative = fs::path(name).lexically_normal();
  if (name.empty() || relative.is_absolute() || relative.extension() != kShortcutExtension)
    return std::nullopt;
  for (const fs::path& part : relative) {
    if (part == ".." || part == ".") return std::nullopt;
  }
  return applications / relative;
}

bool IsRemovalEntryOf(const InstallInfo& info, SettingsStore& machine) {
  if (!info.uninstallKey.starts_with(kUninstallKeyPrefix)) return false;
  // A missing value passes, so a leftover key is still deleted.
  if (!machine.HasValue(info.uninstallKey + "\\UninstallString")) return true;  // already gone
  std::optional<std::string> command = machine.ReadString(info.uninstallKey + "\\UninstallString");
  // The value must end with a space and this file's quoted absolute path, the form RegisterRemoval
  // writes.
  return command && command->ends_with(" \"" + info.file.string() + "\"");
}

}  // namespace

std::optional<InstallInfo> ReadInstallInfo(const fs::path& file) {
  std::error_code ec;
  InstallInfo info;
  // Made absolute and normalised, so that CheckRemoval compares a single spelling of the path.
  info.file = fs::absolute(file, ec).lexically_normal();
  info.gameFolder = info.file.parent_path();
  IniFile ini(info.file);
  info.title = ini.ReadString(kInstallInfoSection, "Title", "");
  info.uninstallKey = ini.ReadString(kInstallInfoSection, "UninstallKeyName", "");
  info.shortcutName = ini.ReadString(kInstallInfoSection, "ShortcutName", "");
  // Only the title is required; an empty key or shortcut name later means that part is skipped.
  if (info.title.empty()) return std::nullopt;
  return info;
}

std::string CheckRemoval(const InstallInfo& info, const InstallPlaces& places) {
  if (info.file.filename() != kInstallInfoFileName || !IsRegularFile(info.file)) {
    return "not an install-information file: " + info.file.string();
  }
  if (!IsRegularFile(info.gameFolder / kRuntimeFileName))
    return "no game runtime beside " + info.file.string();
  // Every folder from the game folder up to the root is checked, so a link anywhere on the way
  // refuses removal.
  for (fs::path above = info.gameFolder; above.has_relative_path(); above = above.parent_path()) {
    if (IsLink(above)) return "the game folder is reached through a link: " + above.string();
  }
  // The game folder is checked against its own parent as the permitted root.
  if (CheckFolderToDelete(info.gameFolder, info.gameFolder.parent_path()) != DeleteRefusal::kNone) {
    return "the folder must not be deleted: " + info.gameFolder.string();
  }
  if (!info.shortcutName.empty()) {
    std::optional<fs::path> shortcut = ShortcutPath(info.shortcutName, places.applicationsFolder);
    if (!shortcut) return "the menu entry lies outside the applications folder: " + info.shortcutName;
    // Only folders between the entry and the applications folder are checked, not the applications
    // folder itself or those above it.
    for (fs::path above = shortcut->parent_path(); ComponentsBelow(above, places.applicationsFolder) > 0;
         above = above.parent_path()) {
      if (IsLink(above)) return "the menu entry is reached through a link";
    }
  }
  if (!info.uninstallKey.empty()) {
    std::unique_ptr<SettingsStore> machine = SettingsStore::OpenLocalMachine();
    if (!IsRemovalEntryOf(info, *machine))
      return "the removal entry is not this game's: " + info.uninstallKey;
  }
  return {};
}

bool RemoveInstalledGame(const fs::path& file, const InstallPlaces& places, IPrompter& prompter) {
  std::optional<InstallInfo> info = ReadInstallInfo(file);
  // Refusals are not shown to the player; only the question is.
  if (!info || !CheckRemoval(*info, places).empty()) return false;
  std::string question(kRemovalQuestion);
  // The title replaces the first "%s" of the question.
  question.replace(question.find("%s"), 2, info->title);
  if (prompter.ShowMessageBox(question, kRemovalCaption, msgbox::kIconQuestion | msgbox::kYesNo) !=
      msgbox::kIdYes) {
    return false;
  }
  DeleteGameTree(info->gameFolder);
  if (!info->shortcutName.empty()) {
    // CheckRemoval has already shown that this name maps inside the applications folder, so the
    // optional holds a value here.
    const fs::path shortcut = *ShortcutPath(info->shortcutName, places.applicationsFolder);
    std::error_code ec;
    fs::remove(shortcut, ec);
    // The title's folder and the product folder above it go when empty.
    fs::path folder = shortcut.parent_path();
    // Climbs at most two levels and never reaches the applications folder itself. fs::remove fails
    // on a non-empty folder, which stops the climb; for applications/A/B/T.desktop, B and then A
    // go only while each is empty.
    for (int level = 0; level < 2 && ComponentsBelow(folder, places.applicationsFolder) > 0; ++level) {
      if (!fs::remove(folder, ec)) break;
      folder = folder.parent_path();
    }
  }
  // Deletes the whole key named in the file, which CheckRemoval matched to this file.
  if (!info->uninstallKey.empty()) SettingsStore::OpenLocalMachine()->DeleteKey(info->uninstallKey);
  return true;
}

}  // namespace tessaly
