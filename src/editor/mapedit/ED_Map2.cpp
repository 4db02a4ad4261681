/*
 * Implements the troop picker dialog and the encounter list box. The box shows one row per
 * encounter entry plus a trailing blank row that stands for appending. Its buttons and a double
 * click run EditRow, Cut, Copy, Paste and Delete on the current row through the encounterlist
 * helpers and the given clipboard, and Refresh then rebuilds the rows. EditRow opens the picker on
 * the entry's troop, or on the troop chosen last for the blank row, and writes the pick back.
 */
#include "editor/mapedit/ED_Map2.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/maps/EncounterList.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"

namespace tessaly {

namespace {
// The troop a new entry starts with: the one chosen last in this run.
int32_t lastTroopId = 1;

// Formats the ID zero-padded to four digits, a colon, then the name; an ID outside
// 1..names.size(), such as 0, shows an empty name.
QString TroopText(const QStringList& names, int32_t id) {
  QString name = id >= 1 && id <= names.size() ? names[id - 1] : QString();
  return QStringLiteral("%1:%2").arg(id, 4, 10, QLatin1Char('0')).arg(name);
}
}  // namespace

TFormEDMapEncount::TFormEDMapEncount(QWidget* owner, const QStringList& troopNames, int32_t troopId)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDMapEncount"));
  setWindowTitle(QStringLiteral("Encounters"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("ListTroop"));
  for (int i = 0; i < troopNames.size(); ++i) list_->addItem(TroopText(troopNames, i + 1));
  // Row = ID - 1, clamped into the list, so an ID that is too large lands on the last troop and
  // one below 1 lands on the first; with no troops the upper bound stays 0.
  list_->setCurrentRow(std::clamp(troopId - 1, 0, std::max<int>(0, troopNames.size() - 1)));
  layout->addWidget(list_);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int32_t TFormEDMapEncount::TroopId() const {
  // Row 0 is troop 1; with no current row (-1) this yields 0.
  return list_->currentRow() + 1;
}

TEncounterBox::TEncounterBox(TLcfEncount& encounters, const QStringList& troopNames, IClipboard& clipboard,
                             QWidget* parent)
    : QWidget(parent), encounters_(encounters), troopNames_(troopNames), clipboard_(clipboard) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("ListEncount"));
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  struct Command {
    const char* name;
    const char* caption;
    void (TEncounterBox::*run)();
  };
  // Edit has no member to call; its button goes through the lambda below so it can pass the
  // current row.
  const Command commands[] = {{"ButtonEdit", "&Edit...", nullptr},
                              {"ButtonCut", "Cu&t", &TEncounterBox::Cut},
                              {"ButtonCopy", "&Copy", &TEncounterBox::Copy},
                              {"ButtonPaste", "&Paste", &TEncounterBox::Paste},
                              {"ButtonDelete", "&Delete", &TEncounterBox::Delete}};
  for (const Command& c : commands) {
    QPushButton* button = NamedButton(QString::fromUtf8(c.name), QString::fromUtf8(c.caption));
    button->setAutoDefault(false);
    if (c.run) {
      connect(button, &QPushButton::clicked, this, c.run);
    } else {
      connect(button, &QPushButton::clicked, this, [this] { EditRow(CurrentRow()); });
    }
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditRow(CurrentRow()); });
  Refresh();
}

int TEncounterBox::CurrentRow() const {
  // No current row (-1) becomes row 0, so commands act on the first row when nothing is selected.
  return std::max(list_->currentRow(), 0);
}

void TEncounterBox::Refresh() {
  // The old row is reselected after the rebuild, clamped to the new count; deleting the last entry
  // of n leaves row n - 1, now the blank row.
  const int row = list_->currentRow();
  list_->clear();
  for (const TLcfEncountItem& item : encounters_) list_->addItem(TroopText(troopNames_, item.troopId));
  list_->addItem(QString());  // the row that appends
  list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
}

void TEncounterBox::EditRow(int row) {
  // A row past the last entry has no item and means append, which is refused once the list holds
  // kMaxEntries entries.
  const TLcfEncountItem* item = row < encounters_.Count() ? encounters_.ItemAt(row) : nullptr;
  if (!item && encounters_.Count() >= encounterlist::kMaxEntries) return;
  TFormEDMapEncount dialog(this, troopNames_, item ? item->troopId : lastTroopId);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // Only an accepted pick updates lastTroopId, so the next new entry starts on it.
  lastTroopId = dialog.TroopId();
  encounterlist::SetTroop(encounters_, row, dialog.TroopId());
  Refresh();
}

void TEncounterBox::Cut() {
  // Copies first, so the clipboard holds the entry that Delete removes.
  Copy();
  Delete();
}

void TEncounterBox::Copy() {
  encounterlist::Copy(encounters_, CurrentRow(), clipboard_);
}

void TEncounterBox::Paste() {
  // Rows are rebuilt only when Paste reports a change.
  if (encounterlist::Paste(encounters_, CurrentRow(), clipboard_)) Refresh();
}

void TEncounterBox::Delete() {
  encounterlist::Delete(encounters_, CurrentRow());
  Refresh();
}

}  // namespace tessaly
