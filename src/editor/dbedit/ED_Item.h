// "Items": the item page of the database window. The item type decides which
// groups of controls show.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <map>

#include "core/database/LD_Item.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

class TAnimationPreview;
class TWeaponBattlerPreview;

// The groups of the items page.
enum ItemGroup : unsigned {
  kItemUsers = 1u << 0,  // "Usable by", or "Equipment Settings" for equipment
  kItemConsumption = 1u << 1,
  kItemModifiers = 1u << 2,
  kItemElements = 1u << 3,
  kItemStates = 1u << 4,
  kItemWeapon = 1u << 5,  // animations, MP cost, accuracy, critical rate, wield type
  kItemWeaponEffects = 1u << 6,
  kItemArmourEffects = 1u << 7,
  kItemSkill = 1u << 8,  // invoked, learned or activated skill
  kItemRecovery = 1u << 9,
  kItemSeed = 1u << 10,
  kItemUsageMessage = 1u << 11,
  kItemSwitch = 1u << 12,
};

// The groups shown for an item type (0 "Normal Goods" … 10 "Switch"); the plain
// goods groups only for an unknown type.
unsigned ItemGroupsOf(uint8_t type);

// Captions that depend on the type and the state choice.
struct ItemCaptions {
  const char* users;
  const char* elements;
  const char* skill;
  std::array<const char*, 2> stateLines;  // the state effect choice; empty for medicine
  const char* stateChance;                // null: the chance is closed
};
ItemCaptions ItemCaptionsOf(const TLcfItemItem& item);

class TFormEDItem : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDItem(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfItemItem* Item() const { return static_cast<TLcfItemItem*>(CurrentRecord()); }
  bool ByClass() const { return context_.database.system.usableBy != 0; }
  void UpdateView() override;
  void UsersModeClick(bool byClass);

 protected:
  void PrepareRecord() override;
  void LoadControls() override;
  void FieldWritten(const FieldBinding& row) override;

 private:
  void BuildLayout();
  // Opens the weapon settings dialog on the weapon's per-actor battler settings.
  void BattlerSettingsClick();
  void RebuildUsers();
  // Plays the chosen battle animation in the preview box.
  void ShowAnimation();
  // Shows the preview actor's battler as the weapon's battler settings choose.
  void ShowBattler();
  QGroupBox* Group(unsigned group, QGroupBox* box);

  std::map<unsigned, QGroupBox*> groups_;
  QGroupBox* usersGroup_;
  QRadioButton* byActor_;
  QRadioButton* byClass_;
  TFlagList* users_ = nullptr;
  TFlagList* states_;
  TFlagList* elements_;
  TSwitchBox* switch_;
  TAnimationPreview* animation_;
  TWeaponBattlerPreview* battler_;
};

TFormDataBaseBase* CreateItemPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
