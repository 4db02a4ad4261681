#include "editor/dbedit/EquipmentLists.h"

#include <QSignalBlocker>
#include <algorithm>

#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

namespace {

constexpr const char* kCaptions[] = {"Weapon:", "Shield:", "Body:", "Head:", "Accessory:"};
constexpr TLcfItemItem::Type kSlotTypes[] = {TLcfItemItem::kWeapon, TLcfItemItem::kShield,
                                             TLcfItemItem::kBody, TLcfItemItem::kHead,
                                             TLcfItemItem::kAccessory};

}  // namespace

std::vector<int32_t> EquipmentChoices(const TLcfPlayerItem& actor, int slot, const TLcfItem& items,
                                      bool byClass) {
  std::vector<int32_t> ids{0};
  if (slot < 0 || slot >= TLcfPlayerItem::kEquipmentSlots) return ids;
  // With dual wield, slot 1 offers weapons in place of shields.
  TLcfItemItem::Type type = slot == 1 && actor.dualWield ? TLcfItemItem::kWeapon : kSlotTypes[slot];
  for (const TLcfItemItem& item : items) {
    if (item.type == type && actor.MayEquip(item, byClass)) ids.push_back(item.Id());
  }
  return ids;
}

TEquipmentLists::TEquipmentLists(QWidget* parent, const TDataBaseContext& context, const QString& namePattern)
    : context_(context), grid_(new QGridLayout) {
  for (int slot = 0; slot < TLcfPlayerItem::kEquipmentSlots; ++slot) {
    labels_[size_t(slot)] = new QLabel(QString::fromLatin1(kCaptions[slot]), parent);
    QComboBox* list = new QComboBox(parent);
    LimitComboWidth(list);
    list->setObjectName(namePattern.arg(slot + 1));
    grid_->addWidget(labels_[size_t(slot)], slot, 0);
    grid_->addWidget(list, slot, 1);
    // activated fires only on a user's choice, not on setCurrentIndex from Select.
    QObject::connect(list, &QComboBox::activated, parent, [this, slot] { Chosen(slot); });
    lists_[size_t(slot)] = list;
  }
}

void TEquipmentLists::Show(const TLcfPlayerItem& actor, const EquipmentSlots& held) {
  // A nonzero usableBy makes MayEquip check the class as well.
  const bool byClass = context_.database.system.usableBy != 0;
  slots_ = held;
  labels_[1]->setText(QString::fromLatin1(actor.dualWield ? "Weapon:" : "Shield:"));
  for (size_t slot = 0; slot < lists_.size(); ++slot) {
    ids_[slot] = EquipmentChoices(actor, int(slot), context_.database.items, byClass);
    // Signals stay blocked while a list is cleared and refilled.
    QSignalBlocker block(lists_[slot]);
    lists_[slot]->clear();
    for (int32_t id : ids_[slot]) {
      const TCatalogItem* item = context_.database.items.FindById(id);
      // An ID missing from the catalog also shows as "(None)".
      lists_[slot]->addItem(id == 0 || !item ? QStringLiteral("(None)")
                                             : ProjectText(item->name, context_.codePage));
    }
  }
  Select();
}

void TEquipmentLists::SetEnabled(bool enabled) {
  for (QComboBox* list : lists_) list->setEnabled(enabled);
}

void TEquipmentLists::Select() {
  for (size_t slot = 0; slot < lists_.size(); ++slot) {
    const std::vector<int32_t>& ids = ids_[slot];
    const auto found = std::find(ids.begin(), ids.end(), slots_[slot]);
    QSignalBlocker block(lists_[slot]);
    lists_[slot]->setCurrentIndex(found == ids.end() ? 0 : int(found - ids.begin()));
  }
}

void TEquipmentLists::Chosen(int slot) {
  const int line = lists_[size_t(slot)]->currentIndex();
  // Guards against -1 from an empty list.
  if (line < 0 || size_t(line) >= ids_[size_t(slot)].size()) return;
  ChooseEquipment(slots_, slot, ids_[size_t(slot)][size_t(line)], context_.database.items);
  // Select runs on every slot because ChooseEquipment may have changed slots besides this one.
  Select();
  if (changed) changed(slots_);
}

}  // namespace tessaly
