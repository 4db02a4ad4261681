/*
 * Builds the item page, whose controls are grouped by the kind of item: ItemGroupsOf maps an item
 * type to a mask of groups, and UpdateView shows only the group boxes whose bit is in that mask,
 * retitling them with captions from ItemCaptionsOf. Bound rows cover most fields, while the users
 * list, the state and element flag lists, the switch picker and the animation previews are wired
 * by hand to the current record. The users list is rebuilt whenever the database-wide choice
 * between listing actors or classes changes, since it is built over one catalog or the other.
 * PrepareRecord readies the record before editing, and LoadControls refreshes every hand-wired
 * control.
 */
#include "editor/dbedit/ED_Item.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/SelAnimation.h"
#include "editor/dbedit/SelCBASkill.h"
#include "editor/dbedit/WeaponPreview.h"

namespace tessaly {

namespace {

using I = TLcfItemItem;

// Masks of the groups each kind of item shows: use items get the users list and the consumption
// limit, and equipment gets the users list, modifiers, elements, states and skill groups.
constexpr unsigned kUseGroups = kItemUsers | kItemConsumption;
constexpr unsigned kEquipmentGroups = kItemUsers | kItemModifiers | kItemElements | kItemStates | kItemSkill;

// CheckBox5 and CheckBox10 both bind cannotUnequip; one sits in the weapon effects group and the
// other in the armour effects group, and ItemGroupsOf never shows both for one type.
std::vector<FieldBinding> ItemFields(TDataBaseContext& context) {
  return {
      TextRow<I>("OverEdit1", "Name", &I::name, 20, true),
      TextRow<I>("OverEdit2", "Description", &I::description, 50),
      ByteComboRow<I>("ComboBox1", "Type", &I::type, I::kNormalGoods),
      DialRow<I>("DialEdit1", "Cost", &I::price, 0, 999999),
      ComboRow<I>("ComboBox2", "Consumption Limit", &I::uses, 0),
      DialRow<I>("DialEdit2", "Attack", &I::attackModifier, -500, 500),
      DialRow<I>("DialEdit3", "Defense", &I::defenseModifier, -500, 500),
      DialRow<I>("DialEdit4", "Mind", &I::mindModifier, -500, 500),
      DialRow<I>("DialEdit5", "Agility", &I::agilityModifier, -500, 500),
      PickRow<I>("ComboBox4", "Item Animation", &I::battleAnimation, AnimationPicker(context)),
      DialRow<I>("DialEdit6", "MP Cost", &I::mpCost, 0, 999),
      DialRow<I>("DialEdit7", "Accuracy (%)", &I::accuracy, 0, 100),
      DialRow<I>("DialEdit8", "Critical Rate (%)", &I::criticalRate, 0, 100),
      ByteComboRow<I>("ComboBox3", "Wield Type", &I::wield, I::kOneHanded),
      CheckRow<I>("CheckBox1", "Pre-Emptive Advantage during battle", &I::preemptive),
      CheckRow<I>("CheckBox2", "Attack twice at the same time", &I::attackTwice),
      CheckRow<I>("CheckBox3", "Attack all enemies at the same time", &I::attackAll),
      CheckRow<I>("CheckBox4", "Ignore enemy dodge rate", &I::ignoreEvasion),
      CheckRow<I>("CheckBox5", "Player can't unequip", &I::cannotUnequip),
      CheckRow<I>("CheckBox6", "Prevent Critical Hits", &I::preventCriticalHits),
      CheckRow<I>("CheckBox7", "Increase dodge rate for physical attacks", &I::raiseEvasion),
      CheckRow<I>("CheckBox8", "Half MP Cost", &I::halfMpCost),
      CheckRow<I>("CheckBox9", "Negate Terrain damage", &I::noTerrainDamage),
      CheckRow<I>("CheckBox10", "Player can't unequip", &I::cannotUnequip),
      CheckRow<I>("CheckBox11", "Use", &I::invokeSkill),
      ComboRow<I>("ComboBox5", "Skill", &I::skill, 1),
      DialRow<I>("DialEdit9", "HP (%)", &I::hpRecoveryPercent, 0, 100),
      DialRow<I>("DialEdit10", "HP plus", &I::hpRecoveryAmount, 0, 9999),
      DialRow<I>("DialEdit11", "MP (%)", &I::mpRecoveryPercent, 0, 100),
      DialRow<I>("DialEdit12", "MP plus", &I::mpRecoveryAmount, 0, 999),
      ByteComboRow<I>("ComboBox6", "Scope", &I::medicineScope, I::kOneAlly),
      CheckRow<I>("CheckBox12", "Only usable in menu", &I::menuOnly),
      CheckRow<I>("CheckBox13", "Only effective on dead actors", &I::deadActorsOnly),
      DialRow<I>("DialEdit13", "Max HP", &I::maxHpSeed, -50, 50),
      DialRow<I>("DialEdit14", "Max MP", &I::maxMpSeed, -50, 50),
      DialRow<I>("DialEdit15", "Attack", &I::attackSeed, -50, 50),
      DialRow<I>("DialEdit16", "Defense", &I::defenseSeed, -50, 50),
      DialRow<I>("DialEdit17", "Mind", &I::mindSeed, -50, 50),
      DialRow<I>("DialEdit18", "Agility", &I::agilitySeed, -50, 50),
      ByteComboRow<I>("ComboBox7", "", &I::usageMessage, I::kSameAsNormal),
      CheckRow<I>("CheckBox14", "Field", &I::usableInField),
      CheckRow<I>("CheckBox15", "Battle", &I::usableInBattle),
      ComboRow<I>("ComboBox8", "", &I::stateEffectMode, 0),
      DialRow<I>("DialEdit19", "Probability (%)", &I::stateChance, 0, 100),
  };
}

// Relies on the four armour types being consecutive in the type enumeration, from shield through
// accessory.
bool IsArmour(uint8_t type) {
  return type >= I::kShield && type <= I::kAccessory;
}

// Grows the usability flags to `count` entries when one is set; added entries
// keep the meaning of a missing one (may use), and an untouched item keeps its
// stored flags as they are.
void OpenUsability(TLcfItemItem& item, bool byClass, int32_t count) {
  // Example: with 3 stored flags and a count of 5, two entries of 1 are appended; when the flags
  // already reach count nothing is changed.
  Bytes& flags = byClass ? item.classUsability : item.actorUsability;
  if (flags.size() < static_cast<size_t>(count)) flags.resize(static_cast<size_t>(count), 1);
}

}  // namespace

// Normal goods and any unknown type get 0, so UpdateView hides every registered group and only the
// unregistered top group stays.
unsigned ItemGroupsOf(uint8_t type) {
  switch (type) {
    case I::kWeapon:
      return kEquipmentGroups | kItemWeapon | kItemWeaponEffects;
    case I::kShield:
    case I::kBody:
    case I::kHead:
    case I::kAccessory:
      return kEquipmentGroups | kItemArmourEffects;
    case I::kMedicine:
      return kUseGroups | kItemRecovery | kItemStates;
    case I::kBook:
      return kUseGroups | kItemSkill;
    case I::kSeed:
      return kUseGroups | kItemSeed;
    case I::kSpecial:
      return kUseGroups | kItemSkill | kItemUsageMessage;
    case I::kSwitch:
      return kUseGroups | kItemSwitch;
    default:
      return 0;
  }
}

ItemCaptions ItemCaptionsOf(const TLcfItemItem& item) {
  // Defaults serve use items: the users group reads Usable by, the other captions are empty, and
  // an empty first state line tells UpdateView to hide the state mode combo and chance row.
  ItemCaptions captions{"Usable by", "", "", {"", ""}, nullptr};
  if (item.type == I::kWeapon) {
    // For weapons the state combo offers Inflict or Heal, and the chance caption follows the
    // stored mode: 0 gives State Infliction, anything else State Removal.
    captions = {"Equipment Settings",
                "Attack Element",
                "Invoke Skill if used",
                {"Inflict", "Heal"},
                item.stateEffectMode == 0 ? "State Infliction" : "State Removal"};
  } else if (IsArmour(item.type)) {
    // Armour in any mode other than 0 gets a null chance caption, which UpdateView shows as an
    // empty label beside a disabled chance dial.
    captions = {"Equipment Settings",
                "Elemental Defense",
                "Invoke Skill if used",
                {"Resist", "Inflict"},
                item.stateEffectMode == 0 ? "State Resistance" : nullptr};
  } else if (item.type == I::kBook) {
    captions.skill = "Learned skills";
  } else if (item.type == I::kSpecial) {
    captions.skill = "Skill to activate";
  }
  return captions;
}

TFormEDItem::TFormEDItem(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Items", clipformat::kItems}, context.database.items, owner) {
  setObjectName(QStringLiteral("FormEDItem"));
  // The lines are filled after Bind, since Bind creates the combos; the skill combo lists names
  // from the skills catalog.
  TFieldBinder& b = Bind(ItemFields(context));
  FillComboLines(b.As<QComboBox>("ComboBox1"),
                 {"Normal Goods", "Weapon", "Shield", "Body", "Head", "Accessory", "Medicine", "Book", "Seed",
                  "Special", "Switch"});
  FillComboLines(b.As<QComboBox>("ComboBox2"), {"No Limit", "1 (Default)", "2", "3", "4", "5"});
  FillComboLines(b.As<QComboBox>("ComboBox3"), {"One-handed", "Two-handed"});
  FillComboLines(b.As<QComboBox>("ComboBox6"), {"One Ally", "All Allies"});
  FillComboLines(b.As<QComboBox>("ComboBox7"), {"Same as normal items", "Based on activated skill settings"});
  FillNameCombo(b.As<QComboBox>("ComboBox5"), context.database.skills, context.codePage, false);
  BuildLayout();
  Start();
}

// Records a box under its group bit so UpdateView can show, hide or retitle it by that bit, and
// passes the box through for chaining.
QGroupBox* TFormEDItem::Group(unsigned group, QGroupBox* box) {
  groups_[group] = box;
  return box;
}

void TFormEDItem::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  auto* left = new QVBoxLayout;
  left->addWidget(BoundGroup(b, body, QString(), {"OverEdit1", "OverEdit2", "ComboBox1", "DialEdit1"}));
  left->addWidget(Group(kItemConsumption, BoundGroup(b, body, QString(), {"ComboBox2"})));
  usersGroup_ = Group(kItemUsers, new QGroupBox(body));
  auto* usersColumn = new QVBoxLayout(usersGroup_);
  auto* modes = new QHBoxLayout;
  byActor_ = new QRadioButton(QStringLiteral("Actors"), usersGroup_);
  byActor_->setObjectName(QStringLiteral("RadioActors"));
  byClass_ = new QRadioButton(QStringLiteral("Class"), usersGroup_);
  byClass_->setObjectName(QStringLiteral("RadioClass"));
  modes->addWidget(byActor_);
  modes->addWidget(byClass_);
  usersColumn->addLayout(modes);
  connect(byClass_, &QRadioButton::toggled, this, &TFormEDItem::UsersModeClick);
  left->addWidget(usersGroup_, 1);

