/*
 * Connects the editor and the kestrel plug-in in both directions. TExtensionHost fills a
 * KestrelHostTable with static callbacks that recover the host from the void* they are given and
 * serve message boxes, settings, project operations and dialogs. Project handlers run under
 * Guarded, so their exceptions are stored instead of unwinding through the plug-in, and
 * RethrowPending raises them later. TKestrelExtension loads the library, resolves every export
 * into entries_ and passes the host table to BrambleInitialize. It then calls hooks through Bound;
 * several fall back to the editor's own behaviour when nothing is bound.
 */
#include "editor/app/ExtensionBinding.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <cstring>

#include "core/project/FileVersion.h"
#include "editor/app/ExtensionDialogs.h"
#include "editor/app/GameFonts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "extension/CallerBuffer.h"
#include "extension/ScriptListColors.h"
#include "platform/EditorSettings.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

uint32_t CopyOut(std::string_view text, char* buffer, uint32_t size) {
  return static_cast<uint32_t>(CopyToCallerBuffer(text, buffer, size));
}

// Null pointers from the plug-in become empty strings, so every callback tolerates missing
// arguments.
std::string Text(const char* text) {
  return text ? std::string(text) : std::string();
}

// Asks a line text hook of the plug-in (which writes into the caller's buffer
// and returns the full length), growing the buffer once when it was too small.
using LineTextHook = decltype(&Hook_GetEventCommandString);
// Example: if the hook reports 300 for the 256-byte buffer, the buffer becomes 301 bytes and the
// hook is asked again. The second answer is capped at 300, so a hook that now reports more cannot
// stretch the result past the bytes it wrote.
std::string LineTextFrom(LineTextHook hook, const EventScriptContext& context,
                         const TLcfEventScriptLine& line) {
  // The text and params pointers point into `line`, which lives through both hook calls.
  const KestrelScriptLine argument{line.code, line.indent, line.text.c_str(), line.params.data(),
                                   static_cast<uint32_t>(line.params.size())};
  std::string text(256, '\0');
  uint32_t length = hook(&context, &argument, text.data(), static_cast<uint32_t>(text.size()));
  // Equal counts as too small: a text of exactly 256 bytes leaves no room for its terminator.
  if (length >= text.size()) {
    text.assign(length + 1, '\0');
    length = std::min<uint32_t>(hook(&context, &argument, text.data(), static_cast<uint32_t>(text.size())),
                                length);
  }
  text.resize(length);
  return text;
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

// Every callback receives table_.host, which is this object. Copying is therefore deleted, and the
// host must outlive the plug-in's use of the table.
TExtensionHost::TExtensionHost(IPrompter& prompter, SettingsStore& settings, fs::path editorFolder)
    : prompter_(prompter), settings_(settings), editorFolder_(editorFolder.string()) {
  table_.structSize = sizeof(KestrelHostTable);
  table_.version = KESTREL_HOST_TABLE_VERSION;
  table_.host = this;
  table_.classModifications = kClassModifications;
  // The size is 4, the whole table including its ending selector 0.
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
  scriptList_.Install(table_);
  table_.IsShiftHeld = &TExtensionHost::IsShiftHeld;
  table_.GetFileVersion = &TExtensionHost::GetFileVersion;
  table_.ShowUpgradeDialog = &TExtensionHost::ShowUpgradeDialog;
  table_.ShowWhatsNew = &TExtensionHost::ShowWhatsNew;
  table_.ShowExpertSettings = &TExtensionHost::ShowExpertSettings;
  table_.OpenFolder = &TExtensionHost::OpenFolder;
  table_.RegisterFontData = &TExtensionHost::RegisterFontData;
  table_.GetSettingDefault = &TExtensionHost::GetSettingDefault;
}

// pending_ is cleared before the rethrow, so each stored error is raised once and the next hook
// call starts empty.
void TExtensionHost::RethrowPending() {
  if (!pending_) return;
  std::exception_ptr error = std::exchange(pending_, nullptr);
  std::rethrow_exception(error);
}

// Catches everything, not only std::exception, because the caller is a plug-in hook behind a C
// interface. Only the latest error is kept: a new one replaces an earlier one that was not yet
// raised.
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

// A missing setting is answered with the text "REG_KEY_NOT_EXIST" rather than an empty string, so
// an empty stored value stays distinguishable.
uint32_t KESTREL_CALL TExtensionHost::GetSetting(void* host, const char* name, char* buffer, uint32_t size) {
  std::optional<std::string> value = From(host).settings_.ReadString(Text(name));
  return CopyOut(value ? *value : std::string("REG_KEY_NOT_EXIST"), buffer, size);
}

void KESTREL_CALL TExtensionHost::SetSetting(void* host, const char* name, const char* value) {
  From(host).settings_.WriteString(Text(name), Text(value));
}

int32_t KESTREL_CALL TExtensionHost::CreateProject(void* host, const char* folder, const char* title) {
  TExtensionHost& self = From(host);
  // Without a handler the plug-in is told the creation failed (0). The handler's bool becomes 1 or
  // 0, and a throw also gives 0, with the error kept for RethrowPending.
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
  // Guarded needs a result type, so a dummy int 0 is returned and dropped.
  self.Guarded<int>(0, [&] {
    self.handlers_.free();
    return 0;
  });
}

uint32_t KESTREL_CALL TExtensionHost::GetEditorFolder(void* host, char* buffer, uint32_t size) {
  return CopyOut(From(host).editorFolder_, buffer, size);
}

void KESTREL_CALL TExtensionHost::DebugOutput(void*, const char* line) {
  // noquote prints the line as it is, without the quotes Qt would add.
  qDebug().noquote() << Text(line).c_str();
}

int32_t KESTREL_CALL TExtensionHost::HtmlHelp(void* host, void*, const char*, uint32_t command,
                                              uintptr_t data) {
  TExtensionHost& self = From(host);
  // Without a viewer the call reports 0.
  return self.helpViewer_ ? self.helpViewer_(command, data) : 0;
}

int32_t KESTREL_CALL TExtensionHost::IsShiftHeld(void*) {
  // queryKeyboardModifiers reads the current key state rather than the state recorded with the
  // last event.
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) ? 1 : 0;
}

