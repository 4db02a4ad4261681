// Helpers every editor window uses: message boxes with the application title
// as caption, window placement relative to the owner and on the screen, and
// guarded folder deletion.
#pragma once

#include <QPoint>
#include <QRect>
#include <filesystem>
#include <string_view>

#include "core/services/Prompter.h"
#include "platform/FolderTree.h"

class QWidget;

namespace tessaly {

inline constexpr std::string_view kApplicationTitle = "Tessaly";

// Shows `text` with the application title; returns the answer (msgbox::kId…).
int ShowMessageBox(IPrompter& prompter, std::string_view text, unsigned flags);
// Error icon, OK.
void ErrorBox(IPrompter& prompter, std::string_view text);
// Information icon, OK.
void InfoBox(IPrompter& prompter, std::string_view text);
// Question icon, Yes/No; true for Yes.
bool AskYesNo(IPrompter& prompter, std::string_view text);

// Where a window with the outer rectangle `frame` goes so that it lies within
// `available` as far as it fits (right and bottom edges first, then left and top).
QPoint KeptOnScreen(const QRect& frame, const QRect& available);
// The top-left corner that centres a window of `size` over `owner` (halves
// rounded toward zero).
QPoint CenteredOver(const QRect& owner, const QSize& size);

// Moves the window into the available area of its screen.
void KeepOnScreen(QWidget* window);
// Centres the window over its owner (the screen without one), then KeepOnScreen.
void CenterOverOwner(QWidget* window);
// Puts the window at (dx, dy) from the owner's client origin, then KeepOnScreen.
void PlaceBesideOwner(QWidget* window, int dx, int dy);

// DeleteFolderTree that tells the user when it refuses: "Internal Error - An
// attempt to delete the whole harddisk was prevented. Please report this error!".
DeleteTreeResult DeleteFolderTree(IPrompter& prompter, const std::filesystem::path& folder,
                                  const std::filesystem::path& root);

// Shows the hourglass cursor while it lives, then the cursor from before.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tessaly
