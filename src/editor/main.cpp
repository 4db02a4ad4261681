// The editor program. For now it opens an empty main window; the application
// shell takes over here.
#include <QApplication>
#include <QMainWindow>

#include "editor/app/FormLcfBase.h"
#include "editor/app/HelperUtils.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString title = QString::fromUtf8(tessaly::kApplicationTitle.data(),
                                          static_cast<qsizetype>(tessaly::kApplicationTitle.size()));

  QMainWindow window;
  window.setObjectName(QStringLiteral("FormLcfMain"));
  window.setWindowTitle(title);
  window.setMinimumSize(720, 573);
  window.resize(800, 600);
  tessaly::ApplyLcfBaseBehaviour(&window);
  window.show();
  return QApplication::exec();
}
