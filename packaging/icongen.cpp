// Writes the program icon into a hicolor icon theme folder at the usual sizes:
//   tessaly-icongen OUTPUT_FOLDER NAME
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "editor/resources/EditorPictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tessaly-icongen OUTPUT_FOLDER NAME\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(apps) ||
        !tessaly::ProgramIconImage(size).save(apps + QLatin1Char('/') + name + ".png")) {
      std::fprintf(stderr, "tessaly-icongen: cannot write the %dx%d icon\n", size, size);
      return 1;
    }
  }
  return 0;
}