uint64_t KESTREL_CALL TExtensionHost::GetFileVersion(void*, const char* path) {
  // A null path answers 0.
  return path ? ReadFileVersion(fs::path(path)) : 0;
}

int32_t KESTREL_CALL TExtensionHost::ShowUpgradeDialog(void*, const char* installed, const char* available,
                                                       const char* notes, int32_t* dontAskAgain) {
  // The dialog is modal over the active window, which may be null when no editor window is active.
  TFormUpgradeEngine dialog(QApplication::activeWindow(), QString::fromUtf8(Text(installed)),
                            QString::fromUtf8(Text(available)), QString::fromUtf8(Text(notes)));
  const bool upgrade = dialog.exec() == QDialog::Accepted;
  // dontAskAgain is optional; when given, it is set whichever button closed the dialog.
  if (dontAskAgain) *dontAskAgain = dialog.DontAskAgain() ? 1 : 0;
  return upgrade ? 1 : 0;
}

void KESTREL_CALL TExtensionHost::ShowWhatsNew(void*, const char* from, const char* to, const char* notes) {
  TFormWhatsNew dialog(QApplication::activeWindow(), QString::fromUtf8(Text(from)),
                       QString::fromUtf8(Text(to)), QString::fromUtf8(Text(notes)));
  dialog.exec();
}

int32_t KESTREL_CALL TExtensionHost::ShowExpertSettings(void*, int32_t* dontAskAgain) {
  TFormExpertSettings dialog(QApplication::activeWindow());
  const int result = dialog.exec();
  if (dontAskAgain) *dontAskAgain = dialog.DontAskAgain() ? 1 : 0;
  // Any result other than kContinue, including closing the dialog, maps to 2.
  return result == TFormExpertSettings::kContinue ? 1 : 2;
}

int32_t KESTREL_CALL TExtensionHost::OpenFolder(void*, const char* folder, char* error, uint32_t size) {
  const fs::path path = Text(folder);
  std::error_code ec;
  // The error_code keeps is_directory from throwing; a path that cannot be checked counts as
  // missing.
  if (path.empty() || !fs::is_directory(path, ec)) {
    CopyOut(std::make_error_code(std::errc::no_such_file_or_directory).message(), error, size);
    return 0;
  }
  // A file URL: the folder name is never read as a command.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())))) return 1;
  CopyOut("No application is registered to open folders.", error, size);
  return 0;
}

int32_t KESTREL_CALL TExtensionHost::RegisterFontData(void*, const char* face, const uint8_t* data,
                                                      uint32_t size) {
  // A null face, null data or zero size is refused with 0 before anything is copied.
  if (face == nullptr || data == nullptr || size == 0) return 0;
  // QByteArray copies the bytes, so the plug-in's buffer is not needed after the call.
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  return RegisterGameFont(QString::fromUtf8(face), bytes) ? 1 : 0;
}

