// Building blocks of the project dialogs: a titled group around one control,
// the OK/Cancel row, name edits and the base folder box.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

class QBoxLayout;
class QDialog;

namespace tessaly {

// A group box titled `title` holding `control`.
QGroupBox* GroupBoxWith(const QString& title, QWidget* control);
// A line edit named `objectName` accepting at most `maxLength` characters.
QLineEdit* NamedEdit(const QString& objectName, int maxLength);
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
