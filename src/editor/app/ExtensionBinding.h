// The kestrel plug-in as the editor binds it: the library loaded from the
// editor folder, its 23 exports bound by name into ExtensionEntryTable, the
// services the editor offers it (KestrelHostTable), and typed calls of the
// hooks the editor uses.
#pragma once

#include <QLibrary>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/services/Prompter.h"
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
  // Runs a project handler, keeping what it throws; `failed` is returned then.
  template <class Result>
  Result Guarded(Result failed, const std::function<Result()>& work);

  IPrompter& prompter_;
  SettingsStore& settings_;
  std::string editorFolder_;
  ProjectHandlers handlers_;
  HelpViewerCall helpViewer_;
  std::exception_ptr pending_;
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

 private:
  template <class Function>
  Function Bound(std::string_view name) const;

  QLibrary library_;
  // ExtensionEntryTable: one slot per export, in the order of kKestrelExportNames.
  std::array<void*, KESTREL_EXPORT_COUNT> entries_{};
  bool bound_ = false;
};

}  // namespace tessaly
