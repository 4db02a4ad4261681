// Building blocks of dialogs: a titled group around one control, the OK/Cancel
// row, named edits, buttons, spin boxes, check boxes and combo boxes, and the
// base folder box of the project dialogs.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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
// `text` cut the same way, for texts that reach an edit without typing (paste menus).
QString FitTextBytes(const QString& text, int maxBytes, CodePage codePage);
// A push button named `objectName`.
QPushButton* NamedButton(const QString& objectName, const QString& caption);
// A spin box named `name` over [minimum, maximum] showing `value` (clamped).
QSpinBox* NamedSpin(const QString& name, int minimum, int maximum, int value);
// A check box named `name`.
QCheckBox* NamedCheck(const QString& name, const QString& caption, bool checked);
// A combo box named `name` with `items`, showing item `index` (clamped).
QComboBox* NamedCombo(const QString& name, const QStringList& items, int index);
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
