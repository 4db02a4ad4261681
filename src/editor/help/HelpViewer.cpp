/*
 * Holds the manual folder and a window created on first demand, and turns each HTML help command
 * from the plug-in into a call on that window.
 */
#include "editor/help/HelpViewer.h"

namespace tessaly {

HelpViewer::HelpViewer(std::filesystem::path manualFolder) : manualFolder_(std::move(manualFolder)) {}

HelpViewer::~HelpViewer() {
  // The guarded pointer is null if the window was already destroyed, so nothing is deleted then.
  delete window_.data();
}

THelpWindow& HelpViewer::Window() {
  if (window_.isNull()) window_ = new THelpWindow(manualFolder_);
  return *window_;
}

int32_t HelpViewer::HtmlHelp(uint32_t command, uintptr_t data) {
  switch (command) {
    case htmlhelp::kHelpContext:
      Window().ShowContext(static_cast<int32_t>(data));
      return 1;
    case htmlhelp::kDisplayIndex:
      Window().ShowIndex();
      return 1;
    case htmlhelp::kCloseAll:
      if (!window_.isNull()) window_->hide();
      return 1;
    case htmlhelp::kDisplayTopic:
    case htmlhelp::kTableOfContents:
    default:
      Window().ShowContents();
      return 1;
  }
}

std::filesystem::path ManualFolder(const std::filesystem::path& editorFolder) {
  return editorFolder / "manual";
}

}  // namespace tessaly
