/*
 * Implements the page building blocks. BoundGroup moves controls built by the binder into a
 * two-column grid. The sound, material and switch boxes read their target through a callback each
 * time, run a picker from PickerServices on a click, write the result back and then call their
 * changed callback; a null target blanks their text and makes a click do nothing. The
 * counted-chain helpers treat the first zero entry as the end of a list, and TFlagList shows
 * per-ID flags of the current record as check boxes.
 */
#include "editor/dbedit/PageForms.h"

#include <QCheckBox>
#include <QGridLayout>

#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

// Reparents controls and labels that the binder created under another parent into the group. Only
// column 1 stretches, so labels keep their width and controls take the spare room.
QGroupBox* BoundGroup(const TFieldBinder& binder, QWidget* parent, const QString& title,
                      std::initializer_list<const char*> names) {
  auto* group = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const char* name : names) {
    if (!name) {
      ++row;
      continue;
    }
    QWidget* control = binder.Control(name);
    control->setParent(group);
    if (QLabel* label = binder.Label(name)) {
      label->setParent(group);
      grid->addWidget(label, row, 0);
      grid->addWidget(control, row, 1);
    } else {
      grid->addWidget(control, row, 0, 1, 2);
    }
    ++row;
  }
  grid->setColumnStretch(1, 1);
  return group;
}

void FillComboLines(QComboBox* combo, std::initializer_list<const char*> captions) {
  // Signals are blocked so that clearing and refilling send no index-change signals to connected
  // handlers.
  QSignalBlocker block(combo);
  combo->clear();
  for (const char* caption : captions) combo->addItem(QString::fromUtf8(caption));
}

QString SoundText(const TLcfSound& sound, CodePage codePage) {
  return sound.fileName.empty() ? QString::fromLatin1(kSoundOff) : ProjectText(sound.fileName, codePage);
}

QString MaterialText(const ByteString& name, CodePage codePage) {
  return name.empty() ? QStringLiteral("(None)") : ProjectText(name, codePage);
}

TSoundBox::TSoundBox(CodePage codePage, std::function<TLcfSound*()> sound, std::function<void()> changed,
                     QWidget* parent)
    : TDashBox(parent), codePage_(codePage), sound_(std::move(sound)), changed_(std::move(changed)) {
  // The button's state depends on whether a sound picker is installed at construction time. Pick
  // checks again when clicked.
  Button()->setEnabled(static_cast<bool>(PickerServices::Shared().pickSound));
  connect(this, &TDashBox::Clicked, this, &TSoundBox::Pick);
}

void TSoundBox::Refresh() {
  TLcfSound* sound = sound_();
  SetText(sound ? SoundText(*sound, codePage_) : QString());
}

void TSoundBox::Pick() {
  TLcfSound* sound = sound_();
  const auto& pick = PickerServices::Shared().pickSound;
  if (!sound || !pick) return;
  // The kSoundOff name is passed to the picker as an empty name, and an empty result is stored
  // back as kSoundOff, so the picker never sees that marker. A cancel returns before any field is
  // written.
  SoundChoice choice{sound->fileName == kSoundOff ? std::string() : sound->fileName, sound->volume,
                     sound->tempo, sound->balance};
  if (!pick(window(), choice)) return;
  sound->fileName = choice.name.empty() ? std::string(kSoundOff) : choice.name;
  sound->volume = choice.volume;
  sound->tempo = choice.tempo;
  sound->balance = choice.balance;
  Refresh();
  changed_();
}

TMaterialBox::TMaterialBox(const char* folder, CodePage codePage, std::function<ByteString*()> name,
                           std::function<void()> changed, QWidget* parent)
    : TDashBox(parent),
      folder_(folder),
      codePage_(codePage),
      name_(std::move(name)),
      changed_(std::move(changed)) {
  Button()->setEnabled(static_cast<bool>(PickerServices::Shared().pickMaterial));
  connect(this, &TDashBox::Clicked, this, &TMaterialBox::Pick);
}

void TMaterialBox::Refresh() {
  ByteString* name = name_();
  SetText(name ? MaterialText(*name, codePage_) : QString());
}

void TMaterialBox::Pick() {
  ByteString* name = name_();
  const auto& pick = PickerServices::Shared().pickMaterial;
  if (!name || !pick) return;
  // The picker edits a copy. The record changes only when it returns true, and changed_ runs then
  // even if the name stayed the same.
  MaterialChoice choice{folder_, *name};
  if (!pick(window(), choice)) return;
  *name = choice.name;
  Refresh();
  changed_();
}

