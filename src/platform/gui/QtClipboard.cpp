/*
 * Bridges core's numeric clipboard formats to the system clipboard through Qt. Each format becomes
 * a private MIME type, and its byte block is stored and returned unchanged.
 */
#include "platform/gui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessaly {

QString ClipboardMimeType(int format) {
  // The number is padded to at least three digits: 7 gives "application/x-tessaly-007" and 1234
  // gives "application/x-tessaly-1234".
  return QStringLiteral("application/x-tessaly-%1").arg(format, 3, 10, QLatin1Char('0'));
}

bool QtClipboard::HasFormat(int format) const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(ClipboardMimeType(format));
}

std::optional<Bytes> QtClipboard::GetBlock(int format) const {
  // Checking first means mimeData is non-null when it is read on the next line.
  if (!HasFormat(format)) return std::nullopt;
  QByteArray block = QGuiApplication::clipboard()->mimeData()->data(ClipboardMimeType(format));
  return Bytes(block.begin(), block.end());
}

void QtClipboard::SetBlock(int format, Bytes block) {
  auto* data = new QMimeData;
  data->setData(ClipboardMimeType(format), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                      static_cast<qsizetype>(block.size())));
  // Setting new MIME data replaces everything on the clipboard, so any earlier formats are gone.
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

}  // namespace tessaly
