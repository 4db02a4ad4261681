/*
 * Builds three modal dialogs on TFormLcfBase from small local factories: Text makes a word-wrapped
 * label, Notes a read-only notes box, and ButtonRow a right-aligned row of buttons. The upgrade
 * dialog accepts on Yes and rejects on No, and it keeps its check box so that DontAskAgain can
 * read it after exec returns. The what's-new dialog has only an OK button, which accepts. The
 * expert-settings dialog ends through done with its own result codes, so callers compare exec's
 * result with kContinue or kRatherNot rather than with Accepted. Labels, boxes and buttons get
 * object names where they are created.
 */
#include "editor/app/ExtensionDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"

namespace tessaly {

namespace {

// The label wraps, so long sentences and the version lines grow in height instead of widening the
// dialog. An object name is set only when one is passed, so the plain text lines stay unnamed.
QLabel* Text(const QString& text, const QString& name = {}) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

// Every notes box gets the same object name, and each dialog here holds exactly one box. It is
// read-only and at least 120 pixels high, so long release notes scroll inside it.
QPlainTextEdit* Notes(const QString& notes) {
  auto* box = new QPlainTextEdit(notes);
  box->setObjectName(QStringLiteral("MemoNotes"));
  box->setReadOnly(true);
  box->setMinimumHeight(120);
  return box;
}

// The stretch goes in before the buttons, which pushes them to the right edge in the order they
// are given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

TFormUpgradeEngine::TFormUpgradeEngine(QWidget* owner, const QString& installed, const QString& available,
                                       const QString& notes)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormUpgradeEngine"));
  setWindowTitle(QStringLiteral("Engine Upgrade Available!"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Text(QStringLiteral("This project is using an outdated version of the Tessaly Runtime Engine.")));
  layout->addWidget(
      Text(QStringLiteral("Installed version: v") + installed, QStringLiteral("LabelInstalled")));
  layout->addWidget(
      Text(QStringLiteral("Available version: v") + available, QStringLiteral("LabelAvailable")));
  layout->addWidget(
      Text(QStringLiteral("These are the most important changes (\"[!]\" marks breaking changes):")));
  layout->addWidget(Notes(notes));
  layout->addWidget(Text(QStringLiteral("Update runtime engine?")));
  layout->addWidget(
      Text(QStringLiteral("Do you want to upgrade your project to the new engine version now? Backup "
                          "files (*.old) will be created.")));
  layout->addWidget(
      Text(QStringLiteral("Please note that modifications done through third-party tools will be lost.")));
  // The box is kept in dontAsk_ because DontAskAgain reads it after the dialog has closed. Adding
  // it to the layout makes the dialog its parent, so it lives as long as the dialog.
  dontAsk_ = new QCheckBox(QStringLiteral("If declined, don't ask again for this version."));
  dontAsk_->setObjectName(QStringLiteral("CheckBoxDontAsk"));
  layout->addWidget(dontAsk_);
  layout->addWidget(
      Text(QStringLiteral("(You can hold Shift while opening a project to show this dialog again.)")));
  QPushButton* yes = NamedButton(QStringLiteral("ButtonYes"), QStringLiteral("&Yes"));
  QPushButton* no = NamedButton(QStringLiteral("ButtonNo"), QStringLiteral("&No"));
  // Yes is the default button, so Enter accepts the upgrade.
  yes->setDefault(true);
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
  layout->addLayout(ButtonRow({yes, no}));
}

// Reports the box as the user left it, whichever button closed the dialog; the Yes or No answer
// itself comes only from exec's result.
bool TFormUpgradeEngine::DontAskAgain() const {
  return dontAsk_->isChecked();
}

// The version line is built in one piece from both versions. For example, from "1.2" to "1.3"
// reads "...updated from v1.2 to v1.3 and these are the most important editor changes:".
TFormWhatsNew::TFormWhatsNew(QWidget* owner, const QString& from, const QString& to, const QString& notes)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormWhatsNew"));
  setWindowTitle(QStringLiteral("What's new?"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text(QStringLiteral("An update has been installed! Tessaly has been updated from v") +
                             from + QStringLiteral(" to v") + to +
                             QStringLiteral(" and these are the most important editor changes:"),
                         QStringLiteral("LabelUpdated")));
  layout->addWidget(Notes(notes));
  QPushButton* ok = NamedButton(QStringLiteral("ButtonOk"), QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(ButtonRow({ok}));
}

TFormExpertSettings::TFormExpertSettings(QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormExpertSettings"));
  setWindowTitle(QStringLiteral("Expert Settings"));
  auto* layout = new QVBoxLayout(this);
  dontAsk_ = new QCheckBox(QStringLiteral("&Don't ask again"));
  dontAsk_->setObjectName(QStringLiteral("CheckBoxDontAsk"));
  layout->addWidget(dontAsk_);
  QPushButton* yes =
      NamedButton(QStringLiteral("ButtonContinue"), QStringLiteral("I'm an expert, let me &continue"));
  QPushButton* no = NamedButton(QStringLiteral("ButtonRatherNot"), QStringLiteral("Rather &not"));
  // Rather not is the default button, so Enter declines.
  no->setDefault(true);
  // done ends exec with kContinue (1) or kRatherNot (2). Escape or closing the window goes through
  // reject instead, which yields 0 and matches neither code.
  connect(yes, &QPushButton::clicked, this, [this] { done(kContinue); });
  connect(no, &QPushButton::clicked, this, [this] { done(kRatherNot); });
  layout->addLayout(ButtonRow({yes, no}));
}

bool TFormExpertSettings::DontAskAgain() const {
  return dontAsk_->isChecked();
}

}  // namespace tessaly
