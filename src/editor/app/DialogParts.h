// Building blocks of the project dialogs: a titled group around one control,
// the OK/Cancel row, name edits and the base folder box.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "core/text/CodePage.h"

class QBoxLayout;
class QDialog;

namespace tessaly {

// A group box titled `title` holding `control`.
QGroupBox* GroupBoxWith(const QString& title, QWidget* control);
// A line edit named `objectName` accepting at most `maxLength` characters.
QLineEdit* NamedEdit(const QString& objectName, int maxLength);
// A line edit for a text the files store: at most `maxBytes` bytes once encoded
// in `codePage`, never ending inside a double-byte character (see LimitTextBytes).
QLineEdit* NamedTextEdit(const QString& objectName, int maxBytes, CodePage codePage);
// Limits what can be typed or pasted into `edit` to `maxBytes` bytes of
// `codePage`: longer input is cut after the last whole character that fits.
void LimitTextBytes(QLineEdit* edit, int maxBytes, CodePage codePage);
// A push button named `objectName`.
QPushButton* NamedButton(const QString& objectName, const QString& caption);
// "&OK" (default) and "Cancel" at the right end of a new row of `layout`;
// Cancel rejects the dialog. Returns the OK button.
QPushButton* AddOkCancelRow(QDialog* dialog, QBoxLayout* layout,
                            const QString& okCaption = QStringLiteral("&OK"));

// The box showing the project base folder; clicking it asks for another one.
class TBasePathBox : public QPushButton {
  Q_OBJECT

 public:
  explicit TBasePathBox(QWidget* parent = nullptr);
  void SetFolder(const std::filesystem::path& folder);
};

}  // namespace tessaly
