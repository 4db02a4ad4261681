// Setup: installs the game packed beside it.
#include <QApplication>
#include <cstdlib>

#include "platform/gui/MessageBoxPrompter.h"
#include "setup/program/SetupMain.h"
#include "setup/program/UnplacerImage.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Only whether the variable is present is checked, not its value.
  const bool unattended = std::getenv("TESSALY_UNATTENDED") != nullptr;
  tessaly::MessageBoxPrompter boxes;
  tessaly::UnattendedPrompter console;
  // Both prompters are built either way; the same flag also makes RunSetup skip the first dialog.
  tessaly::IPrompter& prompter = unattended ? static_cast<tessaly::IPrompter&>(console) : boxes;
  return tessaly::RunSetup(prompter, unattended, [] { return tessaly::UnplacerImage(); });
}
