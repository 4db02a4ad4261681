/*
 * Holds the plug-in's single shared state and wraps each host service so that an absent service
 * gives a neutral answer instead of a call.
 */
#include "extension/PluginHost.h"

#include "extension/CallerBuffer.h"

#include <algorithm>
#include <cstring>

namespace kestrel::plugin {

PluginState& State() {
  static PluginState state;
  return state;
}

uint32_t CopyOut(const char* text, char* buffer, uint32_t size) {
  return static_cast<uint32_t>(tessaly::CopyToCallerBuffer(text, buffer, size));
}

uint32_t SystemColor(int32_t which, uint32_t fallback) {
  // Without the service, the caller's fallback colour is returned.
  if (!HostHas(&KestrelHostTable::SystemColor)) return fallback;
  return State().host.SystemColor(State().host.host, which);
}

void Debug(const std::string& line) {
  if (HostHas(&KestrelHostTable::DebugOutput)) State().host.DebugOutput(State().host.host, line.c_str());
}

int32_t Message(const char* text, uint32_t flags) {
  // Returns 0, not kAnswerOk, when the service is absent.
  if (!HostHas(&KestrelHostTable::ShowMessageBox)) return 0;
  return State().host.ShowMessageBox(State().host.host, text, flags);
}

bool ShiftHeld() {
  return HostHas(&KestrelHostTable::IsShiftHeld) && State().host.IsShiftHeld(State().host.host) != 0;
}

uint64_t FileVersion(const std::filesystem::path& file) {
  if (!HostHas(&KestrelHostTable::GetFileVersion)) return 0;
  return State().host.GetFileVersion(State().host.host, file.string().c_str());
}

std::filesystem::path EditorFolder() {
  // Gives an empty path when the service is absent; HostText grows its buffer when the folder is
  // longer than 255 bytes.
  if (!HostHas(&KestrelHostTable::GetEditorFolder)) return {};
  return HostText([](char* buffer, uint32_t size) {
    return State().host.GetEditorFolder(State().host.host, buffer, size);
  });
}

}  // namespace kestrel::plugin
