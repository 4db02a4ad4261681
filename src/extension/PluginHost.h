// The plug-in's state and its calls of the editor's services (through the
// host table the editor passed at start-up).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/project/FileVersion.h"
#include "extension/KestrelApi.h"
#include "extension/ScriptListColors.h"
#include "extension/WorkingFolder.h"

namespace kestrel::plugin {

inline constexpr uint64_t kLibraryVersion = tessaly::MakeFileVersion(
    TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR, TESSALY_VERSION_PATCH, TESSALY_VERSION_TWEAK);

// Message box flags and answers.
inline constexpr uint32_t kOkCancel = 0x01;
inline constexpr uint32_t kOkError = 0x10;
inline constexpr uint32_t kOkExclamation = 0x30;
inline constexpr int32_t kAnswerOk = 1;

struct PluginState {
  KestrelHostTable host{};
  bool initialized = false;
  kestrel::ColorTheme theme;
  bool invertColors = false;
  // Plain mode: list lines carry no colour tag and are drawn as plain text.
  bool plainMode = false;
  std::filesystem::path workingBase;
  std::optional<kestrel::WorkingFolder> working;
  // The lock of the project this instance has open.
  std::filesystem::path projectLockFile;
  std::optional<kestrel::FileLock> projectLock;
};

PluginState& State();

// Whether the editor offers a service. Services beyond the table size the
// editor passed were never copied and stay null.
template <class Service>
inline bool HostHas(Service KestrelHostTable::*service) {
  return State().initialized && State().host.*service != nullptr;
}

// Copies `text` into a caller's buffer (cut, zero-terminated); returns its full length.
uint32_t CopyOut(const char* text, char* buffer, uint32_t size);

// Calls a host service that fills a buffer and returns the whole result.
template <class Fill>
std::string HostText(Fill fill) {
  std::string text(256, '\0');
  uint32_t length = fill(text.data(), static_cast<uint32_t>(text.size()));
  if (length >= text.size()) {
    text.assign(length + 1, '\0');
    length = std::min<uint32_t>(fill(text.data(), static_cast<uint32_t>(text.size())), length);
  }
  text.resize(length);
  return text;
}
uint32_t SystemColor(int32_t which, uint32_t fallback);
void Debug(const std::string& line);
int32_t Message(const char* text, uint32_t flags);
bool ShiftHeld();
uint64_t FileVersion(const std::filesystem::path& file);
std::filesystem::path EditorFolder();

}  // namespace kestrel::plugin
