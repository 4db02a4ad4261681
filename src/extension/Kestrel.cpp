// The kestrel plug-in: its entry point and the hooks the editor calls.
// Hooks whose features are not built yet answer "not handled", so that the
// editor does its own default work.
#define KESTREL_BUILDING
#include "extension/KestrelApi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "core/project/FileVersion.h"
#include "extension/ClassModifications.h"
#include "extension/HelpMapping.h"
#include "extension/PictureText.h"
#include "extension/PluginHost.h"
#include "extension/ProjectHooks.h"
#include "extension/ScriptListColors.h"
#include "extension/WorkingFolder.h"

using namespace kestrel::plugin;

// The plug-in's own version, readable from its file like the runtime's.
TESSALY_EMBED_FILE_VERSION(TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR, TESSALY_VERSION_PATCH,
                           TESSALY_VERSION_TWEAK);

namespace {

// A theme colour as drawn: turned into a device colour and filtered.
kestrel::DeviceColor ThemeColor(uint32_t rrggbb) {
  const kestrel::DeviceColor color = kestrel::FromRrggbb(rrggbb);
  return State().invertColors ? kestrel::InvertColor(color) : color;
}

// "colortheme.ini" in the editor folder, else the built-in theme.
void LoadColorTheme() {
  PluginState& state = State();
  state.theme = kestrel::ColorTheme();
  if (HostHas(&KestrelHostTable::GetEditorFolder)) {
    const std::string folder = HostText([&](char* buffer, uint32_t size) {
      return state.host.GetEditorFolder(state.host.host, buffer, size);
    });
    std::ifstream file(folder + "colortheme.ini", std::ios::binary);
    if (file) {
      std::ostringstream text;
      text << file.rdbuf();
      state.theme = kestrel::ColorTheme::FromIni(text.str());
    }
  }
  const char* forced = std::getenv("Quillon_INVERT_COLORS");
  state.invertColors = kestrel::ShouldInvertColors(forced, SystemColor(KESTREL_COLOR_WINDOW, 0xFFFFFF));
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Reads the plug-in's variables and clears them, so that programs the editor
// starts do not inherit them.
void ReadEnvironment() {
  State().plainMode = !Environment("_NO_KESTREL_").empty();
  for (const char* name : {"_KESTREL_", "_NO_KESTREL_", "Quillon_ADDITIONAL_MODULE"}) unsetenv(name);
}

// Reports the class-modification table; false when it is damaged. An
// editor without a table has nothing to modify.
bool ReadClassTable() {
  const KestrelHostTable& host = State().host;
  if (host.classModifications == nullptr) return true;
  const kestrel::ClassModificationReport report = kestrel::ReadClassModifications(
      std::span<const uint8_t>(host.classModifications, host.classModificationsSize));
  for (const std::string& line : report.lines) Debug(line);
  if (!report.valid) Debug(report.error);
  return report.valid;
}

// A further plug-in named by "Quillon_ADDITIONAL_MODULE", loaded only by an
// absolute path (never through the library search path) and initialised with
// the same arguments.
void LoadAdditionalModule(int32_t level, const KestrelHostTable* host) {
  const std::string module = Environment("Quillon_ADDITIONAL_MODULE");
  unsetenv("Quillon_ADDITIONAL_MODULE");
  if (module.empty()) return;
  if (!std::filesystem::path(module).is_absolute()) {
    Debug("Additional module not loaded, its path is not absolute: " + module);
    return;
  }
  Debug("Loading additional module: " + module);
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto initialize =
      library ? reinterpret_cast<decltype(&BrambleInitialize)>(dlsym(library, "BrambleInitialize")) : nullptr;
  if (initialize == &BrambleInitialize) return;  // this library itself
  if (!library || (initialize && (initialize(level, host) & 0xFF) == 0)) {
    Debug("Additional module failed: " + module);
    Message("The required file \"kestrel.dll\" is not valid! You might need to reinstall Tessaly. (*)",
            kOkError);
  }
}

// The instance's working folder, made once per process.
void PrepareWorkingFolder() {
  PluginState& state = State();
  if (state.working) return;
  state.workingBase =
      kestrel::WorkingBaseFolder(std::getenv("appdata"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  state.working = kestrel::WorkingFolder::Create(state.workingBase);
  Debug(state.working ? "Working folder: " + state.working->PathWithSeparator()
                      : "No working folder in " + state.workingBase.string());
}

// The game font faces and the font files in the editor's "fonts" folder that
// carry them (VL Gothic from Debian's fonts-vlgothic, copied there by the build).
struct GameFontFile {
  const char* face;
  const char* file;
};
constexpr GameFontFile kGameFonts[] = {
    {"Brisk", "VL-Gothic-Regular.ttf"},
    {"BriskG", "VL-PGothic-Regular.ttf"},
};
// Far above any font the editor ships; a larger file is not read into memory.
constexpr std::uintmax_t kMaxFontFileSize = 32u << 20;

std::optional<std::string> ReadFontFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size > kMaxFontFileSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

// Registers the game fonts for this process from memory; a missing or damaged
// file is logged and leaves the editor with its fallback font.
void RegisterGameFonts() {
  PluginState& state = State();
  if (!HostHas(&KestrelHostTable::RegisterFontData)) return;
  const std::filesystem::path folder = EditorFolder() / "fonts";
  for (const GameFontFile& font : kGameFonts) {
    const std::filesystem::path file = folder / font.file;
    const std::optional<std::string> bytes = ReadFontFile(file);
    const bool registered =
        bytes && state.host.RegisterFontData(state.host.host, font.face,
                                             reinterpret_cast<const uint8_t*>(bytes->data()),
                                             static_cast<uint32_t>(bytes->size())) != 0;
    Debug(registered ? std::string("Font registered: ") + font.face
                     : std::string("Font not registered: ") + font.face + " from " + file.string());
  }
}

bool IsMissingSetting(const std::string& value) {
  return value.rfind("REG_", 0) == 0;
}

// Writes the editor's own default of each start-up setting that is missing.
// The project named on the command line is opened by the editor itself, which
// keeps "OpenedProjectFolder" up to date.
void WriteMissingSettings() {
  PluginState& state = State();
  if (!HostHas(&KestrelHostTable::GetSetting) || !HostHas(&KestrelHostTable::SetSetting) ||
      !HostHas(&KestrelHostTable::GetSettingDefault)) {
    return;
  }
  for (const char* name : {"ProjectBasePath", "ShowTitleFlag"}) {
    const std::string current = HostText([&](char* buffer, uint32_t size) {
      return state.host.GetSetting(state.host.host, name, buffer, size);
    });
    if (!IsMissingSetting(current)) continue;
    const std::string fallback = HostText([&](char* buffer, uint32_t size) {
      return state.host.GetSettingDefault(state.host.host, name, buffer, size);
    });
    if (!IsMissingSetting(fallback)) state.host.SetSetting(state.host.host, name, fallback.c_str());
  }
}

}  // namespace

extern "C" {

uint8_t KESTREL_CALL BrambleInitialize(int32_t level, const KestrelHostTable* host) {
  if (level != KESTREL_INTERFACE_LEVEL || host == nullptr) return 0;
  if (host->structSize < offsetof(KestrelHostTable, classModifications) ||
      host->version < KESTREL_HOST_TABLE_VERSION) {
    return 0;
  }
  PluginState& state = State();
  state.host = KestrelHostTable{};
  std::memcpy(&state.host, host, std::min<size_t>(host->structSize, sizeof(KestrelHostTable)));
  state.host.structSize = std::min<uint32_t>(host->structSize, sizeof(KestrelHostTable));
  state.initialized = true;
  if (!ReadClassTable()) {
    state.initialized = false;
    return 0;
  }
  LoadAdditionalModule(level, host);
  PrepareWorkingFolder();
  RegisterGameFonts();
  ReadEnvironment();
  WriteMissingSettings();
  LoadColorTheme();
  ShowChangeLogOnce();
  if (HostHas(&KestrelHostTable::DebugOutput)) state.host.DebugOutput(state.host.host, "kestrel initialized");
  return 1;
}

int32_t KESTREL_CALL Hook_WinHelpA(void* window, const char* helpFile, uint32_t command, uintptr_t data) {
  if (!HostHas(&KestrelHostTable::HtmlHelp)) return 0;
  const kestrel::HtmlHelpCall call = kestrel::MapHelpCommand(command, data);
  const std::string file = kestrel::CompiledHelpFileName(helpFile ? helpFile : "");
  return State().host.HtmlHelp(State().host.host, window, file.c_str(), call.command, call.data);
}

uint32_t KESTREL_CALL Hook_GetEventCommandString(const void* converter, const KestrelScriptLine* line,
                                                 char* text, uint32_t size) {
  PluginState& state = State();
  if (line == nullptr || !HostHas(&KestrelHostTable::CommandText)) return CopyOut("", text, size);
  std::string listText = HostText([&](char* buffer, uint32_t length) {
    return state.host.CommandText(state.host.host, converter, line, buffer, length);
  });
  if (!state.plainMode && HostHas(&KestrelHostTable::CommandName)) {
    const std::string name = HostText([&](char* buffer, uint32_t length) {
      return state.host.CommandName(state.host.host, line->code, buffer, length);
    });
    listText += kestrel::MakeColorTag(state.theme.ColorOf(name));
  }
  return CopyOut(listText.c_str(), text, size);
}

int32_t KESTREL_CALL Hook_ExtTextOutA(const KestrelTextOut* call) {
  PluginState& state = State();
  if (call == nullptr || call->text == nullptr || !HostHas(&KestrelHostTable::DrawTextPiece)) return 0;
  std::string_view text(call->text, call->length);
  std::optional<kestrel::DeviceColor> commandColor;
  if (!state.plainMode) {
    if (auto tagged = kestrel::SplitColorTag(text)) {
      text = tagged->text;
      commandColor = ThemeColor(tagged->rrggbb);
    }
  }
  const kestrel::LineColors colors{SystemColor(KESTREL_COLOR_WINDOW_TEXT, 0x000000), call->highlight,
                                   SystemColor(KESTREL_COLOR_HIGHLIGHT_TEXT, 0xFFFFFF)};
  const kestrel::DrawnLine line = kestrel::LayOutScriptLine(text, commandColor, call->background, colors);
  for (const kestrel::TextPiece& piece : line.pieces) {
    state.host.DrawTextPiece(state.host.host, call->painter, call->x, call->y, line.text.c_str(),
                             static_cast<uint32_t>(piece.start), static_cast<uint32_t>(piece.length),
                             piece.color, call->background, piece.transparent ? 1 : 0);
  }
  return 1;
}

uint32_t KESTREL_CALL MaterialBaseGetRealFolderName(const char* caption, char* name, uint32_t size) {
  const std::string_view text = caption ? caption : "";
  return CopyOut(std::string(text.substr(0, text.find(' '))).c_str(), name, size);
}

uint32_t KESTREL_CALL GetScriptListBGColor(int32_t lineIndex, uint32_t listColor) {
  return kestrel::ScriptListBackground(lineIndex, listColor, SystemColor(KESTREL_COLOR_WINDOW, 0xFFFFFF),
                                       State().invertColors);
}

int32_t KESTREL_CALL Hook_OnCreateProject(const char* folder, const char* title) {
  if (!HostHas(&KestrelHostTable::CreateProject)) return 0;
  return State().host.CreateProject(State().host.host, folder, title);
}

int32_t KESTREL_CALL Hook_OnLoadProject(const char* folder) {
  if (!HostHas(&KestrelHostTable::LoadProject) || folder == nullptr) return 0;
  if (!LockProject(folder)) {
    Message("This project is already open in another instance of Tessaly!", kOkExclamation);
    return 0;
  }
  if (!PassVersionGuard(folder)) {
    ReleaseProjectLock();
    return 0;
  }
  const int32_t loaded = State().host.LoadProject(State().host.host, folder);
  if (!loaded) ReleaseProjectLock();
  return loaded;
}

void KESTREL_CALL Hook_OnFreeProject(void) {
  if (HostHas(&KestrelHostTable::FreeProject)) State().host.FreeProject(State().host.host);
  ReleaseProjectLock();
}

void KESTREL_CALL OnRenameProject(const char* oldFolder, const char* newFolder) {
  PluginState& state = State();
  if (!oldFolder || !newFolder || !HostHas(&KestrelHostTable::GetSetting) ||
      !HostHas(&KestrelHostTable::SetSetting)) {
    return;
  }
  const std::string opened = HostText([&](char* buffer, uint32_t size) {
    return state.host.GetSetting(state.host.host, "OpenedProjectFolder", buffer, size);
  });
  namespace fs = std::filesystem;
  // The setting holds the folder's name below the project base folder.
  if (!opened.empty() && (opened == oldFolder || opened == fs::path(oldFolder).filename().string())) {
    const std::string renamed = opened == oldFolder ? newFolder : fs::path(newFolder).filename().string();
    state.host.SetSetting(state.host.host, "OpenedProjectFolder", renamed.c_str());
  }
}

uint32_t KESTREL_CALL Hook_GetTempPathA(uint32_t size, char* buffer) {
  const std::string path = State().working ? State().working->PathWithSeparator() : std::string();
  const uint32_t length = static_cast<uint32_t>(path.size());
  // Too small a buffer gets the size it needs, terminator included, and nothing written.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, path.c_str(), length + 1);
  return length;
}

uint8_t KESTREL_CALL ShowScriptPasteWarning(void) {
  constexpr uint32_t kYesNoExclamation = 0x04 | 0x30;
  constexpr int32_t kAnswerYes = 6;
  // Without a way to ask, the unsupported commands are left out of the paste.
  if (!HostHas(&KestrelHostTable::ShowMessageBox)) return 0;
  const char* text =
      "Warning: You are trying to paste event commands which were not designed to be used in this "
      "environment "
      "(map/common event vs. battle event), can't be edited (only deleted) and might lead to unexpected "
      "results. "
      "Are you sure?\r\n\r\nChoose \"Yes\" to ignore this warning and copy all data.\r\nChoose \"No\" to "
      "remove "
      "all unsupported event commands from the pasted event script.";
  return State().host.ShowMessageBox(State().host.host, text, kYesNoExclamation) == kAnswerYes ? 1 : 0;
}

void KESTREL_CALL ShowInExplorer(const char* folder) {
  PluginState& state = State();
  if (folder == nullptr || !HostHas(&KestrelHostTable::OpenFolder)) return;
  std::string error(512, '\0');
  if (state.host.OpenFolder(state.host.host, folder, error.data(), static_cast<uint32_t>(error.size())))
    return;
  error.resize(std::strlen(error.c_str()));
  Message(("Opening project folder failed!\r\n" + error).c_str(), kOkExclamation);
}

void* KESTREL_CALL FindClassHInstanceEx(const char*) {
  return nullptr;
}

void KESTREL_CALL TFormBrambleSpritesheet_AnimationAreaPaint(void*) {}

uint32_t KESTREL_CALL GetSpritesheetDashBoxText(void*, char* text, uint32_t size) {
  return CopyOut("", text, size);
}

void KESTREL_CALL ShowPicMagicNameHandler(void*) {}

uint32_t KESTREL_CALL GetPicEventText(const void*, const KestrelScriptLine* line, char* text, uint32_t size) {
  if (line == nullptr) return CopyOut("", text, size);
  const std::span<const int32_t> params(line->parameters, line->parameters ? line->parameterCount : 0);
  const std::string result = kestrel::PictureCommandText(line->code, params, line->text ? line->text : "");
  return CopyOut(result.c_str(), text, size);
}

void KESTREL_CALL HandleShutdown(void) {
  PluginState& state = State();
  if (state.working) state.working->Remove();
  state.working.reset();
  ReleaseProjectLock();
  state.initialized = false;
}

void KESTREL_CALL OnCustomFormUpdateShowing(void*) {}

void KESTREL_CALL OnCustomFormDoShow(void*) {}

void KESTREL_CALL OnControlResize(void*) {}

int32_t KESTREL_CALL TFormEDSystem2_ButtonExpertClick(void*) {
  PluginState& state = State();
  // Without the dialog the button stays as it was: the user may continue.
  if (!HostHas(&KestrelHostTable::ShowExpertSettings)) return 1;
  const bool canStore = HostHas(&KestrelHostTable::GetSetting) && HostHas(&KestrelHostTable::SetSetting);
  if (canStore && ShiftHeld()) state.host.SetSetting(state.host.host, "NoExpertSettingsConfirmation", "0");
  if (canStore) {
    const std::string skip = HostText([&](char* buffer, uint32_t size) {
      return state.host.GetSetting(state.host.host, "NoExpertSettingsConfirmation", buffer, size);
    });
    if (skip == "1") return 1;
  }
  int32_t dontAskAgain = 0;
  const int32_t result = state.host.ShowExpertSettings(state.host.host, &dontAskAgain);
  if (result == 1 && dontAskAgain && canStore) {
    state.host.SetSetting(state.host.host, "NoExpertSettingsConfirmation", "1");
  }
  return result == 1 ? 1 : 0;
}

}  // extern "C"
