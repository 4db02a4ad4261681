/*
 * Reads a game disk's Setup.ini and installs the game. Install makes a temporary work folder, and
 * GatherArchive copies the .lzh archive there, joining numbered pieces when the game spans several
 * disks. The archiver extracts it into the project's folder under the chosen install folder, then
 * RegisterRemoval and CreateShortcut run as chosen. Errors are reported through the prompter, and
 * the work folder is removed on every path. Helpers build desktop-entry text with its escaping
 * rules.
 */
#include "setup/install/GameInstall.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "archiver/UnlhaCommand.h"
#include "core/project/ProjectFiles.h"
#include "core/storage/FileIo.h"
#include "core/text/CodePage.h"
#include "platform/FileUtils.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Replaces only the first "%d" with the number, so the disk prompt with 2 reads "Insert 2 for
// ..."; a format without "%d" comes back unchanged.
std::string Formatted(std::string_view format, int number) {
  std::string text(format);
  if (size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

// Escapes backslashes the way string values of a desktop entry need.
std::string DesktopString(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

fs::file_time_type OwnProgramTime() {
  std::error_code ec;
  auto time = fs::last_write_time(QCoreApplication::applicationFilePath().toStdString(), ec);
  // When the program's own file time cannot be read, min() is returned: an existing unplacer is
  // then never older, and no time is copied onto a new one.
  return ec ? fs::file_time_type::min() : time;
}

}  // namespace

SetupIniState ReadSetupIni(const fs::path& file, SetupDisk& disk) {
  IniFile ini(file);
  disk.projectName = ini.ReadString(kSetupIniSection, "ProjectName", "");
  const std::string title = ini.ReadString(kSetupIniSection, "GameTitle", "");
  // The title is stored in the code page named by CodePage and is decoded to UTF-8; the project
  // name is used as read.
  const CodePage codePage = CodePageFromIniValue(ini.ReadString(kSetupIniSection, "CodePage", ""));
  disk.gameTitle = DecodeToUtf8(title, codePage);
  // Negative disk counts are clamped to 0, which GatherArchive treats as a single whole archive.
  disk.diskNumber = std::max(0, ini.ReadInteger(kSetupIniSection, "DiskNumber", 0));
  // Emptiness is checked before the name rules, so a missing name reports kIncomplete even when
  // the other name would fail IsSafeNameComponent.
  if (disk.projectName.empty() || disk.gameTitle.empty()) return SetupIniState::kIncomplete;
  if (!IsSafeNameComponent(disk.projectName) || !IsSafeNameComponent(disk.gameTitle))
    return SetupIniState::kUnsafe;
  return SetupIniState::kUsable;
}

InstallPlaces DefaultInstallPlaces() {
  const fs::path data = UserDataFolder();
  return {data / "Haldmoor/Windows", data / "applications", SystemTempFolder()};
}

std::string QuoteDesktopExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    // Backslash-escapes the characters reserved inside double quotes and doubles percent signs, so
    // "100%" becomes "100%%". The result then goes through DesktopString, which doubles every
    // backslash, including the escapes added here.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return DesktopString(quoted + "\"");
}

// Name and Path only get backslashes doubled, while Exec gets full argument quoting.
std::string DesktopEntryText(std::string_view title, const fs::path& program, const fs::path& folder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         DesktopString(title) +
         "\n"
         "Exec=" +
         QuoteDesktopExecArgument(program.string()) +
         "\n"
         "Path=" +
         DesktopString(folder.string()) +
         "\n"
         "Icon=applications-games\n"
         "Terminal=false\n"
         "Categories=Game;\n";
}

GameInstaller::GameInstaller(SetupDisk disk, fs::path setupFolder, InstallPlaces places, Archiver archiver,
                             IPrompter& prompter, UnplacerBytes unplacer)
    : disk_(std::move(disk)),
      setupFolder_(std::move(setupFolder)),
      places_(std::move(places)),
      archiver_(std::move(archiver)),
      prompter_(prompter),
      unplacer_(std::move(unplacer)) {}

fs::path GameInstaller::GameFolder(const fs::path& installFolder) const {
  // Both calls end the path with a separator, so /games and /games/ both give /games/<project>/.
  return AddTrailingDelimiter(AddTrailingDelimiter(installFolder) / disk_.projectName);
}

bool GameInstaller::Install(const InstallChoice& choice) {
  // The XXXXXX template makes QTemporaryDir create a uniquely named folder under tempBase.
  QTemporaryDir work(QString::fromStdString((places_.tempBase / "tessaly-setup-XXXXXX").string()));
  // Set only after extraction succeeds, so a cancelled gather, a non-zero archiver result or any
  // exception all lead to the aborted message.
  bool completed = false;
  try {
    if (!work.isValid())
      throw FileError("Cannot create a work folder in " + places_.tempBase.string(), places_.tempBase);
    const fs::path workFolder = work.path().toStdString();
    const fs::path archive = workFolder / (disk_.projectName + ".lzh");
    const fs::path gameFolder = GameFolder(choice.installFolder);
    if (GatherArchive(workFolder, archive)) {
      std::optional<std::string> command = lha::MakeExtractCommand(archive.string(), gameFolder.string());
      if (!command)
        throw std::runtime_error("The installation folder cannot be used: " + gameFolder.string());
      // A non-zero archiver result ends the installation without its own message; only the aborted
      // message follows.
      if (archiver_(*command) == 0) {
        if (choice.removal) RegisterRemoval(gameFolder);
        if (choice.shortcut) CreateShortcut(gameFolder);
        prompter_.ShowMessageBox(kInstallCompleteText, kSetupCaption, msgbox::kIconInformation);
        completed = true;
      }
    }
  } catch (const std::exception& e) {
    // The error's own text is shown first, and the aborted message follows it.
    prompter_.ShowMessageBox(e.what(), kSetupCaption, msgbox::kIconError);
  }
  // Placed after the catch, so the work folder goes on every path, before the final message.
  work.remove();
  if (!completed) prompter_.ShowMessageBox(kInstallAbortedText, kSetupCaption, msgbox::kIconError);
  return completed;
}

bool GameInstaller::GatherArchive(const fs::path& workFolder, const fs::path& archive) {
  // With no disk count, the archive is copied whole from the setup folder under the project's
  // name.
  if (disk_.diskNumber <= 0) {
    return copyFiles({{setupFolder_ / (disk_.projectName + ".lzh"), archive}});
  }
  const std::string archiveName = archive.filename().string();
  std::vector<fs::path> parts;
  // Pieces are numbered 1 to diskNumber and are copied into the work folder in order; diskNumber 3
  // copies pieces 1, 2 and 3 and joins them into the archive.
  for (int k = 1; k <= disk_.diskNumber; ++k) {
    const fs::path part = setupFolder_ / PieceFileName(archiveName, k);
    std::error_code ec;
    // The first piece must already be present; its absence is an error, not a prompt.
    if (k == 1 && !fs::is_regular_file(part, ec))
      throw FileError("Cannot open " + part.string() + " file", part);
    // For a later piece the player is asked for disk k until the piece appears; cancelling the
    // prompt abandons the gather.
    while (k > 1 && !fs::is_regular_file(part, ec)) {
      if (prompter_.ShowMessageBox(Formatted(kInsertSetupDiskText, k), kSetupCaption, msgbox::kOkCancel) !=
          msgbox::kIdOk) {
        return false;
      }
    }
    parts.push_back(workFolder / part.filename());
    // A cancelled copy abandons the gather, leaving the pieces copied so far for Install to remove
    // with the work folder.
    if (!copyFiles({{part, parts.back()}})) return false;
  }
  JoinFiles(parts, archive);
  return true;
}

void GameInstaller::RegisterRemoval(const fs::path& gameFolder) {
  const fs::path unplacer = places_.windowsFolder / kUnplacerFileName;
  const fs::file_time_type programTime = OwnProgramTime();
  std::error_code ec;
  auto existing = fs::last_write_time(unplacer, ec);
  // Writes unplacer.exe only when it is missing or older than this program. It then gets this
  // program's time, so another install by the same program skips the rewrite.
  if (ec || existing < programTime) {
    if (!EnsureFolder(places_.windowsFolder)) {
      throw FileError("Cannot create " + places_.windowsFolder.string(), places_.windowsFolder);
    }
    WriteFileAtomically(unplacer, unplacer_());
    // Read, write and execute for the owner; read and execute for group and others, so the removal
    // command can be run.
    fs::permissions(unplacer, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    if (programTime != fs::file_time_type::min()) fs::last_write_time(unplacer, programTime);
  }
  const fs::path info = gameFolder / kInstallInfoFileName;
  // The key ends with the project name, and removal accepts only keys that start with this same
  // prefix.
  const std::string key = std::string(kUninstallKeyPrefix) + disk_.projectName;
  IniFile ini(info);
  ini.WriteString(kInstallInfoSection, "Title", disk_.gameTitle);
  ini.WriteString(kInstallInfoSection, "UninstallKeyName", key);
  // Recorded relative to the applications folder, matching the file that CreateShortcut writes.
  ini.WriteString(kInstallInfoSection, "ShortcutName",
                  std::string(kShortcutFolder) + "/" + disk_.gameTitle + std::string(kShortcutExtension));

  std::unique_ptr<SettingsStore> machine = SettingsStore::OpenLocalMachine();
  // The && chain stops at the first failed write. Any failure throws after extraction has already
  // happened, so Install still reports the installation as aborted.
  const bool written =
      machine->WriteString(key + "\\DisplayName", "Tessaly - " + disk_.gameTitle) &&
      machine->WriteString(key + "\\DisplayIcon", (gameFolder / kRuntimeFileName).string()) &&
      machine->WriteString(key + "\\UninstallString", Quoted(unplacer) + " " + Quoted(info));
  if (!written) throw std::runtime_error("Cannot write the removal entry to " + machine->Location());
}

void GameInstaller::CreateShortcut(const fs::path& gameFolder) {
  const fs::path folder = places_.applicationsFolder / kShortcutFolder;
  if (!EnsureFolder(folder)) throw FileError("Cannot create " + folder.string(), folder);
  // gameFolder ends with a separator, so parent_path() only drops that separator and Path names
  // the game folder itself.
  const std::string text =
      DesktopEntryText(disk_.gameTitle, gameFolder / "HEARTH.exe", gameFolder.parent_path());
  // The file is named by the title plus .desktop inside the shortcut folder, which is the name
  // RegisterRemoval records.
  WriteFileAtomically(folder / (disk_.gameTitle + std::string(kShortcutExtension)),
                      {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace tessaly
