/*
 * Provides message boxes with the application title and window placement helpers. The pure
 * functions KeptOnScreen and CenteredOver compute corners from rectangles. The widget functions
 * measure the window and its owner or screen, move the window, and then keep it inside the
 * screen's available area. DeleteFolderTree wraps the platform deletion and tells the user when it
 * refuses.
 */
#include "editor/app/HelperUtils.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tessaly {

namespace {

constexpr std::string_view kDeletePreventedText =
    "Internal Error - An attempt to delete the whole harddisk was prevented. Please report this error!";

// The owner is the top-level window of the parent widget; a window without a parent has none, and
// the callers then fall back to the screen.
QWidget* OwnerOf(QWidget* window) {
  QWidget* parent = window->parentWidget();
  return parent ? parent->window() : nullptr;
}

QRect AvailableArea(QWidget* window) {
  // Uses the screen the window is on, falling back to the primary screen. With no screen at all
  // the area is empty, and KeepOnScreen then leaves the window where it is.
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The window's outer size. A window not shown yet is laid out first, so that
// its size is final; its frame is not known before it is shown.
QSize OuterSize(QWidget* window) {
  if (window->isVisible()) return window->frameGeometry().size();
  // WA_Resized is set once a size has been given explicitly, so adjustSize runs only for windows
  // still at their default size, and a size chosen by the caller is kept.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  return window->size();
}

}  // namespace

int ShowMessageBox(IPrompter& prompter, std::string_view text, unsigned flags) {
  return prompter.ShowMessageBox(text, kApplicationTitle, flags);
}

void ErrorBox(IPrompter& prompter, std::string_view text) {
  ShowMessageBox(prompter, text, msgbox::kIconError | msgbox::kOk);
}

void InfoBox(IPrompter& prompter, std::string_view text) {
  ShowMessageBox(prompter, text, msgbox::kIconInformation | msgbox::kOk);
}

bool AskYesNo(IPrompter& prompter, std::string_view text) {
  return ShowMessageBox(prompter, text, msgbox::kIconQuestion | msgbox::kYesNo) == msgbox::kIdYes;
}

QPoint KeptOnScreen(const QRect& frame, const QRect& available) {
  // The right edge is pulled in first, then the left edge wins. For example, with an area of left
  // 0 and width 1920, a 300-wide frame at 1800 moves to 1620. A 2000-wide frame goes to min(x,
  // -80), then max(-80, 0) = 0.
  int left = std::max(std::min(frame.left(), available.left() + available.width() - frame.width()),
                      available.left());
  int top =
      std::max(std::min(frame.top(), available.top() + available.height() - frame.height()), available.top());
  return {left, top};
}

// For example, an owner at (100, 100) of 800 by 600 and a window of 301 by 201 give (100 + 400 -
// 150, 100 + 300 - 100) = (350, 300).
QPoint CenteredOver(const QRect& owner, const QSize& size) {
  return {owner.left() + owner.width() / 2 - size.width() / 2,
          owner.top() + owner.height() / 2 - size.height() / 2};
}

void KeepOnScreen(QWidget* window) {
  QRect available = AvailableArea(window);
  if (available.isEmpty()) return;
  window->move(KeptOnScreen(QRect(window->pos(), OuterSize(window)), available));
}

void CenterOverOwner(QWidget* window) {
  QWidget* owner = OwnerOf(window);
  // The owner's frame is used, so the window is centred over the whole owner window including its
  // title bar.
  QRect area = owner ? owner->frameGeometry() : AvailableArea(window);
  window->move(CenteredOver(area, OuterSize(window)));
  KeepOnScreen(window);
}

void PlaceBesideOwner(QWidget* window, int dx, int dy) {
  QWidget* owner = OwnerOf(window);
  // The owner's geometry, not its frame, gives the origin inside the owner's frame.
  QPoint origin = owner ? owner->geometry().topLeft() : AvailableArea(window).topLeft();
  window->move(origin + QPoint(dx, dy));
  KeepOnScreen(window);
}

DeleteTreeResult DeleteFolderTree(IPrompter& prompter, const std::filesystem::path& folder,
                                  const std::filesystem::path& root) {
  // Calls the platform function without the prompter; this wrapper only adds the error box for a
  // refusal and passes on every result.
  DeleteTreeResult result = tessaly::DeleteFolderTree(folder, root);
  if (result == DeleteTreeResult::kRefused) ErrorBox(prompter, kDeletePreventedText);
  return result;
}

TWaitCursor::TWaitCursor() {
  // The override cursors form a stack, so nested TWaitCursor objects restore in order.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace tessaly