  auto* middle = new QVBoxLayout;
  middle->addWidget(Group(kItemModifiers, BoundGroup(b, body, QStringLiteral("Parameter Modifiers"),
                                                     {"DialEdit2", "DialEdit3", "DialEdit4", "DialEdit5"})));
  // The previews are placed at row 1 of this grid, the slot after the animation combo where the
  // list holds nullptr.
  QGroupBox* animations =
      BoundGroup(b, body, QStringLiteral("Animations"),
                 {"ComboBox4", nullptr, "DialEdit6", "DialEdit7", "DialEdit8", "ComboBox3"});
  auto* battlerSettings = new QPushButton(QStringLiteral("Battler Animation Settings..."), animations);
  battlerSettings->setObjectName(QStringLiteral("ButtonCBA"));
  connect(battlerSettings, &QPushButton::clicked, this, &TFormEDItem::BattlerSettingsClick);
  auto* animationGrid = static_cast<QGridLayout*>(animations->layout());
  animation_ = NewPageAnimationPreview(context_, animations);
  animation_->SetPlaying(true);
  battler_ = new TWeaponBattlerPreview(context_.resolver, animations);
  battler_->setObjectName(QStringLiteral("WeaponBattlerPreview"));
  auto* previews = new QHBoxLayout;
  previews->addWidget(animation_);
  previews->addWidget(battler_);
  previews->addStretch(1);
  animationGrid->addLayout(previews, 1, 1);
  // rowCount() puts the settings button in a new row below every row already in the grid, spanning
  // both columns.
  animationGrid->addWidget(battlerSettings, animationGrid->rowCount(), 0, 1, 2);
  middle->addWidget(Group(kItemWeapon, animations));
  middle->addWidget(Group(kItemWeaponEffects,
                          BoundGroup(b, body, QStringLiteral("Effect(s)"),
                                     {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"})));
  middle->addWidget(Group(kItemArmourEffects,
                          BoundGroup(b, body, QStringLiteral("Effect(s)"),
                                     {"CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9", "CheckBox10"})));
  middle->addWidget(Group(kItemSkill, BoundGroup(b, body, QString(), {"CheckBox11", "ComboBox5"})));
  middle->addWidget(Group(kItemRecovery, BoundGroup(b, body, QStringLiteral("Recovery"),
                                                    {"DialEdit9", "DialEdit10", "DialEdit11", "DialEdit12",
                                                     "ComboBox6", "CheckBox12", "CheckBox13"})));
  middle->addWidget(Group(kItemSeed, BoundGroup(b, body, QStringLiteral("Parameter Modifiers"),
                                                {"DialEdit13", "DialEdit14", "DialEdit15", "DialEdit16",
                                                 "DialEdit17", "DialEdit18"})));
  middle->addWidget(
      Group(kItemUsageMessage, BoundGroup(b, body, QStringLiteral("Usage message"), {"ComboBox7"})));
  QGroupBox* switchGroup =
      Group(kItemSwitch, BoundGroup(b, body, QStringLiteral("Occasion"), {"CheckBox14", "CheckBox15"}));
  switch_ = new TSwitchBox(
      context_.database, context_.codePage,
      [this]() -> int32_t* { return Item() ? &Item()->switchId : nullptr; }, [this] { DoModified(); },
      switchGroup);
  switch_->setObjectName(QStringLiteral("DashBox1"));
  auto* switchGrid = static_cast<QGridLayout*>(switchGroup->layout());
  switchGrid->addWidget(new QLabel(QStringLiteral("Switch Toggle ON/OFF"), switchGroup), 2, 0);
  switchGrid->addWidget(switch_, 2, 1);
  middle->addWidget(switchGroup);
  middle->addStretch(1);

  auto* right = new QVBoxLayout;
  QGroupBox* statesGroup = Group(kItemStates, BoundGroup(b, body, QStringLiteral("States"), {"ComboBox8"}));
  // The list reads and writes each state's flag through the current item; the setter does nothing
  // when no record is current.
  states_ = new TFlagList(
      context_.database.states, context_.codePage, [this](int32_t id) { return Item()->StateFlag(id); },
      [this](int32_t id, uint8_t flag) {
        if (Item()) Item()->SetStateFlag(id, flag);
      },
      statesGroup);
  states_->setObjectName(QStringLiteral("ListStates"));
  auto* statesGrid = static_cast<QGridLayout*>(statesGroup->layout());
  statesGrid->addWidget(states_, 1, 0, 1, 2);
  // The chance dial and its label are moved from where the binder placed them into row 2 of the
  // states grid, under the flag list.
  QWidget* chance = b.Control("DialEdit19");
  chance->setParent(statesGroup);
  b.Label("DialEdit19")->setParent(statesGroup);
  statesGrid->addWidget(b.Label("DialEdit19"), 2, 0);
  statesGrid->addWidget(chance, 2, 1);
  connect(states_, &TFlagList::Changed, this, [this] { DoModified(); });
  right->addWidget(statesGroup, 1);
  QGroupBox* elementsGroup = Group(kItemElements, new QGroupBox(body));
  elements_ = new TFlagList(
      context_.database.attributes, context_.codePage,
      [this](int32_t id) { return Item()->AttributeFlag(id); },
      [this](int32_t id, uint8_t flag) {
        if (Item()) Item()->SetAttributeFlag(id, flag);
      },
      elementsGroup);
  elements_->setObjectName(QStringLiteral("ListElements"));
  connect(elements_, &TFlagList::Changed, this, [this] { DoModified(); });
  (new QVBoxLayout(elementsGroup))->addWidget(elements_);
  right->addWidget(elementsGroup, 1);

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 1);
  columns->addLayout(middle, 1);
  columns->addLayout(right, 1);
  // The users list is built last, once usersGroup_ and both radio buttons exist.
  RebuildUsers();
}

void TFormEDItem::RebuildUsers() {
  // Deleting the old list also drops it from the group's layout, so the new list added below takes
  // its place.
  delete users_;
  const bool byClass = ByClass();
  // The catalog follows ByClass(): class names when listing by class, actor names otherwise.
  const TCatalog& names = byClass ? static_cast<const TCatalog&>(context_.database.classes)
                                  : static_cast<const TCatalog&>(context_.database.actors);
  users_ = new TFlagList(
      names, context_.codePage, [this, byClass](int32_t id) { return Item()->Usability(id, byClass); },
      [this, byClass](int32_t id, uint8_t flag) {
        if (!Item()) return;
        // The stored flags are grown before the write so that an id past their end can be set, and
        // the entries added in between read as usable.
        OpenUsability(*Item(), byClass, id);
        Item()->SetUsability(id, byClass, flag);
      },
      usersGroup_);
  users_->setObjectName(QStringLiteral("ListUsers"));
  connect(users_, &TFlagList::Changed, this, [this] { DoModified(); });
  usersGroup_->layout()->addWidget(users_);
  // Signals are blocked while the matching radio button is checked, so UsersModeClick is not
  // called back into a second rebuild.
  QSignalBlocker blockActor(byActor_);
  QSignalBlocker blockClass(byClass_);
  (byClass ? byClass_ : byActor_)->setChecked(true);
}

void TFormEDItem::UsersModeClick(bool byClass) {
  // toggled fires both when the class button is checked and when it is unchecked; the early return
  // skips any call whose mode already matches.
  if (byClass == ByClass()) return;
  // The choice lives in the system record, shared by all items, so switching it changes the list
  // for every item and marks the database modified.
  context_.database.system.usableBy = byClass ? 1 : 0;
  RebuildUsers();
  if (Item()) users_->Refresh();
  DoModified();
}

void TFormEDItem::PrepareRecord() {
  // The record is readied with the current actor count, then its effect flags against the
  // database, before any control reads it.
  Item()->PrepareForEditing(context_.database.actors.Count());
  PrepareEffectFlags(*Item(), context_.database);
}

void TFormEDItem::LoadControls() {
  users_->Refresh();
  states_->Refresh();
  elements_->Refresh();
  switch_->Refresh();
  ShowAnimation();
  ShowBattler();
}

void TFormEDItem::ShowAnimation() {
  animation_->ShowAnimation(context_.database.animations.FindById(Item()->battleAnimation));
}

void TFormEDItem::ShowBattler() {
  const TLcfCBADataItem* setting = PreviewActorSetting(*Item(), context_.database.actors.Count());
  battler_->SetBattler(
      setting ? context_.database.battlerAnimations.FindById(setting->battlerAnimation) : nullptr, setting);
}

void TFormEDItem::FieldWritten(const FieldBinding& row) {
  // The animation preview is redrawn only when the animation picker was the row written.
  if (std::string_view(row.objectName) == "ComboBox4") ShowAnimation();
  TFormDataListPage::FieldWritten(row);
  UpdateView();
}

void TFormEDItem::UpdateView() {
  const TLcfItemItem* item = Item();
  if (!item) return;
  const unsigned shown = ItemGroupsOf(item->type);
  // Example: a Book gives kUseGroups | kItemSkill, so the consumption, users and skill groups show
  // and every other group is hidden.
  for (auto [group, box] : groups_) box->setVisible((shown & group) != 0);
  const ItemCaptions captions = ItemCaptionsOf(*item);
  usersGroup_->setTitle(QString::fromLatin1(captions.users));
  groups_[kItemElements]->setTitle(QString::fromLatin1(captions.elements));
  groups_[kItemSkill]->setTitle(QString::fromLatin1(captions.skill));
  const TFieldBinder& b = *Binder();
  // Only weapons and armour choose whether to invoke their skill.
  b.Control("CheckBox11")->setVisible(item->type == I::kWeapon || IsArmour(item->type));
  auto* effect = b.As<QComboBox>("ComboBox8");
  // A non-empty first state line marks a weapon or armour, whose combo offers two modes; it is
  // refilled each time because the two types use different lines, with signals blocked so the
  // refill writes nothing back.
  const bool twoWay = *captions.stateLines[0] != '\0';
  effect->setVisible(twoWay);
  if (twoWay) {
    QSignalBlocker block(effect);
    effect->clear();
    for (const char* line : captions.stateLines) effect->addItem(QString::fromLatin1(line));
    // Any stored mode other than 1 shows as the first line.
    effect->setCurrentIndex(item->stateEffectMode == 1 ? 1 : 0);
  }
  b.Label("DialEdit19")->setText(QString::fromLatin1(captions.stateChance ? captions.stateChance : ""));
  b.Label("DialEdit19")->setVisible(twoWay);
  b.Control("DialEdit19")->setVisible(twoWay);
  // The dial stays visible but disabled when the caption is null, as for armour in its second
  // mode.
  b.Control("DialEdit19")->setEnabled(captions.stateChance != nullptr);
}

void TFormEDItem::BattlerSettingsClick() {
  TLcfItemItem* item = Item();
  // Only an accepted dialog updates the battler preview and marks the page modified.
  if (!item || !RunSelCBASkill(context_, item->battlerSettings, item->previewActor, this)) return;
  ShowBattler();
  DoModified();
}

TFormDataBaseBase* CreateItemPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDItem(context, tab, owner);
}

}  // namespace tessaly
