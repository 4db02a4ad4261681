/*
 * Runs the shared switch and variable picker over a TNamedIdWorkList copy of the catalog's names.
 * The group list picks a block of 20 IDs and FillDataList lists them. DataListClick loads the
 * selected name into the edit, and StoreName writes edits back into the working copy, retitles
 * that line and enables Apply. The catalog changes only in ButtonApplyClick, which OK also runs
 * while Apply is enabled. loading_ brackets every programmatic SetText so OverEdit1Change ignores
 * it, and signal blockers keep the two lists from refilling each other.
 */
#include "editor/dbedit/SelNamedId.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/FieldText.h"
#include "editor/storage/DataMaxChg.h"

namespace tessaly {

namespace {

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QAction* MenuAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  return action;
}

}  // namespace

TFormSelNamedId::TFormSelNamedId(const Kind& kind, TCatalog& catalog, CodePage codePage, IPrompter& prompter,
                                 QWidget* owner)
    : TFormLcfBase(owner),
      kind_(kind),
      catalog_(catalog),
      codePage_(codePage),
      prompter_(prompter),
      work_(TNamedIdWorkList::FromCatalog(catalog)) {
  setWindowTitle(QString::fromLatin1(kind.caption));
  groupList_ = new QListWidget(this);
  groupList_->setObjectName(QStringLiteral("GroupList"));
  dataList_ = new TSmartListBox(this);
  dataList_->setObjectName(QStringLiteral("DataList"));
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  overEdit1_ = new TOverEdit(this);
  overEdit1_->setObjectName(QStringLiteral("OverEdit1"));
  // The edit is limited by kNameLength measured in codePage_, the same limit Paste applies with
  // FitTextBytes.
  LimitTextBytes(overEdit1_, kNameLength, codePage_);
  auto* buttonMax = Button("ButtonMax", QStringLiteral("Maximum Number"), this);
  auto* buttonOk = Button("ButtonOk", QStringLiteral("&OK"), this);
  buttonOk->setDefault(true);
  auto* buttonCancel = Button("ButtonCancel", QStringLiteral("Cancel"), this);
  buttonApply_ = Button("ButtonApply", QStringLiteral("&Apply"), this);
  // Apply starts disabled and is enabled by any stored name or resize; OK reads its enabled state
  // to decide whether unapplied edits exist.
  buttonApply_->setEnabled(false);

  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("DataListPopupMenu"));
  QAction* copy = MenuAction(popup, "Menu_DataCopy", QStringLiteral("&Copy"), QKeySequence::Copy);
  menuPaste_ = MenuAction(popup, "Menu_DataPaste", QStringLiteral("&Paste    "), QKeySequence::Paste);
  QAction* clear = MenuAction(popup, "Menu_DataClear", QStringLiteral("C&lear"), QKeySequence::Delete);
  dataList_->SetPopupMenu(popup);
  // Paste is enabled only while the clipboard holds text, checked each time the menu opens.
  connect(popup, &QMenu::aboutToShow, this, [this] {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    menuPaste_->setEnabled(data && data->hasText());
  });

  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  lists->addWidget(groupList_, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(dataList_, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label1_);
  nameRow->addWidget(overEdit1_, 1);
  right->addLayout(nameRow);
  lists->addLayout(right, 3);
  layout->addLayout(lists, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(buttonMax);
  buttons->addStretch(1);
  buttons->addWidget(buttonOk);
  buttons->addWidget(buttonCancel);
  buttons->addWidget(buttonApply_);
  layout->addLayout(buttons);
  resize(420, 420);

  // Registers a window-level action with several shortcuts that calls a member function, so F4 and
  // Ctrl+F4 both step back, and F5 and Ctrl+F5 both step forward.
  auto addKeys = [this](const char* name, std::initializer_list<QKeySequence> keys,
                        void (TFormSelNamedId::*run)()) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(QList<QKeySequence>(keys));
    connect(action, &QAction::triggered, this, run);
    addAction(action);
  };
  addKeys("ActionPrevRecord", {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)},
          &TFormSelNamedId::SelectPrevRecord);
  addKeys("ActionNextRecord", {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F5)},
          &TFormSelNamedId::SelectNextRecord);

  connect(groupList_, &QListWidget::currentRowChanged, this, &TFormSelNamedId::GroupListClick);
  connect(dataList_, &QListWidget::currentRowChanged, this, &TFormSelNamedId::DataListClick);
  connect(dataList_, &QListWidget::itemDoubleClicked, this, &TFormSelNamedId::ButtonOkClick);
  connect(overEdit1_, &QLineEdit::textEdited, this, &TFormSelNamedId::OverEdit1Change);
  connect(buttonMax, &QPushButton::clicked, this, &TFormSelNamedId::ButtonMaxClick);
  connect(buttonOk, &QPushButton::clicked, this, &TFormSelNamedId::ButtonOkClick);
  connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttonApply_, &QPushButton::clicked, this, &TFormSelNamedId::ButtonApplyClick);
  connect(copy, &QAction::triggered, this, &TFormSelNamedId::Menu_DataCopyClick);
  connect(menuPaste_, &QAction::triggered, this, &TFormSelNamedId::Menu_DataPasteClick);
  connect(clear, &QAction::triggered, this, &TFormSelNamedId::Menu_DataClearClick);

  // Groups are filled before the remembered ID is selected so that Select sets rows that exist. If
  // that ID is out of range, the last group stays current with no line chosen.
  RebuildGroups();
  SetCurrentId(TDataBaseMemory::Shared().*kind_.rememberedId);
}