TPickBox::TPickBox(bool available, std::function<QString()> text, std::function<bool(QWidget*)> pick,
                   std::function<void()> changed, QWidget* parent)
    : TDashBox(parent), text_(std::move(text)), pick_(std::move(pick)), changed_(std::move(changed)) {
  Button()->setEnabled(available);
  // A click calls pick_ only when available was true, and it refreshes and calls changed_ only
  // when pick_ reports a change.
  connect(this, &TDashBox::Clicked, this, [this, available] {
    if (!available || !pick_(window())) return;
    Refresh();
    changed_();
  });
}

void ShowCountedChain(std::span<QComboBox* const> combos, const std::function<int(int slot)>& entry) {
  bool open = true;
  for (size_t slot = 0; slot < combos.size(); ++slot) {
    QComboBox* combo = combos[slot];
    QSignalBlocker block(combo);
    const int value = open ? entry(static_cast<int>(slot)) : 0;
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
    combo->setEnabled(open);
    open = open && value != 0;
  }
}

void ChooseCountedEntry(const CountedList& list, int slot, int value) {
  // Only a nonzero value at or past the count grows the list, to slot + 1. For example, with count
  // 2, value 4 in slot 2 sets the count to 3 before setEntry runs. A zero goes to setEntry with no
  // change of the count here.
  if (value != 0 && slot >= list.count()) list.setCount(slot + 1);
  list.setEntry(slot, value);
}

QString ReferenceText(const TCatalog& catalog, int32_t id, CodePage codePage) {
  const TCatalogItem* item = catalog.FindById(id);
  // %.4d pads to at least four digits, so 7 gives "0007:" and 12345 prints in full.
  return QString::asprintf("%.4d:", id) + (item ? ProjectText(item->name, codePage) : QStringLiteral("?"));
}

QString SwitchReferenceText(const TLcfDataBase& database, int32_t id, CodePage codePage) {
  return ReferenceText(database.switches, id, codePage);
}

TSwitchBox::TSwitchBox(TLcfDataBase& database, CodePage codePage, std::function<int32_t*()> id,
                       std::function<void()> changed, QWidget* parent)
    : TDashBox(parent),
      database_(database),
      codePage_(codePage),
      id_(std::move(id)),
      changed_(std::move(changed)) {
  Button()->setEnabled(static_cast<bool>(PickerServices::Shared().pickSwitch));
  connect(this, &TDashBox::Clicked, this, &TSwitchBox::Pick);
}

void TSwitchBox::Refresh() {
  int32_t* id = id_();
  SetText(id ? SwitchReferenceText(database_, *id, codePage_) : QString());
}

void TSwitchBox::Pick() {
  int32_t* id = id_();
  const auto& pick = PickerServices::Shared().pickSwitch;
  if (!id || !pick) return;
  int32_t chosen = *id;
  bool namesChanged = false;
  const bool picked = pick(window(), database_, chosen, namesChanged);
  // The picker can report renamed switches even when cancelled. In that case the box is refreshed
  // and changed_ runs, but the ID is left as it was.
  if (!picked && !namesChanged) return;
  if (picked) *id = chosen;
  Refresh();
  changed_();
}

// Only grows the flag arrays up to the current state and attribute counts; longer arrays stay as
// they are.
void PrepareEffectFlags(EffectFlags& record, const TLcfDataBase& database) {
  if (record.stateFlags.size() < static_cast<size_t>(database.states.Count()))
    record.ResizeStateFlags(database.states.Count());
  if (record.attributeFlags.size() < static_cast<size_t>(database.attributes.Count()))
    record.ResizeAttributeFlags(database.attributes.Count());
}

TFlagList::TFlagList(const TCatalog& names, CodePage codePage, std::function<uint8_t(int32_t id)> get,
                     std::function<void(int32_t id, uint8_t flag)> set, QWidget* parent)
    : QListWidget(parent), get_(std::move(get)), set_(std::move(set)) {
  // Each line keeps its record ID under Qt::UserRole, and the handler and Refresh use that ID to
  // call set_ and get_. Lines can be checked but not selected.
  for (int index = 0; index < names.Count(); ++index) {
    auto* line = new QListWidgetItem(RecordListLine(names, index, codePage), this);
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    line->setData(Qt::UserRole, names.ItemAt(index)->Id());
    line->setCheckState(Qt::Unchecked);
  }
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* line) {
    set_(line->data(Qt::UserRole).toInt(), line->checkState() == Qt::Checked ? 1 : 0);
    emit Changed();
  });
}

void TFlagList::Refresh() {
  // itemChanged fires on any change to an item, so signals are blocked here so that showing a
  // record does not call set_ or emit Changed.
  QSignalBlocker block(this);
  for (int row = 0; row < count(); ++row) {
    QListWidgetItem* line = item(row);
    line->setCheckState(get_(line->data(Qt::UserRole).toInt()) != 0 ? Qt::Checked : Qt::Unchecked);
  }
}

}  // namespace tessaly
