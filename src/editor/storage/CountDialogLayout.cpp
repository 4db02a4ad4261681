/*
 * Builds a small dialog with one spin box inside a titled group plus OK and Cancel buttons, and
 * returns the spin box and buttons to the caller. Cancel is wired to reject here; OK gets no
 * connection, only default status.
 */
#include "editor/storage/CountDialogLayout.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaly {

namespace {
QPushButton* MakeButton(QDialog* dialog, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, dialog);
  button->setObjectName(name);
  return button;
}
}  // namespace

CountDialogParts BuildCountDialog(QDialog* dialog, const QString& caption, const CountDialogGroup& group,
                                  const QString& editName) {
  dialog->setWindowTitle(caption);

  auto* box = new QGroupBox(group.title, dialog);
  box->setObjectName(group.objectName);
  auto* edit = new QSpinBox(box);
  edit->setObjectName(editName);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(edit);

  CountDialogParts parts{edit, MakeButton(dialog, QStringLiteral("ButtonOk"), QStringLiteral("&OK")),
                         MakeButton(dialog, QStringLiteral("ButtonCancel"), QStringLiteral("Cancel"))};
  // As the default button, OK is pressed by Enter in the dialog.
  parts.buttonOk->setDefault(true);
  QObject::connect(parts.buttonCancel, &QPushButton::clicked, dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(parts.buttonOk);
  buttons->addWidget(parts.buttonCancel);

  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(box);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // dialog border: not resizable
  // Focus starts in the spin box so the count can be typed at once.
  edit->setFocus();
  return parts;
}

}  // namespace tessaly
