// The kestrel plug-in as the editor binds it: the library loaded from the
// editor folder, its 23 exports bound by name into ExtensionEntryTable, the
// services the editor offers it (KestrelHostTable), and typed calls of the
// hooks the editor uses.
#pragma once

#include <QColor>
#include <QLibrary>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

#include "core/events/EventScriptConverter.h"
#include "core/services/Prompter.h"
#include "editor/app/ExtensionServices.h"
#include "extension/KestrelApi.h"
#include "platform/SettingsStore.h"

namespace tessaly {

inline constexpr std::string_view kExtensionMissingText =
    "The required file \"kestrel.dll\" could not be found! You might need to reinstall Tessaly.";
inline constexpr std::string_view kExtensionInvalidText =
    "The required file \"kestrel.dll\" is not valid! You might need to reinstall Tessaly.";

// The plug-in's file in the editor folder (libkestrel.so, kestrel.dll on Windows).
std::filesystem::path ExtensionLibraryPath(const std::filesystem::path& editorFolder);

// The editor's side of KestrelHostTable. The project operations are set once
// the main window exists; an error they raise is kept while the plug-in's hook
// returns and raised again by RethrowPending.
class TExtensionHost {
 public:
  struct ProjectHandlers {
    std::function<bool(const std::string& folder, const std::string& title)> create;
    std::function<bool(const std::string& folder)> load;
    std::function<void()> free;
  };

  TExtensionHost(IPrompter& prompter, SettingsStore& settings, std::filesystem::path editorFolder);
  TExtensionHost(const TExtensionHost&) = delete;
  TExtensionHost& operator=(const TExtensionHost&) = delete;

  const KestrelHostTable& Table() const { return table_; }
  void SetProjectHandlers(ProjectHandlers handlers) { handlers_ = std::move(handlers); }
  // The help viewer that the plug-in's help hook hands HTML help commands to.
  using HelpViewerCall = std::function<int32_t(uint32_t command, uintptr_t data)>;
  void SetHelpViewer(HelpViewerCall viewer) { helpViewer_ = std::move(viewer); }
  // Raises the error a project handler raised during the last hook call, if any.
  void RethrowPending();
  // The script list services; set the project's code page on it when a project opens.
  ScriptListServices& ScriptList() { return scriptList_; }
  const ScriptListServices& ScriptList() const { return scriptList_; }

 private:
  static TExtensionHost& From(void* host) { return *static_cast<TExtensionHost*>(host); }
  static int32_t KESTREL_CALL ShowMessageBox(void* host, const char* text, uint32_t flags);
  static uint32_t KESTREL_CALL GetSetting(void* host, const char* name, char* buffer, uint32_t size);
  static void KESTREL_CALL SetSetting(void* host, const char* name, const char* value);
  static int32_t KESTREL_CALL CreateProject(void* host, const char* folder, const char* title);
  static int32_t KESTREL_CALL LoadProject(void* host, const char* folder);
  static void KESTREL_CALL FreeProject(void* host);
  static uint32_t KESTREL_CALL GetEditorFolder(void* host, char* buffer, uint32_t size);
  static void KESTREL_CALL DebugOutput(void* host, const char* line);
  static int32_t KESTREL_CALL HtmlHelp(void* host, void* window, const char* helpFile, uint32_t command,
                                       uintptr_t data);
  static int32_t KESTREL_CALL IsShiftHeld(void* host);
  static uint64_t KESTREL_CALL GetFileVersion(void* host, const char* path);
  static int32_t KESTREL_CALL ShowUpgradeDialog(void* host, const char* installed, const char* available,
                                                const char* notes, int32_t* dontAskAgain);
  static void KESTREL_CALL ShowWhatsNew(void* host, const char* from, const char* to, const char* notes);
  static int32_t KESTREL_CALL ShowExpertSettings(void* host, int32_t* dontAskAgain);
  static int32_t KESTREL_CALL OpenFolder(void* host, const char* folder, char* error, uint32_t size);
  static int32_t KESTREL_CALL RegisterFontData(void* host, const char* face, const uint8_t* data,
                                               uint32_t size);
  static uint32_t KESTREL_CALL GetSettingDefault(void* host, const char* name, char* buffer, uint32_t size);
  // Runs a project handler, keeping what it throws; `failed` is returned then.
  template <class Result>
  Result Guarded(Result failed, const std::function<Result()>& work);

  IPrompter& prompter_;
  SettingsStore& settings_;
  std::string editorFolder_;
  ProjectHandlers handlers_;
  HelpViewerCall helpViewer_;
  std::exception_ptr pending_;
  ScriptListServices scriptList_;
  KestrelHostTable table_{};
};

class TKestrelExtension {
 public:
  enum class BindResult { kBound, kMissing, kInvalid };

  // Loads the library and binds every export of kKestrelExportNames.
  BindResult Bind(const std::filesystem::path& libraryFile);
  // BrambleInitialize(KESTREL_INTERFACE_LEVEL, table); false when it refuses.
  bool Initialize(const KestrelHostTable& table);
  // The bind and the initialisation; the text to show when either fails (empty on success).
  std::string_view Start(const std::filesystem::path& libraryFile, const KestrelHostTable& table);

  bool IsBound() const { return bound_; }
  void* Entry(size_t index) const { return entries_.at(index); }

  // The hooks the editor calls.
  bool OnCreateProject(const std::string& folder, const std::string& title);
  bool OnLoadProject(const std::string& folder);
  void OnFreeProject();
  void OnRenameProject(const std::string& oldFolder, const std::string& newFolder);
  // The plug-in's temporary folder; empty when it names none.
  std::string TempPath();
  void ShowInExplorer(const std::string& folder);
  // The help call; false when the plug-in did not handle it.
  bool WinHelp(void* window, const std::string& helpFile, uint32_t command, uintptr_t data = 0);
  void HandleShutdown();

  // The script list. A list text carries a hidden colour tag after the
  // command text: draw it with DrawScriptLine, copy it with CopyAsText.
  // The list text of `line` (indent prefix, command text, colour tag); the
  // converter's own text when the plug-in gives none.
  std::string CommandString(const EventScriptContext& context, const TLcfEventScriptLine& line);
  // Draws a list text with its top left at (x, y) on `background`; false when
  // the plug-in did not draw it (the caller then draws the text itself).
  bool DrawScriptLine(QPainter& painter, int x, int y, std::string_view listText, const QColor& background,
                      const QColor& highlight);
  // The background of line `lineIndex` of a list whose own colour is `listColor`.
  QColor BackgroundColor(int lineIndex, const QColor& listColor);
  // The picture command texts with the plug-in's additions, for
  // EventScriptContext::pictureText; the converter's own text without the plug-in.
  PictureTextHook PictureTexts();
  // Asks whether battle-only commands are pasted as they are; false: remove them.
  bool PasteWarning();
  // The system page's expert settings button: whether the user may go on.
  bool ExpertSettingsClick();
  // The plain text copied next to the lines: tags cut, the selection's own
  // indentation removed, lines joined by CR LF.
  static std::string CopyAsText(const std::vector<std::string>& listTexts);
  // A list text without its colour tag.
  static std::string_view WithoutColorTag(std::string_view listText);

 private:
  template <class Function>
  Function Bound(std::string_view name) const;

  QLibrary library_;
  // ExtensionEntryTable: one slot per export, in the order of kKestrelExportNames.
  std::array<void*, KESTREL_EXPORT_COUNT> entries_{};
  bool bound_ = false;
};

}  // namespace tessaly
