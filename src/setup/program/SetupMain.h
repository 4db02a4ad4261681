// The Setup program: the gradient background, the first dialog and the
// installation sequence over GameInstaller.
#pragma once

#include <QWidget>

#include "core/services/Prompter.h"
#include "setup/install/GameInstall.h"

namespace tessaly {

inline constexpr std::string_view kArchiverNotLoadableText = "UNLHA32.DLL cannot be loaded.";
inline constexpr std::string_view kArchiverInvalidText = "UNLHA32.DLL is invalid.";
inline constexpr std::string_view kUnsafeSetupIniText =
    "The game disk names a game folder or title that cannot be used as a file name.";

// Borderless, covering the screen, painted from dark blue at the top to
// nearly white at the bottom.
class TFormBackground : public QWidget {
  Q_OBJECT

 public:
  TFormBackground();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Questions go to the error output and get their default answer; the first
// dialog is taken as it opens. For runs without anyone at the screen
// (TESSALY_UNATTENDED set).
class UnattendedPrompter : public IPrompter {
 public:
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
};

// Runs Setup in the running application; returns the exit code.
int RunSetup(IPrompter& prompter, bool unattended, const UnplacerBytes& unplacer);

}  // namespace tessaly
