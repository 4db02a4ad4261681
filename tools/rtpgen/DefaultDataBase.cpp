/*
 * Builds the default game database of the run-time package in memory and writes it to a file.
 * BuildDefaultDataBase resets the database and then runs one helper per record table; each helper
 * fills records from a local constant table. Records refer to each other only by number: the enums
 * below fix the IDs, and each table's row order must match them. The tile set records name the
 * sheets from ChipSetArt.h and use the palette layout given by kAutotile and kLower.
 * WriteDefaultDataBase builds into a fresh database, calls PrepareForSave and writes the encoded
 * bytes with WriteFileAtomically.
 */
#include "DefaultDataBase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "BattleArt.h"
#include "ChipSetArt.h"
#include "SceneArt.h"
#include "SystemArt.h"
#include "core/storage/FileIo.h"

namespace rtpgen {

using namespace tessaly;

namespace {

// IDs the records below refer to each other by.
enum AnimationId {
  // IDs start at 1 because every table below is stored with Obtain(i + 1). The order of each enum
  // must therefore match the row order of its table; for example, "Shockwave" is the fourth row of
  // the animation table and so gets ID 4, kShockwave. kExplosion (11) has no table row and is
  // filled on its own after the ten rows.
  kSlash = 1,
  kHit,
  kClaw,
  kShockwave,
  kBurst,
  kFire,
  kIce,
  kThunder,
  kHeal,
  kMagicRing,
  kExplosion
};
// Matches the row order of the states table in AddTerrainAttributesStates.
// AddTerrainAttributesStates also compares i + 1 against these values to pick per-state settings.
enum StateId { kKnockOut = 1, kPoison, kSleep, kBlind, kSilence, kConfusion };
// Matches the terrain table: kShallows = 7 is its seventh row. The tile set rules use these values
// as terrain IDs.
enum TerrainId { kGrassland = 1, kForest, kDesert, kSnowfield, kCave, kCastle, kShallows, kOcean };
// Matches the row order of the items table. AddItems compares i + 1 against these values to give
// special handling, so reordering one without the other moves the two-handed flag or the recovery
// effects to a different item.
enum ItemId {
  kPotion = 1,
  kHiPotion,
  kEther,
  kAntidote,
  kLifeHerb,
  kBronzeSword,
  kIronSword,
  kOakStaff,
  kHuntingBow,
  kBattleAxe,
  kLeatherShield,
  kLeatherArmour,
  kLeatherCap,
  kSilverRing,
};
// Matches the skills table in AddSkills. kSleepSkill (7) is the row named "Slumber".
enum SkillId {
  kHealSkill = 1,
  kFireSkill,
  kIceSkill,
  kThunderSkill,
  kPowerStrike,
  kCure,
  kSleepSkill,
  kQuake
};

// ---- actors and classes --------------------------------------------------------

struct Curves {
  // Values at level 1 and at kMaxLevel for each parameter index; SetCurves passes them in that
  // index order.
  int level1[kParameterCount];
  int level99[kParameterCount];
};

// Sets both end values of every parameter before it calls BendParameterCurve on that parameter's
// curve with 3. Battle command slots 0..3 get IDs 1..4, which SetBattleLayout gives to Attack,
// Skill, Defend and Item.
void SetCurves(TLcfPlayerBaseItem& record, const Curves& curves) {
  for (int p = 0; p < kParameterCount; ++p) {
    record.SetParameter(p, 1, curves.level1[p]);
    record.SetParameter(p, kMaxLevel, curves.level99[p]);
    BendParameterCurve(record.Curve(p), 3);
  }
  for (int slot = 0; slot < 4; ++slot) record.SetBattleCommand(slot, slot + 1);
}

// The class template. The skills pairs are (level, skill ID); for example, Mage learns Fire and
// Heal at level 1.
struct ClassEntry {
  const char* name;
  Curves curves;
  std::vector<std::pair<int, int>> skills;  // level, skill
};

// Row i becomes class i + 1. kActors[i].classId points back at it, which works because both tables
// list Knight, Ranger, Warrior and Mage in the same order.
const ClassEntry kClasses[] = {
    {"Knight", {{48, 12, 16, 16, 8, 10}, {3200, 300, 420, 460, 180, 240}}, {{5, kPowerStrike}}},
    {"Ranger", {{40, 16, 14, 10, 10, 16}, {2700, 400, 380, 300, 220, 420}}, {{3, kCure}, {12, kSleepSkill}}},
    {"Warrior", {{56, 6, 18, 12, 6, 9}, {3800, 150, 480, 380, 120, 220}}, {{4, kPowerStrike}, {20, kQuake}}},
    {"Mage",
     {{32, 30, 8, 8, 18, 12}, {2200, 900, 200, 240, 480, 300}},
     {{1, kFireSkill}, {1, kHealSkill}, {4, kIceSkill}, {8, kThunderSkill}, {10, kCure}}},
};

// Equipment holds five item IDs in the slot order written beside it, with 0 where the actor has
// nothing. AddClassesAndActors and SetSystem both read exactly five entries.
struct ActorEntry {
  const char* name;
  const char* title;
  int classId;
  int charIndex;
  std::vector<int> equipment;  // weapon, shield, armour, head, accessory
};

// Read by AddClassesAndActors, by AddBattlerAnimations for the record names and by SetSystem for
// the test party. charIndex serves as both the character index and the face index in "Actor1".
const ActorEntry kActors[] = {
    {"Alden", "Knight", 1, 0, {kBronzeSword, kLeatherShield, kLeatherArmour, kLeatherCap, 0}},
    {"Mira", "Ranger", 2, 1, {kHuntingBow, 0, kLeatherArmour, 0, 0}},
    {"Bram", "Warrior", 3, 2, {kBattleAxe, 0, kLeatherArmour, kLeatherCap, 0}},
    {"Sela", "Mage", 4, 3, {kOakStaff, 0, 0, 0, kSilverRing}},
};

// Generic over any catalog that has Clear and Obtain. IDs follow the list order from 1, not the
// learning level.
template <class Learning>
void Learn(Learning& catalog, const std::vector<std::pair<int, int>>& skills) {
  // Clearing first means only the listed entries remain, whatever the catalog held before.
  catalog.Clear();
  int id = 1;
  for (auto [level, skill] : skills) {
    auto& entry = catalog.Obtain(id++);
    entry.level = level;
    entry.skill = skill;
  }
}

// Runs four times over kClasses[i] and kActors[i], both of which have four rows. Class, actor and
// battler animation all share ID i + 1; AddBattlerAnimations creates the same four battler
// records.
void AddClassesAndActors(TLcfDataBase& db) {
  for (int i = 0; i < 4; ++i) {
    const ClassEntry& entry = kClasses[i];
    TLcfJobItem& job = db.classes.Obtain(i + 1);
    job.name = entry.name;
    SetCurves(job, entry.curves);
    job.battlerAnimation = i + 1;
    Learn(job.learnedSkills, entry.skills);

    const ActorEntry& actor = kActors[i];
    TLcfPlayerItem& player = db.actors.Obtain(i + 1);
    player.name = actor.name;
    player.nickname = actor.title;
    player.classId = actor.classId;
    player.characterFile = "Actor1";
    player.characterIndex = actor.charIndex;
    player.faceFile = "Actor1";
    player.faceIndex = actor.charIndex;
    player.maximumLevel = 50;
    player.battlerAnimation = i + 1;
    player.unarmedAnimation = kHit;
    // Called only after the class record is complete, so whatever it copies reflects the curves
    // and skills set above.
    player.CopyClassSettingsFrom(job);
    // Indexes the five-entry equipment vector; the size_t cast is only for the vector index.
    for (int slot = 0; slot < 5; ++slot) player.SetEquipment(slot, actor.equipment[size_t(slot)]);
  }
}

// ---- skills and items ------------------------------------------------------------

struct SkillEntry {
  // base is the skill's base value; 0 means the skill does not affect HP. attribute is an ID from
  // the attributes table, where 1 ("Sword") is the only physical one used here.
  const char* name;
  const char* description;
  int mp;
  uint8_t scope;
  int animation;
  int base;
  bool fieldUse;
  int attribute;  // 0 none
  int state;      // inflicted (or removed by healing skills), 0 none
};

// Row i becomes skill i + 1 in SkillId order; classes and enemies refer to these IDs.
void AddSkills(TLcfDataBase& db) {
  using S = TLcfSkillItem;
  const SkillEntry skills[] = {
      {"Heal", "Restores a little HP to one ally.", 4, S::kOneAlly, kHeal, 60, true, 0, 0},
      {"Fire", "Burns one enemy.", 5, S::kSingleEnemy, kFire, 45, false, 4, 0},
      {"Ice", "Freezes every enemy.", 8, S::kAllEnemies, kIce, 35, false, 5, 0},
      {"Thunder", "Strikes one enemy with lightning.", 10, S::kSingleEnemy, kThunder, 80, false, 6, 0},
      {"Power Strike", "A heavy blow at one enemy.", 3, S::kSingleEnemy, kShockwave, 30, false, 1, 0},
      {"Cure", "Cures poison for one ally.", 3, S::kOneAlly, kMagicRing, 0, true, 0, kPoison},
      {"Slumber", "Puts one enemy to sleep.", 4, S::kSingleEnemy, kMagicRing, 0, false, 0, kSleep},
      {"Quake", "Shakes the ground under every enemy.", 12, S::kAllEnemies, kBurst, 70, false, 0, 0},
  };
  // The count 8 must equal the number of rows in the table above.
  for (int i = 0; i < 8; ++i) {
    const SkillEntry& entry = skills[i];
    TLcfSkillItem& skill = db.skills.Obtain(i + 1);
    skill.name = entry.name;
    skill.description = entry.description;
    skill.mpCost = entry.mp;
    skill.scope = entry.scope;
    skill.battleAnimation = entry.animation;
    skill.baseValue = entry.base;
    // Derived from base. Cure and Slumber have base 0, so they are purely state skills.
    skill.affectsHp = entry.base > 0;
    skill.usableInField = entry.fieldUse;
    skill.usableInBattle = true;
    // Attribute 1 gives physicalRate 4 and magicalRate 0; every other value, including 0, gives 0
    // and 3. So Power Strike is physical, while Heal and Quake count as magical.
    skill.physicalRate = entry.attribute == 1 ? 4 : 0;
    skill.magicalRate = entry.attribute == 1 ? 0 : 3;
    // Attribute IDs index the attributes table in AddTerrainAttributesStates: 4 is Fire, 5 is Ice
    // and 6 is Thunder.
    if (entry.attribute) skill.SetAttributeFlag(entry.attribute, 1);
    if (entry.state) {
      skill.SetStateFlag(entry.state, 1);
      // A state skill with no HP effect that targets one ally removes its state; any other state
      // skill inflicts it. For example, Cure (base 0, kOneAlly) removes poison, while Slumber
      // (base 0, kSingleEnemy) inflicts sleep.
      skill.stateEffect = entry.base == 0 && entry.scope == S::kOneAlly ? S::kRemove : S::kInflict;
    }
  }
}

struct ItemEntry {
  const char* name;
  const char* description;
  uint8_t type;
  int price;
  // How power is used depends on type. For medicine it is the recovery amount, for weapons the
  // attack bonus and for shields and armour the defence bonus. The accessory ignores it.
  int power;  // recovery amount, or attack / defence bonus
  int animation;
};

// Row i becomes item i + 1 in ItemId order; the special cases below test i + 1 against those IDs.
void AddItems(TLcfDataBase& db) {
  using I = TLcfItemItem;
  const ItemEntry items[] = {
      {"Potion", "Restores 50 HP.", I::kMedicine, 20, 50, 0},
      {"Hi-Potion", "Restores 200 HP.", I::kMedicine, 80, 200, 0},
      {"Ether", "Restores 30 MP.", I::kMedicine, 120, 30, 0},
      {"Antidote", "Cures poison.", I::kMedicine, 15, 0, 0},
      {"Life Herb", "Revives a fallen ally.", I::kMedicine, 300, 0, 0},
      {"Bronze Sword", "A plain sword.", I::kWeapon, 100, 10, kSlash},
      {"Iron Sword", "A sturdy sword.", I::kWeapon, 400, 22, kSlash},
      {"Oak Staff", "A staff of old oak.", I::kWeapon, 80, 5, kHit},
      {"Hunting Bow", "A light bow.", I::kWeapon, 150, 12, kHit},
      {"Battle Axe", "A heavy two-handed axe.", I::kWeapon, 250, 18, kClaw},
      {"Leather Shield", "A round shield of leather.", I::kShield, 60, 4, 0},
      {"Leather Armour", "A coat of hardened leather.", I::kBody, 90, 7, 0},
      {"Leather Cap", "A snug leather cap.", I::kHead, 40, 2, 0},
      {"Silver Ring", "Sharpens the mind.", I::kAccessory, 500, 0, 0},
  };
  // The count 14 must equal the number of rows in the table above.
  for (int i = 0; i < 14; ++i) {
    const ItemEntry& entry = items[i];
    TLcfItemItem& item = db.items.Obtain(i + 1);
    item.name = entry.name;
    item.description = entry.description;
    item.type = entry.type;
    item.price = entry.price;
    // Only weapons take a battle animation. The Battle Axe is picked out by its ID and made
    // two-handed.
    if (entry.type == I::kWeapon) {
      item.attackModifier = entry.power;
      item.battleAnimation = entry.animation;
      if (i + 1 == kBattleAxe) item.wield = I::kTwoHanded;
    } else if (entry.type == I::kMedicine) {
      item.usableInBattle = true;
      // Ether puts its power into MP recovery; every other medicine puts it into HP. Antidote has
      // power 0, so its only effect is the poison flag.
      if (i + 1 == kEther)
        item.mpRecoveryAmount = entry.power;
      else
        item.hpRecoveryAmount = entry.power;
      if (i + 1 == kAntidote) item.SetStateFlag(kPoison, 1);
      // Life Herb gets the knock-out state flag, recovers 25 percent of HP and only works on dead
      // actors.
      if (i + 1 == kLifeHerb)
        item.SetStateFlag(kKnockOut, 1), item.hpRecoveryPercent = 25, item.deadActorsOnly = true;
    } else if (entry.type == I::kAccessory) {
      // A fixed bonus of 10; the table's power of 0 is not used.
      item.mindModifier = 10;
    } else {
      // Covers the shield, body and head types, which all turn power into defence.
      item.defenseModifier = entry.power;
    }
  }
}

// ---- enemies and troops ----------------------------------------------------------

struct EnemyEntry {
  // drop is an item ID, with 0 for none. skill is a skill ID given to the enemy as an extra
  // action.
  const char* name;
  const char* picture;
  int hp, mp, attack, defense, mind, agility, experience, money;
  int skill;  // used now and then, 0 none
  int drop;
};

// Row i becomes enemy i + 1; the troop member lists in AddTroops refer to these IDs.
void AddEnemies(TLcfDataBase& db) {
  const EnemyEntry enemies[] = {
      {"Slime", "Slime", 18, 0, 8, 5, 4, 6, 3, 4, 0, kPotion},
      {"Red Slime", "RedSlime", 30, 10, 12, 8, 8, 8, 6, 8, kFireSkill, kPotion},
      {"Bat", "Bat", 22, 0, 11, 6, 5, 18, 5, 6, 0, 0},
      {"Goblin", "Goblin", 40, 0, 16, 10, 6, 10, 9, 14, 0, kAntidote},
      {"Wolf", "Wolf", 46, 0, 20, 9, 5, 22, 12, 10, 0, 0},
      {"Skeleton", "Skeleton", 70, 0, 24, 18, 8, 12, 20, 25, 0, kHiPotion},
      {"Ghost", "Ghost", 55, 40, 14, 12, 22, 16, 22, 20, kIceSkill, kEther},
      {"Serpent", "Serpent", 60, 0, 22, 14, 10, 20, 18, 18, 0, kAntidote},
      {"Sorcerer", "Sorcerer", 90, 80, 16, 16, 30, 18, 40, 60, kThunderSkill, kEther},
      {"Dark Knight", "DarkKnight", 160, 20, 36, 32, 14, 16, 70, 90, kPowerStrike, kIronSword},
      {"Dragon", "Dragon", 600, 120, 48, 40, 36, 24, 400, 500, kFireSkill, kLifeHerb},
  };
  // The count 11 must equal the number of rows in the table above.
  for (int i = 0; i < 11; ++i) {
    const EnemyEntry& entry = enemies[i];
    TLcfMonsterItem& enemy = db.enemies.Obtain(i + 1);
    enemy.name = entry.name;
    enemy.battlerGraphic = entry.picture;
    enemy.maximumHp = entry.hp;
    enemy.maximumMp = entry.mp;
    enemy.attack = entry.attack;
    enemy.defense = entry.defense;
    enemy.mind = entry.mind;
    enemy.agility = entry.agility;
    enemy.experience = entry.experience;
    enemy.money = entry.money;
    // Flying is decided by the picture name, so only Bat and Ghost fly. Renaming either picture
    // changes this.
    enemy.flying = std::string(entry.picture) == "Bat" || std::string(entry.picture) == "Ghost";
    // Every enemy with a drop gets the same rate of 30.
    if (entry.drop) enemy.droppedItem = entry.drop, enemy.dropRate = 30;
    // The skill goes in action 2 with rating 30; this code does not touch action 1.
    if (entry.skill) {
      TLcfMonsterActItem& act = enemy.actions.Obtain(2);
      act.kind = TLcfMonsterActItem::kSkill;
      act.skill = entry.skill;
      act.rating = 30;
    }
  }
}

// Troops get IDs from 1 in table order. Member enemy IDs follow AddEnemies, so "Slimes" is a Red
// Slime (2) between two Slimes (1).
void AddTroops(TLcfDataBase& db) {
  struct Member {
    int enemy, x, y;
  };
  struct TroopEntry {
    const char* name;
    std::vector<Member> members;
  };
  const TroopEntry troops[] = {
      {"Slime x2", {{1, 110, 120}, {1, 190, 128}}},
      {"Bat x3", {{3, 90, 100}, {3, 160, 88}, {3, 230, 104}}},
      {"Goblin, Wolf", {{4, 120, 124}, {5, 200, 132}}},
      {"Slimes", {{1, 100, 136}, {2, 160, 120}, {1, 220, 136}}},
      {"Skeleton, Ghost", {{6, 120, 124}, {7, 200, 100}}},
      {"Serpent", {{8, 160, 124}}},
      {"Sorcerer", {{9, 160, 120}}},
      {"Dark Knight", {{10, 160, 124}}},
      {"Dragon", {{11, 160, 120}}},
  };
  int id = 1;
  for (const TroopEntry& entry : troops) {
    TLcfMonGroupItem& troop = db.troops.Obtain(id++);
    troop.name = entry.name;
    // Cleared first so that only the listed members remain; member IDs then run from 1.
    troop.members.Clear();
    int memberId = 1;
    for (const Member& m : entry.members) {
      TLcfMonGroupMonsterItem& member = troop.members.Obtain(memberId++);
      member.enemy = m.enemy;
      member.x = m.x;
      member.y = m.y;
    }
  }
}

// ---- terrain, attributes and states ----------------------------------------------

void AddTerrainAttributesStates(TLcfDataBase& db) {
  // A null footsteps field leaves the record's footstep sound as it is. Only Cave sets one.
  struct TerrainEntry {
    const char* name;
    const char* backdrop;
    bool boat, ship, airshipLands;
    int encounterRate;
    const char* footsteps;
  };
  // Row i becomes terrain i + 1 in TerrainId order. Shallows and Ocean reuse the grassland
  // backdrop.
  const TerrainEntry terrain[] = {
      {"Grassland", kGrasslandBackdrop, false, false, true, 100, nullptr},
      {"Forest", "Forest", false, false, false, 120, nullptr},
      {"Desert", "Desert", false, false, true, 110, nullptr},
      {"Snowfield", "Snowfield", false, false, true, 100, nullptr},
      {"Cave", "Cave", false, false, false, 100, "Stairs"},
      {"Castle", "Castle", false, false, false, 100, nullptr},
      {"Shallows", kGrasslandBackdrop, true, true, false, 60, nullptr},
      {"Ocean", kGrasslandBackdrop, false, true, false, 40, nullptr},
  };
  // The count 8 must equal the number of rows in the table above.
  for (int i = 0; i < 8; ++i) {
    const TerrainEntry& entry = terrain[i];
    TLcfGroundItem& ground = db.terrain.Obtain(i + 1);
    ground.name = entry.name;
    ground.battleBackground = entry.backdrop;
    ground.boatCanPass = entry.boat;
    ground.shipCanPass = entry.ship;
    ground.airshipCanLand = entry.airshipLands;
    ground.encounterRate = entry.encounterRate;
    if (entry.footsteps) ground.footstepSound.fileName = entry.footsteps;
  }

  // IDs 1..3 are physical and 4..6 magical; AddSkills assigns IDs 1, 4, 5 and 6.
  const std::pair<const char*, uint8_t> attributes[] = {
      {"Sword", TLcfAttribItem::kPhysical}, {"Spear", TLcfAttribItem::kPhysical},
      {"Bow", TLcfAttribItem::kPhysical},   {"Fire", TLcfAttribItem::kMagical},
      {"Ice", TLcfAttribItem::kMagical},    {"Thunder", TLcfAttribItem::kMagical}};
  // The count 6 must equal the number of attributes above.
  for (int i = 0; i < 6; ++i) {
    TLcfAttribItem& attribute = db.attributes.Obtain(i + 1);
    attribute.name = attributes[i].first;
    attribute.type = attributes[i].second;
  }

  // A recoveryTurn of 0 also turns off the recovery chance. hpLossPercent is non-zero only for
  // Poison.
  struct StateEntry {
    const char* name;
    uint8_t restriction;
    int colour;
    int recoveryTurn;
    int hpLossPercent;
  };
  using St = TLcfStatusItem;
  const StateEntry states[] = {
      {"Knocked Out", St::kCannotMove, 2, 0, 0}, {"Poison", St::kNone, 4, 0, 5},
      {"Sleep", St::kCannotMove, 5, 4, 0},       {"Blind", St::kNone, 7, 5, 0},
      {"Silence", St::kNone, 6, 5, 0},           {"Confusion", St::kAttackAlly, 3, 3, 0},
  };
  // The count 6 must equal the number of states above; row i becomes state i + 1 in StateId order.
  for (int i = 0; i < 6; ++i) {
    const StateEntry& entry = states[i];
    TLcfStatusItem& state = db.states.Obtain(i + 1);
    state.name = entry.name;
    state.restriction = entry.restriction;
    state.colour = entry.colour;
    state.recoveryTurn = entry.recoveryTurn;
    // A state with a recovery turn gets a 50 percent chance. Knocked Out and Poison have 0 and get
    // 0.
    state.recoveryChance = entry.recoveryTurn ? 50 : 0;
    // Only Knocked Out and Poison last after battle; every other state ends with it.
    state.persistence =
        i + 1 == kKnockOut || i + 1 == kPoison ? St::kPersistsAfterBattle : St::kEndsAfterBattle;
    // Only Poison reaches this branch. It loses 5 percent of HP per turn and sets 1 and 4 for the
    // two on-map fields.
    if (entry.hpLossPercent)
      state.hpPerTurnPercent = entry.hpLossPercent, state.hpOnMapAmount = 1, state.hpOnMapSteps = 4;
    // Blind gets an accuracy modifier of 50, and Silence limits mind skills; both are chosen by
    // ID.
    if (i + 1 == kBlind) state.accuracyModifier = 50;
    if (i + 1 == kSilence) state.limitMindSkills = true;
  }
}

// ---- battle animations -----------------------------------------------------------

void AddAnimations(TLcfDataBase& db) {
  // Each sheet row holds five patterns, so pattern = row × 5 + column.
  struct AnimationEntry {
    const char* name;
    const char* sheet;
    int row;  // of five frames on the sheet
    const char* sound;
    uint8_t flash;
    int red, green, blue;
  };
  using T = TLcfAnimationTimingItem;
  // Rows become animations 1..10 in AnimationId order. kExplosion (11) follows separately.
  const AnimationEntry animations[] = {
      {"Slash", kAttackAnimations, 0, "Sword", T::kTarget, 31, 31, 31},
      {"Hit", kAttackAnimations, 1, "EnemyDamage", T::kTarget, 31, 24, 8},
      {"Claw", kAttackAnimations, 2, "EnemyAttack", T::kTarget, 31, 8, 8},
      {"Shockwave", kAttackAnimations, 3, "ActorDamage", T::kScreen, 31, 31, 31},
      {"Burst", kAttackAnimations, 4, "Thunder", T::kScreen, 31, 20, 4},
      {"Fire", kMagicAnimations, 0, "Fire", T::kTarget, 31, 12, 0},
      {"Ice", kMagicAnimations, 1, "Ice", T::kTarget, 12, 24, 31},
      {"Thunder", kMagicAnimations, 2, "Thunder", T::kScreen, 31, 31, 16},
      {"Heal", kMagicAnimations, 3, "Heal", T::kTarget, 12, 31, 12},
      {"Magic Ring", kMagicAnimations, 4, "Item", T::kTarget, 24, 12, 31},
  };
  for (int i = 0; i < 10; ++i) {
    const AnimationEntry& entry = animations[i];
    TLcfAnimationItem& animation = db.animations.Obtain(i + 1);
    animation.name = entry.name;
    animation.graphic = entry.sheet;
    animation.yPosition = TLcfAnimationItem::kCenter;
    animation.SetFrameCount(10);
    for (int frame = 1; frame <= 10; ++frame) {
      TLcfAnimationCellItem& cell = animation.Frame(frame)->cells.Obtain(1);
      // Each of the five patterns is shown for two frames. For example, the Ice row (1) at frame 7
      // gives 1 × 5 + min(3, 4) = 8. The min never clips for frames 1..10, since (10 − 1) / 2 is
      // 4.
      cell.pattern = entry.row * 5 + std::min((frame - 1) / 2, 4);
      // Frames 9 and 10, which show the last pattern, fade with transparency 40.
      cell.transparency = frame > 8 ? 40 : 0;
    }
    // One timing at frame 1 plays the sound and flashes in the row's colour. The colour values in
    // the table stay within 0..31.
    T& timing = animation.timings.Obtain(1);
    timing.frame = 1;
    timing.sound.fileName = entry.sound;
    timing.flashScope = entry.flash;
    timing.flashRed = entry.red, timing.flashGreen = entry.green, timing.flashBlue = entry.blue;
    timing.flashStrength = 20;
  }
  // Explosion uses a large graphic and screen scope. Its 25 frames show patterns 0..24 in order at
  // zoom 150.
  TLcfAnimationItem& big = db.animations.Obtain(kExplosion);
  big.name = "Explosion";
  big.graphic = kBigAnimations;
  big.largeGraphic = true;
  big.scope = TLcfAnimationItem::kScreen;
  big.SetFrameCount(25);
  for (int frame = 1; frame <= 25; ++frame) {
    TLcfAnimationCellItem& cell = big.Frame(frame)->cells.Obtain(1);
    cell.pattern = frame - 1;
    cell.zoom = 150;
  }
  // At frame 1 it plays the sound, flashes and shakes the screen. No flash colour or strength is
  // set here.
  T& boom = big.timings.Obtain(1);
  boom.frame = 1;
  boom.sound.fileName = "Thunder";
  boom.flashScope = T::kScreen;
  boom.shakeScope = T::kScreen;
}

// Creates battler records 1..4, one for each actor's battlerAnimation. Each is named after the
// actor and drawn from the sheets "Hero1" to "Hero4".
void AddBattlerAnimations(TLcfDataBase& db) {
  // Pose number (1..12) to the row of the battler sheet that shows it.
  const int poseRows[12] = {0, 1, 2, 3, 4, 5, 6, 6, 0, 0, 7, 3};
  const char* weapons[8] = {"Sword", "Axe", "Spear", "Bow", "Staff", "Dagger", "Hammer", "Claw"};
  for (int i = 0; i < 4; ++i) {
    TLcfAnimation2Item& battler = db.battlerAnimations.Obtain(i + 1);
    std::string sheet = "Hero" + std::to_string(i + 1);
    battler.name = kActors[i].name;
    battler.speed = TLcfAnimation2Item::kMedium;
    for (int pose = 1; pose <= 12; ++pose) {
      // Uses FindById and dereferences the result without a check. Poses 1..12, and weapons 1..8
      // below, must already exist in a freshly obtained record.
      TLcfBattleMyCharacterItem& item = *battler.poses.FindById(pose);
      item.graphic = sheet;
      item.position = poseRows[pose - 1];
    }
    for (int w = 1; w <= 8; ++w) {
      TLcfCBAWeaponItem& weapon = *battler.weapons.FindById(w);
      weapon.name = weapons[w - 1];
      weapon.graphic = "Weapons";
      // Weapon w is drawn from row w − 1 of the shared "Weapons" sheet.
      weapon.position = w - 1;
    }
  }
}

// ---- tile sets --------------------------------------------------------------------

// Palette indices of a tile set record: 0..2 water, 3..5 animated tiles, 6..17
// autotiles, 18.. lower tiles; upper tiles 0..143.
constexpr int kAutotile = 6, kLower = 18;

// first and last are inclusive; for example, {kLower + 54, kLower + 56} covers three lower tiles.
// Only the lower list uses terrain.
struct TileRule {
  int first, last;  // palette indices, inclusive
  uint8_t passability;
  int terrain;  // 0 keeps the default
};

// kWall is 0, so it allows no direction. kOver is fully passable and also carries the star flag.
constexpr uint8_t kOpen = passability::kAllDirections, kWall = 0,
                  kOver = passability::kAllDirections | passability::kStar;

// Rules apply in list order, and a later rule overwrites an earlier one for the same index. The
// world set relies on this: a wide wall range is followed by single open tiles. A terrain of 0
// leaves the tile's terrain unchanged.
void ApplyRules(TLcfChipSetItem& set, const std::vector<TileRule>& lower,
                const std::vector<TileRule>& upper) {
  for (const TileRule& rule : lower)
    for (int i = rule.first; i <= rule.last; ++i) {
      set.SetLowerPassability(i, rule.passability);
      if (rule.terrain) set.SetTerrain(i, uint16_t(rule.terrain));
    }
  for (const TileRule& rule : upper)
    for (int i = rule.first; i <= rule.last; ++i) set.SetUpperPassability(i, rule.passability);
}

// Two tile sets: 1 is "World" and 2 is "Dungeon". Their graphics are named by the sheet constants
// in ChipSetArt.h.
void AddTileSets(TLcfDataBase& db) {
  TLcfChipSetItem& world = db.tileSets.Obtain(1);
  world.name = "World";
  world.graphic = kOutdoorChipSet;
  // For example, kAutotile + 1 is palette index 7, the second autotile, which becomes open desert.
  // kLower + 18..53 are first made walls, then lower tiles 29 and 47 reopen them.
  ApplyRules(world,
             {{0, 1, kWall, kShallows},
              {2, 2, kWall, kOcean},
              {3, 4, kWall, 0},
              {kAutotile + 1, kAutotile + 1, kOpen, kDesert},
              {kAutotile + 2, kAutotile + 2, kOpen, kForest},
              {kAutotile + 3, kAutotile + 4, kWall, kForest},
              {kAutotile + 7, kAutotile + 7, kOpen, kSnowfield},
              {kAutotile + 10, kAutotile + 11, kWall, 0},
              {kLower + 1, kLower + 1, kOpen, kForest},
              {kLower + 3, kLower + 3, kOpen, kDesert},
              {kLower + 4, kLower + 4, kOpen, kSnowfield},
              {kLower + 10, kLower + 10, kWall, kForest},
              {kLower + 15, kLower + 15, kWall, 0},
              {kLower + 18, kLower + 53, kWall, 0},  // houses; their doors open below
              {kLower + 29, kLower + 29, kOpen, 0},
              {kLower + 47, kLower + 47, kOpen, 0},
              {kLower + 54, kLower + 56, kWall, 0},
              {kLower + 58, kLower + 59, kWall, 0}},
             {{1, 5, kWall, 0},    // bushes, rocks, stump
              {6, 11, kOver, 0},   // tree tops
              {12, 17, kWall, 0},  // trunks
              {22, 23, kWall, 0},
              {24, 29, kWall, 0},
              {30, 35, kOver, 0},
              {36, 41, kWall, 0},
              {42, 47, kOver, 0},
              {48, 53, kWall, 0},
              {54, 59, kWall, 0}});
  // Indices 40 and 41 fall in the {36, 41, kWall} upper rule. They must be written after
  // ApplyRules, or that rule would overwrite them.
  world.upperPassability[34 + 6] = kOpen;  // the open doorway under each door
  world.upperPassability[35 + 6] = kOpen;

  TLcfChipSetItem& dungeon = db.tileSets.Obtain(2);
  dungeon.name = "Dungeon";
  dungeon.graphic = kDungeonChipSet;
  // Only the dungeon set sets an autotile speed.
  dungeon.autotileSpeed = 1;
  // Every lower tile starts as Cave. This must happen before ApplyRules so that its kCastle rules
  // win for the floor tiles they name.
  for (int i = 0; i < TLcfChipSetItem::kLowerTiles; ++i) dungeon.SetTerrain(i, kCave);
  ApplyRules(dungeon,
             {{0, 2, kWall, 0},
              {3, 4, kWall, 0},
              {kAutotile, kAutotile + 1, kWall, 0},
              {kAutotile + 2, kAutotile + 3, kOpen, kCastle},
              {kAutotile + 4, kAutotile + 5, kWall, 0},
              {kAutotile + 8, kAutotile + 8, kOpen, kCastle},
              {kLower, kLower + 1, kOpen, kCastle},
              {kLower + 3, kLower + 4, kOpen, kCastle},
              {kLower + 6, kLower + 24, kWall, 0},
              {kLower + 25, kLower + 25, kOpen, kCastle}},
             {{1, 5, kWall, 0},
              {6, 11, kOver, 0},
              {12, 17, kWall, 0},
              {18, 23, kWall, 0},
              {24, 26, kOver, 0},
              {27, 28, kOpen, 0},
              {29, 29, kWall, 0},
              {30, 31, kOpen, 0},
              {32, 32, kWall, 0}});
}

// ---- system, vocabulary, battle layout, switches and variables ----------------------

void SetSystem(TLcfDataBase& db) {
  // Vehicles share the "Vehicle" sheet at indices 0, 1 and 2. The starting party is actors 1 and 2
  // (Alden and Mira).
  TLcfSystem& sys = db.system;
  sys.saveGeneration = savegeneration::kCurrent;
  sys.boatGraphic = sys.shipGraphic = sys.airshipGraphic = "Vehicle";
  sys.boatIndex = 0, sys.shipIndex = 1, sys.airshipIndex = 2;
  sys.titleGraphic = kDefaultTitle;
  sys.gameOverGraphic = kDefaultGameOver;
  sys.windowGraphic = kDefaultSystem;
  sys.battleSkinGraphic = kDefaultSystem2;
  sys.screenFrameGraphic = "Gilded";
  sys.troopPreviewBackdrop = kGrasslandBackdrop;
  sys.SetPartySize(2);
  sys.SetPartyMember(0, 1);
  sys.SetPartyMember(1, 2);
  const uint16_t menu[] = {1, 2, 3, 5, 4};  // items, skills, equipment, status, save
  sys.SetMenuCommandCount(5);
  for (int i = 0; i < 5; ++i) sys.SetMenuCommand(i, menu[i]);
  // Music and sounds are assigned by array position. Each array has kMusicCount or kSoundCount
  // entries, so the loops stay within both the list and the record arrays.
  const char* music[TLcfSystem::kMusicCount] = {"Title",  "Battle", "Victory", "Inn",
                                                "Voyage", "Voyage", "Field",   "Requiem"};
  for (int i = 0; i < TLcfSystem::kMusicCount; ++i) sys.music[size_t(i)].fileName = music[i];
  const char* sounds[TLcfSystem::kSoundCount] = {"Cursor",      "Decision", "Cancel",      "Buzzer",
                                                 "BattleStart", "Escape",   "EnemyAttack", "EnemyDamage",
                                                 "ActorDamage", "Evasion",  "Collapse",    "Item"};
  for (int i = 0; i < TLcfSystem::kSoundCount; ++i) sys.sounds[size_t(i)].fileName = sounds[i];
  // The test party is cleared first, then holds all four actors at level 5 with the same equipment
  // as kActors.
  sys.testParty.Clear();
  for (int i = 0; i < 4; ++i) {
    TLcfTestPlayerItem& member = sys.testParty.Obtain(i + 1);
    member.actor = i + 1;
    member.level = 5;
    for (int slot = 0; slot < 5; ++slot)
      member.SetEquipment(slot, uint16_t(kActors[i].equipment[size_t(slot)]));
  }
}

// Sets only the listed chunk IDs. Chunks not listed are left as they were.
void SetVocabulary(TLcfDataBase& db) {
  const std::pair<int, const char*> texts[] = {
      {2, "You caught them off guard!"},
      {4, "You could not escape!"},
      {5, "Victory!"},
      {6, "Your party has fallen..."},
      {7, " experience points gained."},
      {8, "Found "},
      {9, " gold."},
      {10, " was found!"},
      {36, " is now level"},
      {37, " was learned!"},
      {38, " appeared!"},
      {39, "Missed!"},
      {80, "A room costs "},
      {81, " gold per night."},
      {82, "Would you like to stay?"},
      {83, "Stay"},
      {84, "Leave"},
      {85, "Rest for "},
      {86, " gold?"},
      {87, "A warm bed awaits you."},
      {88, "Rest"},
      {89, "No thanks"},
      {92, "Owned"},
      {93, "Equipped"},
      {95, "G"},
      {101, "Fight"},
      {102, "Auto"},
      {103, "Escape"},
      {106, "Items"},
      {107, "Skills"},
      {108, "Equipment"},
      {110, "Save"},
      {112, "Quit"},
      {114, "New Game"},
      {115, "Continue"},
      {117, "Shutdown"},
      {118, "Status"},
      {119, "Row"},
      {120, "Order"},
      {121, "Wait ON"},
      {122, "Wait OFF"},
      {123, "Level"},
      {124, "HP"},
      {125, "MP"},
      {126, "Normal"},
      {127, "XP"},
      {128, "Lv"},
      {129, "HP"},
      {130, "MP"},
      {131, "MP Cost"},
      {132, "Attack"},
      {133, "Defense"},
      {134, "Mind"},
      {135, "Agility"},
      {136, "Weapon"},
      {137, "Shield"},
      {138, "Armor"},
      {139, "Helmet"},
      {140, "Accessory"},
      {146, "Save to which file?"},
      {147, "Load which file?"},
      {148, "File"},
      {151, "Really quit the game?"},
      {152, "Yes"},
      {153, "No"},
  };
  for (auto [chunk, text] : texts) db.vocabulary.Text(chunk) = text;
  // Eleven messages, in the order of TLcfVocabularyShop::Message values 0 to kMessageCount − 1.
  const char* shop[TLcfVocabularyShop::kMessageCount] = {"Welcome! What would you like?",
                                                         "Anything else?",
                                                         "Buy",
                                                         "Sell",
                                                         "Leave",
                                                         "What will you buy?",
                                                         "How many?",
                                                         "Thank you!",
                                                         "What will you sell?",
                                                         "How many?",
                                                         "Thank you!"};
  for (int type = 0; type < 3; ++type) {
    TLcfVocabularyShop messages = *db.vocabulary.Shop(type);
    for (int m = 0; m < TLcfVocabularyShop::kMessageCount; ++m)
      messages[TLcfVocabularyShop::Message(m)] = shop[m];
  }
}

// Creates commands 1..5. Type numbers 0, 1, 3, 4 and 5 are used, and 2 is skipped. SetCurves gives
// every class commands 1..4 (Attack to Item); Escape (5) is not in those slots.
void SetBattleLayout(TLcfDataBase& db) {
  const std::pair<const char*, int> commands[] = {
      {"Attack", 0}, {"Skill", 1}, {"Defend", 3}, {"Item", 4}, {"Escape", 5}};
  db.battle.commands.Clear();
  for (int i = 0; i < 5; ++i) {
    TLcfBattleCMDItem& command = db.battle.commands.Obtain(i + 1);
    command.name = commands[i].first;
    command.type = commands[i].second;
  }
}

// Names switches 1..5 and variables 1..3.
void AddSwitchesAndVariables(TLcfDataBase& db) {
  const char* switches[] = {"Intro Seen", "Chest 1 Opened", "Chest 2 Opened", "Door Unlocked",
                            "Boss Defeated"};
  for (int i = 0; i < 5; ++i) db.switches.Obtain(i + 1).name = switches[i];
  const char* variables[] = {"Steps", "Gold Spent", "Quest Stage"};
  for (int i = 0; i < 3; ++i) db.variables.Obtain(i + 1).name = variables[i];
}

}  // namespace

// Reset runs first, so the result does not depend on what the database held before. Each helper
// writes IDs fixed by the enums and table order rather than looking them up from records added
// earlier.
void BuildDefaultDataBase(TLcfDataBase& database) {
  database.Reset();
  AddClassesAndActors(database);
  AddSkills(database);
  AddItems(database);
  AddEnemies(database);
  AddTroops(database);
  AddTerrainAttributesStates(database);
  AddAnimations(database);
  AddBattlerAnimations(database);
  AddTileSets(database);
  SetSystem(database);
  SetVocabulary(database);
  SetBattleLayout(database);
  AddSwitchesAndVariables(database);
}

// Builds into a fresh local database. PrepareForSave runs before Encode, and the encoded bytes go
// to WriteFileAtomically.
void WriteDefaultDataBase(const std::filesystem::path& file) {
  TLcfDataBase database;
  BuildDefaultDataBase(database);
  database.PrepareForSave();
  WriteFileAtomically(file, database.Encode());
}

}  // namespace rtpgen
