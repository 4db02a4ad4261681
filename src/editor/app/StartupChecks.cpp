/*
 * Decides whether the primary display is large and deep enough for the editor, and loads the
 * archiver library from the editor folder, resolving its "Unlha" entry point.
 */
#include "editor/app/StartupChecks.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessaly {

bool DisplayIsSuitable(int bitsPerPixel, int width, int height) {
  // For example 16 bits at 800×600 passes, while 32 bits at 1024×576 fails on the height.
  return bitsPerPixel >= 16 && width >= 800 && height >= 600;
}

bool PrimaryDisplayIsSuitable() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  QSize size = screen->size();
  return DisplayIsSuitable(screen->depth(), size.width(), size.height());
}

bool TArchiverLibrary::Load(const std::filesystem::path& editorFolder) {
  library_.setFileName(QString::fromStdString((editorFolder / kArchiverFileName).string()));
  if (!library_.load()) return false;
  unlha_ = reinterpret_cast<UnlhaFunction>(library_.resolve("Unlha"));
  return unlha_ != nullptr;
}

}  // namespace tessaly
