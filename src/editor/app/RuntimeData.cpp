/*
 * This file holds the editor's per-run state and the helpers for the project base path, the RTP
 * folder and the game's ini file. Folders it hands out carry a trailing separator from
 * AddTrailingDelimiter, so they compare and join alike. Settings are read at every call rather
 * than cached, so a change through SetProjectBasePath or the settings shows at the next call. The
 * ini helpers open the game ini at the path FindEntryIgnoringCase gives for the folder, and title
 * text is converted between the project's code page and Qt strings.
 */
#include "editor/app/RuntimeData.h"

#include <QDir>
#include <QStandardPaths>

#include "core/project/ProjectFiles.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

IniFile GameIni(const fs::path& folder) {
  return IniFile(FindEntryIgnoringCase(folder, kGameIniFileName));
}

// Whether `inner` is `outer` or lies inside it (both made absolute and normal).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Errors are ignored. Paths are compared by component, not as text, so "/a/bc" is not within
  // "/a/b".
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec).lexically_normal();
  const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec).lexically_normal();
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    // Only empty components of the outer path are skipped, so a trailing separator on it makes no
    // difference.
    if (bi->empty()) continue;  // the trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

}  // namespace

fs::path DefaultProjectBasePath() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // With no documents folder, the home folder is used.
  if (documents.isEmpty()) documents = QDir::homePath();
  return AddTrailingDelimiter(fs::path(documents.toStdString()) / "Tessaly");
}

TRuntimeData::TRuntimeData(SettingsStore& store, fs::path editorFolder, IPrompter& prompter)
    : store_(store),
      settings_(store, AddTrailingDelimiter(editorFolder).string()),
      prompter_(prompter),
      editorFolder_(AddTrailingDelimiter(editorFolder)) {}

fs::path TRuntimeData::ProjectBasePath() const {
  const std::string base = settings_.Read(setting::kProjectBasePath);
  // Games never go into the program folder: deleting a build would take them along.
  if (!base.empty() && !IsWithin(base, editorFolder_)) {
    const fs::path folder = AddTrailingDelimiter(fs::path(base));
    if (folder != DefaultProjectBasePath()) return folder;
  }
  // The default folder is made when missing, also when the setting names it.
  const fs::path folder = DefaultProjectBasePath();
  std::error_code ec;
  // A creation failure is ignored; the path is returned anyway.
  fs::create_directories(folder, ec);
  return folder;
}

void TRuntimeData::SetProjectBasePath(const fs::path& folder) {
  settings_.Write(setting::kProjectBasePath, AddTrailingDelimiter(folder).string());
}

fs::path TRuntimeData::ResolveRtpFolder() {
  std::string path = settings_.Read(setting::kRuntimePackagePath);
  std::error_code ec;
  // The editor's "RTP" folder is stored only when the setting is empty and the folder exists;
  // after that the stored path is used even if the folder later goes.
  if (path.empty() && fs::is_directory(editorFolder_ / "RTP", ec)) {
    path = (editorFolder_ / "RTP").string();
    settings_.Write(setting::kRuntimePackagePath, path);
  }
  return path.empty() ? fs::path() : AddTrailingDelimiter(fs::path(path));
}

std::vector<std::string> TRuntimeData::ListMaterials(std::string_view folderName, ExtensionList extensions) {
  // Both material helpers resolve the RTP folder anew at each call.
  return tessaly::ListMaterials(projectFolder_, ResolveRtpFolder(), folderName, extensions);
}

fs::path TRuntimeData::FindMaterialFile(std::string_view name, std::string_view folderName,
                                        ExtensionList extensions) {
  return tessaly::FindMaterialFile(name, folderName, extensions, projectFolder_, ResolveRtpFolder());
}

CodePage ProjectCodePage(const fs::path& folder) {
  return CodePageFromIniValue(GameIni(folder).ReadString(kGameIniSection, "CodePage", ""));
}

std::string ReadGameTitle(const fs::path& folder) {
  return GameIni(folder).ReadString(kGameIniSection, "GameTitle", "Untitled");
}

void WriteGameTitle(const fs::path& folder, std::string_view title) {
  GameIni(folder).WriteString(kGameIniSection, "GameTitle", title);
}

void SetFullPackageFlag(const fs::path& projectFolder, bool on) {
  IniFile ini = GameIni(projectFolder);
  if (on) {
    ini.WriteString(kGameIniSection, "FullPackageFlag", "1");
  } else {
    // Off removes the key rather than writing "0".
    ini.DeleteKey(kGameIniSection, "FullPackageFlag");
  }
}

QString ProjectText(std::string_view bytes, CodePage codePage) {
  return QString::fromStdU16String(DecodeToUtf16(bytes, codePage));
}

std::string ProjectBytes(const QString& text, CodePage codePage, std::string_view original) {
  // The original bytes let EncodeEditedUtf16 keep text the user did not change as it was.
  return EncodeEditedUtf16(original, text.toStdU16String(), codePage).bytes;
}

QString PathText(const fs::path& path) {
  return QString::fromStdString(path.string());
}

fs::path PathFromText(const QString& text) {
  return fs::path(text.toStdString());
}

}  // namespace tessaly
