#include "editor/app/ExtensionBinding.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

#include "editor/app/HelperUtils.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

uint32_t CopyOut(std::string_view text, char* buffer, uint32_t size) {
  if (buffer && size > 0) {
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<uint32_t>(text.size());
}

std::string Text(const char* text) {
  return text ? std::string(text) : std::string();
}

// An empty class-modification table: the selector 0 ends it. The editor's
// forms already carry what the plug-in would add.
constexpr uint8_t kClassModifications[4] = {0, 0, 0, 0};

}  // namespace

fs::path ExtensionLibraryPath(const fs::path& editorFolder) {
#if defined(_WIN32)
  return editorFolder / "kestrel.dll";
#else
  return editorFolder / "libkestrel.so";
#endif
}

TExtensionHost::TExtensionHost(IPrompter& prompter, SettingsStore& settings, fs::path editorFolder)
    : prompter_(prompter), settings_(settings), editorFolder_(editorFolder.string()) {
  table_.structSize = sizeof(KestrelHostTable);
  table_.version = KESTREL_HOST_TABLE_VERSION;
  table_.host = this;
  table_.classModifications = kClassModifications;
  table_.classModificationsSize = sizeof(kClassModifications);
  table_.ShowMessageBox = &TExtensionHost::ShowMessageBox;
  table_.GetSetting = &TExtensionHost::GetSetting;
  table_.SetSetting = &TExtensionHost::SetSetting;
  table_.CreateProject = &TExtensionHost::CreateProject;
  table_.LoadProject = &TExtensionHost::LoadProject;
  table_.FreeProject = &TExtensionHost::FreeProject;
  table_.GetEditorFolder = &TExtensionHost::GetEditorFolder;
  table_.DebugOutput = &TExtensionHost::DebugOutput;
  table_.HtmlHelp = &TExtensionHost::HtmlHelp;
}

void TExtensionHost::RethrowPending() {
  if (!pending_) return;
  std::exception_ptr error = std::exchange(pending_, nullptr);
  std::rethrow_exception(error);
}

template <class Result>
Result TExtensionHost::Guarded(Result failed, const std::function<Result()>& work) {
  try {
    return work();
  } catch (...) {
    pending_ = std::current_exception();
    return failed;
  }
}

int32_t KESTREL_CALL TExtensionHost::ShowMessageBox(void* host, const char* text, uint32_t flags) {
  return tessaly::ShowMessageBox(From(host).prompter_, Text(text), flags);
}

uint32_t KESTREL_CALL TExtensionHost::GetSetting(void* host, const char* name, char* buffer, uint32_t size) {
  std::optional<std::string> value = From(host).settings_.ReadString(Text(name));
  return CopyOut(value ? *value : std::string("REG_KEY_NOT_EXIST"), buffer, size);
}

void KESTREL_CALL TExtensionHost::SetSetting(void* host, const char* name, const char* value) {
  From(host).settings_.WriteString(Text(name), Text(value));
}

int32_t KESTREL_CALL TExtensionHost::CreateProject(void* host, const char* folder, const char* title) {
  TExtensionHost& self = From(host);
  if (!self.handlers_.create) return 0;
  return self.Guarded<int32_t>(0, [&] { return self.handlers_.create(Text(folder), Text(title)) ? 1 : 0; });
}

int32_t KESTREL_CALL TExtensionHost::LoadProject(void* host, const char* folder) {
  TExtensionHost& self = From(host);
  if (!self.handlers_.load) return 0;
  return self.Guarded<int32_t>(0, [&] { return self.handlers_.load(Text(folder)) ? 1 : 0; });
}

void KESTREL_CALL TExtensionHost::FreeProject(void* host) {
  TExtensionHost& self = From(host);
  if (!self.handlers_.free) return;
  self.Guarded<int>(0, [&] {
    self.handlers_.free();
    return 0;
  });
}

uint32_t KESTREL_CALL TExtensionHost::GetEditorFolder(void* host, char* buffer, uint32_t size) {
  return CopyOut(From(host).editorFolder_, buffer, size);
}