void TFormSelNamedId::SetCurrentId(int32_t id) {
  if (work_.HasId(id)) Select(TNamedIdWorkList::PlaceOf(id));
}

void TFormSelNamedId::Select(GroupLine at) {
  groupList_->setCurrentRow(at.group);  // refills the data list
  dataList_->setCurrentRow(at.line);
}

void TFormSelNamedId::RebuildGroups() {
  const int previous = groupList_->currentRow();
  // Blocking stops each item change from running GroupListClick; FillDataList runs once at the end
  // instead.
  QSignalBlocker block(groupList_);
  while (groupList_->count() > work_.GroupCount()) delete groupList_->takeItem(groupList_->count() - 1);
  // Existing items are retitled in place, surplus ones were deleted above, and missing ones are
  // appended.
  for (int group = 0; group < work_.GroupCount(); ++group) {
    QString text = QString::fromLatin1(work_.GroupText(group));
    if (group < groupList_->count()) {
      groupList_->item(group)->setText(text);
    } else {
      groupList_->addItem(text);
    }
  }
  // The previous group is kept if it still exists, otherwise the last group is chosen. Shrinking
  // from 100 to 30 names with group 4 current moves to group 1. With no names, the row becomes -1.
  groupList_->setCurrentRow(previous >= 0 && previous < groupList_->count() ? previous
                                                                            : groupList_->count() - 1);
  FillDataList();
}

void TFormSelNamedId::GroupListClick() {
  FillDataList();
  // A group click always starts at the first line, unlike a rebuild, which keeps the line.
  dataList_->setCurrentRow(0);
}

QString TFormSelNamedId::DataLine(int32_t id) const {
  // "%.4d" pads to four digits, so id 7 gives "0007: " followed by the name in the project's code
  // page.
  return QString::asprintf("%.4d: ", id) + ProjectText(work_.Name(id), codePage_);
}

void TFormSelNamedId::FillDataList() {
  const int group = groupList_->currentRow();
  const int previousLine = dataList_->currentRow();
  {
    // The blocker keeps clear, addItem and setCurrentRow from each running DataListClick; it is
    // called once below.
    QSignalBlocker block(dataList_);
    dataList_->clear();
    if (group >= 0) {
      for (int32_t id = work_.FirstId(group); id <= work_.LastId(group); ++id)
        dataList_->addItem(DataLine(id));
    }
    if (previousLine >= 0) dataList_->setCurrentRow(std::min(previousLine, dataList_->count() - 1));
  }
  // Refreshes the label and edit for whichever line is current after the refill.
  DataListClick();
}

