#pragma once
// The editor's side of help requests. A window asks through PickerServices'
// showHelp; the request goes to the plug-in's help hook, which maps it to an
// HTML help command and hands it back through the host table to HtmlHelp here,
// which shows the help window.
#include <QPointer>
#include <cstdint>
#include <filesystem>

#include "editor/help/HelpWindow.h"

namespace tessaly {

// HTML help commands as the plug-in passes them on.
namespace htmlhelp {
inline constexpr uint32_t kDisplayTopic = 0;
inline constexpr uint32_t kTableOfContents = 1;
inline constexpr uint32_t kDisplayIndex = 2;
inline constexpr uint32_t kHelpContext = 15;
inline constexpr uint32_t kCloseAll = 18;
}  // namespace htmlhelp

// Help requests the editor makes of the plug-in (the system help commands).
namespace winhelp {
inline constexpr uint32_t kContext = 1;
inline constexpr uint32_t kFinder = 11;
}  // namespace winhelp

class HelpViewer {
 public:
  explicit HelpViewer(std::filesystem::path manualFolder);
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // Carries out one HTML help command; 1 when the window shows something.
  int32_t HtmlHelp(uint32_t command, uintptr_t data);
  // The window, created on first use.
  THelpWindow& Window();
  bool HasWindow() const { return !window_.isNull(); }

 private:
  std::filesystem::path manualFolder_;
  QPointer<THelpWindow> window_;
};

// The manual folder beside the editor program.
std::filesystem::path ManualFolder(const std::filesystem::path& editorFolder);

}  // namespace tessaly
