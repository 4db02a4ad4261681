// unplacer: removes the installed game whose HEARTH.ind it is given, after
// one question; says nothing else.
#include <QApplication>
#include <cstdlib>

#include "platform/gui/MessageBoxPrompter.h"
#include "setup/install/GameRemoval.h"
#include "setup/program/SetupMain.h"

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  QApplication application(argc, argv);
  tessaly::MessageBoxPrompter boxes;
  tessaly::UnattendedPrompter console;
  const bool unattended = std::getenv("TESSALY_UNATTENDED") != nullptr;
  tessaly::IPrompter& prompter = unattended ? static_cast<tessaly::IPrompter&>(console) : boxes;
  tessaly::RemoveInstalledGame(argv[1], tessaly::DefaultInstallPlaces(), prompter);
  return 0;
}
