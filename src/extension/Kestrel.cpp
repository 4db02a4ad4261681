// The kestrel plug-in: its entry point and the hooks the editor calls.
// Hooks whose features are not built yet answer "not handled", so that the
// editor does its own default work.
#define KESTREL_BUILDING
#include "extension/KestrelApi.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "extension/HelpMapping.h"

namespace {

// Holds the host table copied at start-up; initialized gates every service call until
// HandleShutdown clears it.
struct PluginState {
  KestrelHostTable host{};
  bool initialized = false;
};

PluginState& State() {
  // A function-local static, so it exists before the first hook runs and is shared by all of them.
  static PluginState state;
  return state;
}

// Whether the editor offers a service. Services beyond the table size the
// editor passed were never copied and stay null.
template <class Service>
bool HostHas(Service KestrelHostTable::*service) {
  return State().initialized && State().host.*service != nullptr;
}

uint32_t CopyOut(const char* text, char* buffer, uint32_t size) {
  // Uses strlen, so text must be non-null; e.g. "abc" into a 2-byte buffer writes "a" plus the
  // zero and returns 3.
  uint32_t length = static_cast<uint32_t>(std::strlen(text));
  if (buffer && size > 0) {
    uint32_t n = std::min(length, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
  }
  return length;
}

}  // namespace

extern "C" {

uint8_t KESTREL_CALL BrambleInitialize(int32_t level, const KestrelHostTable* host) {
  if (level != KESTREL_INTERFACE_LEVEL || host == nullptr) return 0;
  // The editor's table must reach at least the fields before classModifications (size, version,
  // host), and its version must be no older than this plug-in's.
  if (host->structSize < offsetof(KestrelHostTable, classModifications) ||
      host->version < KESTREL_HOST_TABLE_VERSION) {
    return 0;
  }
  PluginState& state = State();
  // Zeroing first leaves every service past the editor's table size null, which HostHas relies on.
  state.host = KestrelHostTable{};
  std::memcpy(&state.host, host, std::min<size_t>(host->structSize, sizeof(KestrelHostTable)));
  // Clamped, so a newer editor's larger table is recorded as the size actually copied.
  state.host.structSize = std::min<uint32_t>(host->structSize, sizeof(KestrelHostTable));
  state.initialized = true;
  if (HostHas(&KestrelHostTable::DebugOutput)) state.host.DebugOutput(state.host.host, "kestrel initialized");
  return 1;
}

int32_t KESTREL_CALL Hook_WinHelpA(void* window, const char* helpFile, uint32_t command, uintptr_t data) {
  // Without the viewer service it returns 0, as the hooks that are not built do.
  if (!HostHas(&KestrelHostTable::HtmlHelp)) return 0;
  const kestrel::HtmlHelpCall call = kestrel::MapHelpCommand(command, data);
  // A null file name is treated as empty, so the viewer gets an empty name rather than a null
  // pointer.
  const std::string file = kestrel::CompiledHelpFileName(helpFile ? helpFile : "");
  return State().host.HtmlHelp(State().host.host, window, file.c_str(), call.command, call.data);
}

uint32_t KESTREL_CALL Hook_GetEventCommandString(const void*, const KestrelScriptLine*, char* text,
                                                 uint32_t size) {
  // Writes an empty text and returns length 0.
  return CopyOut("", text, size);
}

int32_t KESTREL_CALL Hook_ExtTextOutA(const KestrelTextOut*) {
  return 0;
}

uint32_t KESTREL_CALL MaterialBaseGetRealFolderName(const char* caption, char* name, uint32_t size) {
  // A null caption is treated as empty; otherwise the caption itself is the folder name, cut to
  // the buffer.
  return CopyOut(caption ? caption : "", name, size);
}

// Returns the list's own colour unchanged.
uint32_t KESTREL_CALL GetScriptListBGColor(int32_t, uint32_t listColor) {
  return listColor;
}

int32_t KESTREL_CALL Hook_OnCreateProject(const char* folder, const char* title) {
  if (!HostHas(&KestrelHostTable::CreateProject)) return 0;
  return State().host.CreateProject(State().host.host, folder, title);
}

int32_t KESTREL_CALL Hook_OnLoadProject(const char* folder) {
  if (!HostHas(&KestrelHostTable::LoadProject)) return 0;
  return State().host.LoadProject(State().host.host, folder);
}

void KESTREL_CALL Hook_OnFreeProject(void) {
  // Does nothing when the service is absent or after HandleShutdown.
  if (HostHas(&KestrelHostTable::FreeProject)) State().host.FreeProject(State().host.host);
}

void KESTREL_CALL OnRenameProject(const char*, const char*) {}

uint32_t KESTREL_CALL Hook_GetTempPathA(uint32_t size, char* buffer) {
  return CopyOut("", buffer, size);
}

uint8_t KESTREL_CALL ShowScriptPasteWarning(void) {
  return 1;
}

void KESTREL_CALL ShowInExplorer(const char*) {}

void* KESTREL_CALL FindClassHInstanceEx(const char*) {
  return nullptr;
}

void KESTREL_CALL TFormBrambleSpritesheet_AnimationAreaPaint(void*) {}

uint32_t KESTREL_CALL GetSpritesheetDashBoxText(void*, char* text, uint32_t size) {
  return CopyOut("", text, size);
}

void KESTREL_CALL ShowPicMagicNameHandler(void*) {}

uint32_t KESTREL_CALL GetPicEventText(const void*, const KestrelScriptLine*, char* text, uint32_t size) {
  return CopyOut("", text, size);
}

void KESTREL_CALL HandleShutdown(void) {
  // Only the flag is cleared; the copied table stays, but HostHas now refuses every service.
  State().initialized = false;
}

void KESTREL_CALL OnCustomFormUpdateShowing(void*) {}

void KESTREL_CALL OnCustomFormDoShow(void*) {}

void KESTREL_CALL OnControlResize(void*) {}

int32_t KESTREL_CALL TFormEDSystem2_ButtonExpertClick(void*) {
  return 1;
}

}  // extern "C"
