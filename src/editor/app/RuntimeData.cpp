#include "editor/app/RuntimeData.h"

#include "core/project/ProjectFiles.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

IniFile GameIni(const fs::path& folder) {
  return IniFile(FindEntryIgnoringCase(folder, kGameIniFileName));
}

}  // namespace

TRuntimeData::TRuntimeData(SettingsStore& store, fs::path editorFolder, IPrompter& prompter)
    : store_(store),
      settings_(store, AddTrailingDelimiter(editorFolder).string()),
      prompter_(prompter),
      editorFolder_(AddTrailingDelimiter(editorFolder)) {}

fs::path TRuntimeData::ProjectBasePath() const {
  std::string base = settings_.Read(setting::kProjectBasePath);
  return AddTrailingDelimiter(fs::path(base.empty() ? editorFolder_.string() : base));
}

void TRuntimeData::SetProjectBasePath(const fs::path& folder) {
  settings_.Write(setting::kProjectBasePath, AddTrailingDelimiter(folder).string());
}

fs::path TRuntimeData::ResolveRtpFolder() {
  std::string path = settings_.Read(setting::kRuntimePackagePath);
  std::error_code ec;
  if (path.empty() && fs::is_directory(editorFolder_ / "RTP", ec)) {
    path = (editorFolder_ / "RTP").string();
    settings_.Write(setting::kRuntimePackagePath, path);
  }
  return path.empty() ? fs::path() : AddTrailingDelimiter(fs::path(path));
}

std::vector<std::string> TRuntimeData::ListMaterials(std::string_view folderName, ExtensionList extensions) {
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
    ini.DeleteKey(kGameIniSection, "FullPackageFlag");
  }
}

QString ProjectText(std::string_view bytes, CodePage codePage) {
  return QString::fromStdU16String(DecodeToUtf16(bytes, codePage));
}

std::string ProjectBytes(const QString& text, CodePage codePage, std::string_view original) {
  return EncodeEditedUtf16(original, text.toStdU16String(), codePage).bytes;
}

QString PathText(const fs::path& path) {
  return QString::fromStdString(path.string());
}

fs::path PathFromText(const QString& text) {
  return fs::path(text.toStdString());
}

}  // namespace tessaly
