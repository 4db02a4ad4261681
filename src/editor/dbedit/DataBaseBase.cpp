/*
 * Implements the record-list page shared by the database window: a list of records on the left
 * with its popup menu and "Maximum Number" button, and a body on the right for the page's bound
 * fields and own controls. Selecting a line makes its record current and loads it with the loading
 * flag set; the binder reads that record and flag through callbacks. A written field rewrites the
 * list line and reports the change through DoModified. Clipboard, resize and multi-copy actions go
 * through the catalog, then refill the list or reload the record. Each tab's list position is
 * saved when the page is destroyed and restored by Start.
 */
#include "editor/dbedit/DataBaseBase.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/storage/DataMaxChg.h"
#include "editor/storage/DataMultiCopy.h"

namespace tessaly {

TFormDataBaseBase::TFormDataBaseBase(TDataBaseContext& context, QWidget* owner)
    : QWidget(owner), context_(context) {}

// The owner is told first, then the page refreshes its own view.
void TFormDataBaseBase::DoModified() {
  if (OnModified) OnModified();
  UpdateView();
}

// Returns an empty string for a position with no item; record 7 named "Slime" gives "0007:Slime".
QString RecordListLine(const TCatalog& catalog, int index, CodePage codePage) {
  const TCatalogItem* item = catalog.ItemAt(index);
  if (!item) return {};
  return QString::asprintf("%.4d:", item->Id()) + ProjectText(item->name, codePage);
}

int TopLine(const QListWidget* list) {
  return list->verticalScrollBar()->value();
}

// The top line and selection are read before clear() resets them. Signals are blocked so the
// rebuild does not fire currentRowChanged, and with it DataListClick, for each row it passes
// through.
void FillDataList(QListWidget* list, TCatalog& catalog, const ListLineText& lineOf) {
  TWaitCursor wait;
  if (catalog.Count() == 0) catalog.Obtain(1);
  const int top = TopLine(list);
  const int selected = list->currentRow();
  {
    QSignalBlocker block(list);
    list->setUpdatesEnabled(false);
    list->clear();
    QStringList lines;
    lines.reserve(catalog.Count());
    for (int i = 0; i < catalog.Count(); ++i) lines.append(lineOf(i));
    list->addItems(lines);
    // A selection still in range is kept. Otherwise the last line is chosen: selected row 5 after
    // shrinking to 3 lines gives row 2, and no selection (-1) also gives the last line.
    list->setCurrentRow(selected >= 0 && selected < list->count() ? selected : list->count() - 1);
    list->setUpdatesEnabled(true);
  }
  // Set after the selection, because setCurrentRow may scroll the list to the new current line;
  // the saved top line wins.
  list->verticalScrollBar()->setValue(top);
}

// An out-of-range selectedLine is ignored. Setting the selection after the top line may scroll to
// keep it visible.
void RestoreListPosition(QListWidget* list, int topLine, int selectedLine) {
  list->verticalScrollBar()->setValue(topLine);
  if (selectedLine >= 0 && selectedLine < list->count()) list->setCurrentRow(selectedLine);
  if (list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(0);
}

// Does nothing when no line is current.
void RefreshDataListLine(QListWidget* list, const ListLineText& lineOf) {
  if (QListWidgetItem* line = list->currentItem()) line->setText(lineOf(list->currentRow()));
}

namespace {

// WidgetWithChildrenShortcut limits the key to the widget holding the action and its children. The
// list's Ctrl+C or Delete therefore does not act while the focus is in a field of the page body.
QAction* MenuAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

}  // namespace

TFormDataListPage::TFormDataListPage(TDataBaseContext& context, const ListPageInfo& info, TCatalog& catalog,
                                     QWidget* owner)
    : TFormDataBaseBase(context, owner), info_(info), catalog_(catalog) {
  auto* layout = new QHBoxLayout(this);
  auto* listColumn = new QVBoxLayout;
  auto* banner = new TDeluxeLabel(QString::fromLatin1(info.caption), this);
  banner->setObjectName(QStringLiteral("DeluxeLabel1"));
  dataList_ = new TSmartListBox(this);
  dataList_->setObjectName(QStringLiteral("DataList"));
  dataList_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  dataList_->setUniformItemSizes(true);
  dataList_->setFixedWidth(170);
  auto* buttonMax = new QPushButton(QStringLiteral("Maximum Number"), this);
  buttonMax->setObjectName(QStringLiteral("ButtonMax"));
  listColumn->addWidget(banner);
  listColumn->addWidget(dataList_, 1);
  listColumn->addWidget(buttonMax);
  layout->addLayout(listColumn);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("PageBody"));
  layout->addWidget(body_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("DataListPopupMenu"));
  QAction* copy =
      MenuAction(popup_, "Menu_DataCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  menuPaste_ =
      MenuAction(popup_, "Menu_DataPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  QAction* clear =
      MenuAction(popup_, "Menu_DataClear", QStringLiteral("C&lear"), QKeySequence(Qt::Key_Delete));
  QAction* cut =
      MenuAction(popup_, "Menu_DataCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
  popup_->addSeparator();
  QAction* multi = MenuAction(popup_, "Menu_DataMultiCopy", QStringLiteral("Multi-&Copy..."), QKeySequence());
  dataList_->addActions({copy, menuPaste_, clear, cut});
  dataList_->SetPopupMenu(popup_);
  // Paste is enabled only when the clipboard holds this page's format, checked each time the menu
  // opens. The Ctrl+V key checks again in Menu_DataPasteClick.
  connect(popup_, &QMenu::aboutToShow, this,
          [this] { menuPaste_->setEnabled(context_.clipboard.HasFormat(info_.clipboardFormat)); });

  connect(dataList_, &QListWidget::currentRowChanged, this, &TFormDataListPage::DataListClick);
  connect(buttonMax, &QPushButton::clicked, this, &TFormDataListPage::ButtonMaxClick);
  connect(copy, &QAction::triggered, this, &TFormDataListPage::Menu_DataCopyClick);
  connect(menuPaste_, &QAction::triggered, this, &TFormDataListPage::Menu_DataPasteClick);
  connect(clear, &QAction::triggered, this, &TFormDataListPage::Menu_DataClearClick);
  connect(cut, &QAction::triggered, this, &TFormDataListPage::Menu_DataCutClick);
  connect(multi, &QAction::triggered, this, &TFormDataListPage::Menu_DataMultiCopyClick);
}

// The position is saved under the page's tab while the list still exists, for Start to restore
// next time.
TFormDataListPage::~TFormDataListPage() {
  TDataBaseMemory::Shared().listPositions[info_.tab] = {TopLine(dataList_), dataList_->currentRow()};
  // The binder and the page's handlers go before the controls do: nothing a
  // control reports while it is torn down may reach them.
  for (QWidget* control : findChildren<QWidget*>()) control->blockSignals(true);
}

// Replaces any earlier binder. The lambdas read currentRecord_ and loading_ at call time, so the
// binder follows every record change.
TFieldBinder& TFormDataListPage::Bind(std::vector<FieldBinding> rows) {
  binder_ = std::make_unique<TFieldBinder>(std::move(rows), context_.codePage, context_.prompter);
  binder_->Build(body_, {[this] { return currentRecord_; }, [this] { return loading_; },
                         [this](const FieldBinding& row) { FieldWritten(row); }});
  return *binder_;
}

QAction* TFormDataListPage::AddListAction(const char* name, const QString& caption, const QKeySequence& key) {
  QAction* action = MenuAction(popup_, name, caption, key);
  dataList_->addAction(action);
  return action;
}

QString TFormDataListPage::ListLine(int index) const {
  return RecordListLine(catalog_, index, context_.codePage);
}

void TFormDataListPage::RefreshListLine() {
  RefreshDataListLine(dataList_, [this](int index) { return ListLine(index); });
}

void TFormDataListPage::FillList() {
  FillDataList(dataList_, catalog_, [this](int index) { return ListLine(index); });
}

void TFormDataListPage::FieldWritten(const FieldBinding& row) {
  if (row.namesRecord) RefreshListLine();
  DoModified();
}

// The position is restored with signals blocked, then DataListClick runs once itself. Because
// currentRecord_ is still null, the restored line's record is shown.
void TFormDataListPage::Start() {
  FillList();
  ListPosition remembered = TDataBaseMemory::Shared().listPositions[info_.tab];
  {
    QSignalBlocker block(dataList_);
    RestoreListPosition(dataList_, remembered.topLine, remembered.selectedLine);
  }
  DataListClick();
}

// Returns when the line has no record or its record is already shown, so re-selecting the same
// line does not reload the controls.
void TFormDataListPage::DataListClick() {
  TCatalogItem* record = catalog_.ItemAt(dataList_->currentRow());
  if (!record || record == currentRecord_) return;
  currentRecord_ = record;
  ShowRecordOfLine();
}

// PrepareRecord runs before the binder loads, so its repairs appear in the loaded controls.
// loading_ is cleared before UpdateView.
void TFormDataListPage::ShowRecordOfLine() {
  loading_ = true;
  PrepareRecord();
  if (binder_) binder_->Load(*currentRecord_);
  LoadControls();
  loading_ = false;
  UpdateView();
}

// Clearing the pointer defeats DataListClick's same-record check, so the selected line's record is
// always loaded again.
void TFormDataListPage::ReloadRecord() {
  currentRecord_ = nullptr;
  DataListClick();
}

void TFormDataListPage::SelectPrevRecord() {
  if (dataList_->currentRow() > 0) dataList_->setCurrentRow(dataList_->currentRow() - 1);
}

void TFormDataListPage::SelectNextRecord() {
  if (dataList_->currentRow() + 1 < dataList_->count()) dataList_->setCurrentRow(dataList_->currentRow() + 1);
}

// After the resize the list is refilled, which selects the last line if the old selection no
// longer exists. The current record is then looked up again from that line.
void TFormDataListPage::ButtonMaxClick() {
  TFormDataMaxChange dialog(context_.prompter, window());
  dialog.SetCurrentCount(catalog_.Count());
  PlaceBesideOwner(&dialog, x() + 14, 410);
  if (dialog.exec() != QDialog::Accepted) return;
  {
    TWaitCursor wait;
    catalog_.Resize(dialog.NewCount());
  }
  FillList();
  ReloadRecord();
  DoModified();
}

void TFormDataListPage::Menu_DataCopyClick() {
  if (currentRecord_) currentRecord_->CopyToClipboard(context_.clipboard, info_.clipboardFormat);
}

// The offered count is read from the clipboard block before pasting. A ReadError from either step
// shows a message and returns without refreshing or marking the page modified.
void TFormDataListPage::Menu_DataPasteClick() {
  if (!currentRecord_ || !context_.clipboard.HasFormat(info_.clipboardFormat)) return;
  const int position = dataList_->currentRow();
  uint32_t offered = 0;
  int pasted = 0;
  try {
    if (auto block = context_.clipboard.GetBlock(info_.clipboardFormat))
      offered = DecodeClipboardBlock(*block).count;
    pasted = catalog_.PasteItems(context_.clipboard, info_.clipboardFormat, position);
  } catch (const ReadError&) {
    ErrorBox(context_.prompter, kClipboardDamagedText);
    return;
  }
  if (pasted == 0) return;
  // A single pasted record changes only the selected line, so only that line is rewritten; more
  // records refill the whole list.
  if (pasted == 1) {
    RefreshListLine();
    dataList_->setFocus();
  } else {
    FillList();
  }
  ReloadRecord();
  DoModified();
  // Reports records the catalog left out: 5 offered and 3 pasted gives "2 of the copied records
  // …".
  if (static_cast<uint32_t>(pasted) < offered) {
    InfoBox(context_.prompter,
            QString::asprintf("%u of the copied records would lie above ID %d and were not pasted.",
                              offered - static_cast<uint32_t>(pasted), TCatalog::kMaxPasteId)
                .toStdString());
  }
}

// The line is rewritten before the reload so the list shows the reset name.
void TFormDataListPage::Menu_DataClearClick() {
  if (!currentRecord_) return;
  currentRecord_->ResetFields();
  RefreshListLine();
  ReloadRecord();
  DoModified();
}

// Copying comes first so the clipboard holds the record before its fields are reset.
void TFormDataListPage::Menu_DataCutClick() {
  Menu_DataCopyClick();
  Menu_DataClearClick();
}

// Copies CopyCount records, starting at the selected line, to the clipboard. DoModified is not
// called.
void TFormDataListPage::Menu_DataMultiCopyClick() {
  if (!currentRecord_) return;
  TFormDataMultiCopy dialog(window());
  dialog.SetSelection(catalog_.Count(), currentRecord_->Id());
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  catalog_.CopyItems(context_.clipboard, info_.clipboardFormat, dataList_->currentRow(), dialog.CopyCount());
}

}  // namespace tessaly