uint32_t KESTREL_CALL TExtensionHost::GetSettingDefault(void*, const char* name, char* buffer,
                                                        uint32_t size) {
  // Only two names have defaults; any other name gets the same missing-setting text as GetSetting.
  const std::string_view wanted = name ? name : "";
  if (wanted == setting::kProjectBasePath.name)
    return CopyOut(DefaultProjectBasePath().string(), buffer, size);
  if (wanted == setting::kShowTitleFlag.name)
    return CopyOut(setting::kShowTitleFlag.fallback ? "1" : "0", buffer, size);
  return CopyOut("REG_KEY_NOT_EXIST", buffer, size);
}

TKestrelExtension::BindResult TKestrelExtension::Bind(const fs::path& libraryFile) {
  // bound_ is cleared first, so after a failed bind IsBound reports false even if it was bound
  // before.
  bound_ = false;
  // Loaded by its full path in the editor folder, never through a search path.
  library_.setFileName(QString::fromStdString(libraryFile.string()));
  if (!library_.load()) return BindResult::kMissing;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Slot i belongs to kKestrelExportNames[i]; Bound depends on that order.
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
  // Only the low byte of the result counts: 0x100 means refused, and 0x01 means accepted.
  return (initialize(KESTREL_INTERFACE_LEVEL, &table) & 0xFF) != 0;
}

// An empty view means success. Both failure texts are constants, so the returned view stays valid.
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
  // This hook takes the size first and the buffer second, the reverse of the line text hooks.
  uint32_t length = getTempPath(static_cast<uint32_t>(buffer.size()), buffer.data());
  if (length >= buffer.size()) {
    buffer.assign(length + 1, '\0');
    length = getTempPath(static_cast<uint32_t>(buffer.size()), buffer.data());
  }
  // Caps the length below the buffer size. Example: a first answer of 1100 grows the buffer to
  // 1101, and a second answer of 1500 is cut to 1100.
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
  // Tested here because shutdown can run after a failed or skipped bind.
  if (bound_) Bound<decltype(&::HandleShutdown)>("HandleShutdown")();
}

std::string TKestrelExtension::CommandString(const EventScriptContext& context,
                                             const TLcfEventScriptLine& line) {
  // When nothing is bound, or the hook returns an empty text, the editor's own converter supplies
  // the line.
  if (!bound_) return ConvertEventLine(context, line);
  const std::string text =
      LineTextFrom(Bound<decltype(&Hook_GetEventCommandString)>("Hook_GetEventCommandString"), context, line);
  return text.empty() ? ConvertEventLine(context, line) : text;
}

bool TKestrelExtension::DrawScriptLine(QPainter& painter, int x, int y, std::string_view listText,
                                       const QColor& background, const QColor& highlight) {
  if (!bound_) return false;
  // Copied into a std::string so the C call gets a terminated text.
  const std::string text(listText);
  const KestrelTextOut call{&painter,
                            x,
                            y,
                            text.c_str(),
                            static_cast<uint32_t>(text.size()),
                            ToDeviceColor(background),
                            ToDeviceColor(highlight)};
  return Bound<decltype(&Hook_ExtTextOutA)>("Hook_ExtTextOutA")(&call) != 0;
}

QColor TKestrelExtension::BackgroundColor(int lineIndex, const QColor& listColor) {
  // When nothing is bound, the list's own colour is kept.
  if (!bound_) return listColor;
  return FromDeviceColor(
      Bound<decltype(&GetScriptListBGColor)>("GetScriptListBGColor")(lineIndex, ToDeviceColor(listColor)));
}

bool TKestrelExtension::PasteWarning() {
  if (!bound_) return false;
  // Same low-byte rule as Initialize.
  return (Bound<decltype(&ShowScriptPasteWarning)>("ShowScriptPasteWarning")() & 0xFF) != 0;
}

PictureTextHook TKestrelExtension::PictureTexts() {
  // The hook captures this, so it must not outlive the extension object. bound_ is read at each
  // call, not when the hook is made.
  return [this](const EventScriptContext& context, const TLcfEventScriptLine& line) -> ByteString {
    if (!bound_) return TEventScriptConverter::PlainPictureText(line);
    const std::string text =
        LineTextFrom(Bound<decltype(&GetPicEventText)>("GetPicEventText"), context, line);
    return text.empty() ? TEventScriptConverter::PlainPictureText(line) : text;
  };
}

bool TKestrelExtension::ExpertSettingsClick() {
  if (!bound_) return false;
  return Bound<decltype(&TFormEDSystem2_ButtonExpertClick)>("TFormEDSystem2_ButtonExpertClick")(nullptr) != 0;
}

// These two call kestrel:: helpers directly and work whether or not the library is bound.
std::string TKestrelExtension::CopyAsText(const std::vector<std::string>& listTexts) {
  return kestrel::CopyAsText(listTexts);
}

std::string_view TKestrelExtension::WithoutColorTag(std::string_view listText) {
  return kestrel::StripColorTag(listText);
}

}  // namespace tessaly