void KESTREL_CALL TExtensionHost::DebugOutput(void*, const char* line) {
  qDebug().noquote() << Text(line).c_str();
}

int32_t KESTREL_CALL TExtensionHost::HtmlHelp(void* host, void*, const char*, uint32_t command,
                                              uintptr_t data) {
  TExtensionHost& self = From(host);
  return self.helpViewer_ ? self.helpViewer_(command, data) : 0;
}

TKestrelExtension::BindResult TKestrelExtension::Bind(const fs::path& libraryFile) {
  bound_ = false;
  // Loaded by its full path in the editor folder, never through a search path.
  library_.setFileName(QString::fromStdString(libraryFile.string()));
  if (!library_.load()) return BindResult::kMissing;
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i] = reinterpret_cast<void*>(library_.resolve(kKestrelExportNames[i]));
    if (!entries_[i]) return BindResult::kInvalid;
  }
  bound_ = true;
  return BindResult::kBound;
}

template <class Function>
Function TKestrelExtension::Bound(std::string_view name) const {
  auto* found = std::find_if(std::begin(kKestrelExportNames), std::end(kKestrelExportNames),
                             [&](const char* entry) { return name == entry; });
  return reinterpret_cast<Function>(
      entries_.at(static_cast<size_t>(found - std::begin(kKestrelExportNames))));
}

bool TKestrelExtension::Initialize(const KestrelHostTable& table) {
  auto initialize = Bound<decltype(&BrambleInitialize)>("BrambleInitialize");
  return (initialize(KESTREL_INTERFACE_LEVEL, &table) & 0xFF) != 0;
}

std::string_view TKestrelExtension::Start(const fs::path& libraryFile, const KestrelHostTable& table) {
  switch (Bind(libraryFile)) {
    case BindResult::kMissing:
      return kExtensionMissingText;
    case BindResult::kInvalid:
      return kExtensionInvalidText;
    case BindResult::kBound:
      break;
  }
  return Initialize(table) ? std::string_view() : kExtensionInvalidText;
}

bool TKestrelExtension::OnCreateProject(const std::string& folder, const std::string& title) {
  return Bound<decltype(&Hook_OnCreateProject)>("Hook_OnCreateProject")(folder.c_str(), title.c_str()) != 0;
}

bool TKestrelExtension::OnLoadProject(const std::string& folder) {
  return Bound<decltype(&Hook_OnLoadProject)>("Hook_OnLoadProject")(folder.c_str()) != 0;
}

void TKestrelExtension::OnFreeProject() {
  Bound<decltype(&Hook_OnFreeProject)>("Hook_OnFreeProject")();
}

void TKestrelExtension::OnRenameProject(const std::string& oldFolder, const std::string& newFolder) {
  Bound<decltype(&::OnRenameProject)>("OnRenameProject")(oldFolder.c_str(), newFolder.c_str());
}

std::string TKestrelExtension::TempPath() {
  auto getTempPath = Bound<decltype(&Hook_GetTempPathA)>("Hook_GetTempPathA");
  std::string buffer(1024, '\0');
  uint32_t length = getTempPath(static_cast<uint32_t>(buffer.size()), buffer.data());
  if (length >= buffer.size()) {
    buffer.assign(length + 1, '\0');
    length = getTempPath(static_cast<uint32_t>(buffer.size()), buffer.data());
  }
  buffer.resize(std::min<size_t>(length, buffer.size() - 1));
  return buffer;
}

void TKestrelExtension::ShowInExplorer(const std::string& folder) {
  Bound<decltype(&::ShowInExplorer)>("ShowInExplorer")(folder.c_str());
}

bool TKestrelExtension::WinHelp(void* window, const std::string& helpFile, uint32_t command, uintptr_t data) {
  return Bound<decltype(&Hook_WinHelpA)>("Hook_WinHelpA")(window, helpFile.c_str(), command, data) != 0;
}

void TKestrelExtension::HandleShutdown() {
  if (bound_) Bound<decltype(&::HandleShutdown)>("HandleShutdown")();
}

}  // namespace tessaly
