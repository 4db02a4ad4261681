// What the editor's windows share for one run: the editor folder, the settings,
// the prompter, the folder of the open project and the scratch folder, and the
// settings-and-paths helpers built on them (RTP folder, material lookup, the
// game title in HEARTH.ini).
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/MaterialLookup.h"
#include "core/services/Prompter.h"
#include "core/text/CodePage.h"
#include "platform/EditorSettings.h"

namespace tessaly {

// "Tessaly" in the user's documents folder, with a trailing separator.
std::filesystem::path DefaultProjectBasePath();

class TRuntimeData {
 public:
  TRuntimeData(SettingsStore& store, std::filesystem::path editorFolder, IPrompter& prompter);
  TRuntimeData(const TRuntimeData&) = delete;
  TRuntimeData& operator=(const TRuntimeData&) = delete;

  EditorSettings& Settings() { return settings_; }
  IPrompter& Prompter() { return prompter_; }
  // With a trailing separator.
  const std::filesystem::path& EditorFolder() const { return editorFolder_; }

  // "ProjectBasePath" with a trailing separator; unset, or a folder inside the
  // editor folder, gives DefaultProjectBasePath (made when missing).
  std::filesystem::path ProjectBasePath() const;
  void SetProjectBasePath(const std::filesystem::path& folder);

  // The open project's folder with a trailing separator; empty without one.
  const std::filesystem::path& ProjectFolder() const { return projectFolder_; }
  void SetProjectFolder(std::filesystem::path folder) { projectFolder_ = std::move(folder); }

  // The scratch folder for the work copies of edited maps.
  const std::filesystem::path& TempFolder() const { return tempFolder_; }
  void SetTempFolder(std::filesystem::path folder) { tempFolder_ = std::move(folder); }

  // "RuntimePackagePath", or the editor's "RTP" folder (then stored); with a
  // trailing separator, empty when there is no RTP. Evaluated at every call.
  std::filesystem::path ResolveRtpFolder();
  std::vector<std::string> ListMaterials(std::string_view folderName, ExtensionList extensions);
  std::filesystem::path FindMaterialFile(std::string_view name, std::string_view folderName,
                                         ExtensionList extensions);

 private:
  SettingsStore& store_;
  EditorSettings settings_;
  IPrompter& prompter_;
  std::filesystem::path editorFolder_;
  std::filesystem::path projectFolder_;
  std::filesystem::path tempFolder_;
};

// The project's code page ("CodePage" in HEARTH.ini; CP932 by default).
CodePage ProjectCodePage(const std::filesystem::path& folder);
// "GameTitle" of the folder's HEARTH.ini as stored (project code page); "Untitled" when absent.
std::string ReadGameTitle(const std::filesystem::path& folder);
// Writes "GameTitle"; throws FileError when the file cannot be written.
void WriteGameTitle(const std::filesystem::path& folder, std::string_view title);
// "FullPackageFlag" = "1" when on; the key removed when off.
void SetFullPackageFlag(const std::filesystem::path& projectFolder, bool on);

// Project strings for the user interface and back (lossless for untouched text).
QString ProjectText(std::string_view bytes, CodePage codePage);
std::string ProjectBytes(const QString& text, CodePage codePage, std::string_view original = {});

// Paths as the user interface shows them, and back.
QString PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(const QString& text);

}  // namespace tessaly
