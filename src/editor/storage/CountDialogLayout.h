// The layout the two catalog count dialogs share: a group with one numeric
// edit, "&OK" (default) and "Cancel" below it, fixed dialog border.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QSpinBox;

namespace tessaly {

struct CountDialogGroup {
  QString objectName;
  QString title;
};

struct CountDialogParts {
  QSpinBox* edit;
  QPushButton* buttonOk;
  QPushButton* buttonCancel;
};

// Builds the controls into `dialog`; "Cancel" rejects the dialog, "&OK" is left
// to the caller.
CountDialogParts BuildCountDialog(QDialog* dialog, const QString& caption, const CountDialogGroup& group,
                                  const QString& editName);

}  // namespace tessaly
