// The five equipment lists of an actor, shared by the actor page and the
// battle test dialog: weapon, shield (a second weapon with dual wield), body,
// head and accessory, each "(None)" and the items the actor may equip, with
// the two-handed weapon rule applied on every choice.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <array>
#include <functional>
#include <vector>

#include "core/database/LD_Player.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

// The items offered in an equipment slot (0 weapon, 1 shield or second weapon
// with dual wield, 2 body, 3 head, 4 accessory): 0 for "(None)", then every item
// of that kind the actor may equip, in catalog order.
std::vector<int32_t> EquipmentChoices(const TLcfPlayerItem& actor, int slot, const TLcfItem& items,
                                      bool byClass);

class TEquipmentLists {
 public:
  // Labels and lists in rows 0 to 4 of Layout(); the lists are named by
  // `namePattern` with the slot number 1 to 5 as "%1".
  TEquipmentLists(QWidget* parent, const TDataBaseContext& context, const QString& namePattern);

  QGridLayout* Layout() const { return grid_; }
  QComboBox* List(int slot) const { return lists_[size_t(slot)]; }

  // Rebuilds the lists for the actor and selects the items of `held`; an
  // item not offered shows as "(None)" and is kept.
  void Show(const TLcfPlayerItem& actor, const EquipmentSlots& held);
  void SetEnabled(bool enabled);

  // After a choice, with the equipment as the rule left it.
  std::function<void(const EquipmentSlots&)> changed;

 private:
  void Select();
  void Chosen(int slot);

  const TDataBaseContext& context_;
  QGridLayout* grid_;
  std::array<QLabel*, TLcfPlayerItem::kEquipmentSlots> labels_{};
  std::array<QComboBox*, TLcfPlayerItem::kEquipmentSlots> lists_{};
  std::array<std::vector<int32_t>, TLcfPlayerItem::kEquipmentSlots> ids_;
  EquipmentSlots slots_{};
};

}  // namespace tessaly
