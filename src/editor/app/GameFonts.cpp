/*
 * Keeps a process-wide map from game font face names to the Qt family names that QFontDatabase
 * gives fonts loaded from memory. Registering fills the map, lookups read it, and GameFont builds
 * the unsmoothed preview font from the preview face's entry.
 */
#include "editor/app/GameFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace tessaly {

namespace {

// The map is created on first use and lives for the process. Registering again under the same face
// replaces its family.
QHash<QString, QString>& Families() {
  static QHash<QString, QString> families;
  return families;
}

}  // namespace

bool RegisterGameFont(const QString& face, const QByteArray& data) {
  if (face.isEmpty() || data.isEmpty()) return false;
  const int id = QFontDatabase::addApplicationFontFromData(data);
  if (id < 0) return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // A font file that yields no family is unloaded again, so it does not stay in the application's
  // font database unused.
  if (families.isEmpty()) {
    QFontDatabase::removeApplicationFont(id);
    return false;
  }
  // Only the first family of the file is kept for the face.
  Families().insert(face, families.front());
  return true;
}

QString GameFontFamily(const QString& face) {
  return Families().value(face);
}

QFont GameFont() {
  const QString family = GameFontFamily(QString::fromLatin1(kPreviewFontFace));
  QFont font = family.isEmpty() ? QFont() : QFont(family);
  font.setPixelSize(kPreviewFontPixelHeight);
  // Smoothing is turned off so the small game glyphs are drawn pixel for pixel.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace tessaly