void TFormSelNamedId::DataListClick() {
  const int group = groupList_->currentRow();
  const int line = dataList_->currentRow();
  // With no group or line selected, currentId_ keeps its previous value.
  if (group < 0 || line < 0) return;
  currentId_ = TNamedIdWorkList::IdAt({group, line});
  label1_->setText(QString::asprintf("%.4d:", currentId_));
  // loading_ makes OverEdit1Change ignore any edit signal this SetText produces.
  loading_ = true;
  overEdit1_->SetText(ProjectText(work_.Name(currentId_), codePage_));
  loading_ = false;
}

void TFormSelNamedId::OverEdit1Change(const QString& text) {
  if (loading_ || !work_.HasId(currentId_)) return;
  StoreName(text);
}

void TFormSelNamedId::StoreName(const QString& text) {
  std::optional<ByteString> bytes = EncodeFieldText(prompter_, text, codePage_, work_.Name(currentId_));
  // When encoding gives no bytes, the edit is put back to the stored name and nothing is stored or
  // marked.
  if (!bytes) {
    loading_ = true;
    overEdit1_->SetText(ProjectText(work_.Name(currentId_), codePage_));
    loading_ = false;
    return;
  }
  work_.SetName(currentId_, std::move(*bytes));
  // Only the current line is retitled, not the whole list.
  if (QListWidgetItem* line = dataList_->currentItem()) line->setText(DataLine(currentId_));
  buttonApply_->setEnabled(true);
}

void TFormSelNamedId::ButtonMaxClick() {
  TFormDataMaxChange dialog(prompter_, this);
  dialog.SetCurrentCount(work_.Count());
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The new count may cut names off the end or append empty ones; RebuildGroups then keeps the
  // group and line where they still exist.
  work_.Resize(dialog.NewCount());
  RebuildGroups();
  buttonApply_->setEnabled(true);
}

void TFormSelNamedId::ButtonApplyClick() {
  TWaitCursor wait;
  work_.ApplyTo(catalog_);
  // namesChanged_ stays true after later edits, so the caller knows the catalog was written at
  // least once.
  namesChanged_ = true;
  buttonApply_->setEnabled(false);
}

void TFormSelNamedId::ButtonOkClick() {
  // OK applies pending edits first. It remembers the ID only when valid, so the next picker of
  // this kind opens on it.
  if (buttonApply_->isEnabled()) ButtonApplyClick();
  if (work_.HasId(currentId_)) TDataBaseMemory::Shared().*kind_.rememberedId = currentId_;
  accept();
}

void TFormSelNamedId::Menu_DataCopyClick() {
  if (work_.HasId(currentId_))
    QGuiApplication::clipboard()->setText(ProjectText(work_.Name(currentId_), codePage_));
}

void TFormSelNamedId::Menu_DataPasteClick() {
  // Clipboard text is fitted to kNameLength in the code page before use, so the edit and the
  // stored name get the same string.
  QString text = FitTextBytes(QGuiApplication::clipboard()->text(), kNameLength, codePage_);
  if (!work_.HasId(currentId_)) return;
  loading_ = true;
  overEdit1_->SetText(text);
  loading_ = false;
  StoreName(text);
}

void TFormSelNamedId::Menu_DataClearClick() {
  if (!work_.HasId(currentId_)) return;
  loading_ = true;
  overEdit1_->SetText(QString());
  loading_ = false;
  // Clearing stores an empty name through the same path as typing, so it also enables Apply.
  StoreName(QString());
}

void TFormSelNamedId::SelectPrevRecord() {
  if (groupList_->currentRow() < 0 || dataList_->currentRow() < 0) return;
  Select(work_.StepBack({groupList_->currentRow(), dataList_->currentRow()}));
}

void TFormSelNamedId::SelectNextRecord() {
  if (groupList_->currentRow() < 0 || dataList_->currentRow() < 0) return;
  Select(work_.StepForward({groupList_->currentRow(), dataList_->currentRow()}));
}

}  // namespace tessaly
