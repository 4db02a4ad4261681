/*
 * Holds the static table of event command codes and the logic that reads and builds the block
 * structure of event scripts. Lookups by code scan the table linearly and return the first match.
 * The map and battle picker lists are derived from the table's position columns once, on first
 * use. Block work goes through kShapeLines: ExtentOfBlock finds the lines a block spans,
 * SplitBlock cuts that extent into header-and-body branches, BranchBodyLines copies one branch
 * out, and BuildBlock and BuildTextBlock assemble a new block at indent 0 with bodies re-based to
 * indent 1. BranchHeaderCodes lists the headers an opener's parameters call for, with 0 for a
 * branch that has no header line.
 */
#include "core/events/EventCode.h"

#include <algorithm>
#include <cstdio>

namespace tessaly {

namespace {

// clang-format off
constexpr EventCodeInfo kEventCodes[] = {
    // code, name, picker caption, availability, parameters, variable count,
    // map tab, position in tab, battle position, block shape, opener
    {0, "EndOfScript", "", 0, 0, false, -1, 0, -1, BlockShape::None, 0},
    {10, "FreeLine", "", 0, 0, false, -1, 0, -1, BlockShape::None, 0},
    {10110, "ShowMessage", "Show Text...", kAvailMap | kAvailBattle, 0, false, 0, 0, 0, BlockShape::TextLines, 0},
    {10120, "MessageOptions", "Display Text Settings...", kAvailMap, 4, false, 0, 1, -1, BlockShape::None, 0},
    {10130, "SelectFace", "Change Faceset...", kAvailMap | kAvailBattle, 3, false, 0, 2, 1, BlockShape::None, 0},
    {10140, "ShowChoice", "Show Choices...", kAvailMap | kAvailBattle, 1, false, 0, 3, 2, BlockShape::Choices, 0},
    {10150, "InputNumber", "Input Number...", kAvailMap | kAvailBattle, 2, false, 0, 4, 3, BlockShape::None, 0},
    {10210, "ChangeSwitch", "Control Switches...", kAvailMap | kAvailBattle, 4, false, 0, 5, 4, BlockShape::None, 0},
    {10220, "ChangeVariable", "Control Variables...", kAvailMap | kAvailBattle, 7, false, 0, 6, 5, BlockShape::None, 0},
    {10230, "ChangeTimer", "Control Timer...", kAvailMap, 6, false, 0, 7, -1, BlockShape::None, 0},
    {10310, "ChangeMoney", "Change Gold...", kAvailMap | kAvailBattle, 3, false, 0, 8, 6, BlockShape::None, 0},
    {10320, "ChangeItems", "Change Items...", kAvailMap | kAvailBattle, 5, false, 0, 9, 7, BlockShape::None, 0},
    {10330, "ChangeParty", "Change Party Member...", kAvailMap | kAvailBattle, 3, false, 0, 10, 8, BlockShape::None, 0},
    {10410, "ChangeEXP", "Change EXP...", kAvailMap, 6, false, 0, 11, -1, BlockShape::None, 0},
    {10420, "ChangeLevel", "Change Level...", kAvailMap | kAvailBattle, 6, false, 0, 12, 9, BlockShape::None, 0},
    {10430, "ChangeStats", "Change Parameters...", kAvailMap, 6, false, 0, 13, -1, BlockShape::None, 0},
    {10440, "ChangeSkill", "Change Skills...", kAvailMap | kAvailBattle, 5, false, 0, 14, 10, BlockShape::None, 0},
    {10450, "ChangeEquipment", "Change Equipment...", kAvailMap | kAvailBattle, 5, false, 0, 15, 11, BlockShape::None, 0},
    {10460, "ChangeHP", "Change HP...", kAvailMap | kAvailBattle, 6, false, 0, 16, 12, BlockShape::None, 0},
    {10470, "ChangeMP", "Change MP...", kAvailMap | kAvailBattle, 5, false, 0, 17, 13, BlockShape::None, 0},
    {10480, "ChangeCondition", "Change State...", kAvailMap | kAvailBattle, 4, false, 0, 18, 14, BlockShape::None, 0},
    {10490, "FullRecovery", "Recover All...", kAvailMap | kAvailBattle, 2, false, 0, 19, 15, BlockShape::None, 0},
    {10500, "InflictDamage", "Damage Processing...", kAvailMap, 8, false, 0, 20, -1, BlockShape::None, 0},
    {10610, "ChangeHeroName", "Change Actor Name...", kAvailMap, 1, false, 0, 21, -1, BlockShape::None, 0},
    {10620, "ChangeHeroTitle", "Change Actor Nickname...", kAvailMap, 1, false, 0, 22, -1, BlockShape::None, 0},
    {10630, "ChangeHeroGraphic", "Change Actor Graphic...", kAvailMap, 3, false, 0, 23, -1, BlockShape::None, 0},
    {10640, "ChangeHeroFace", "Change Actor Faceset...", kAvailMap, 2, false, 0, 24, -1, BlockShape::None, 0},
    {10650, "ChangeVehicleGraphic", "Change Vehicle Graphic...", kAvailMap, 2, false, 0, 25, -1, BlockShape::None, 0},
    {10660, "ChangeSystemBGM", "Change System BGM...", kAvailMap, 5, false, 0, 26, -1, BlockShape::None, 0},
    {10670, "ChangeSystemSE", "Change System SE...", kAvailMap, 4, false, 0, 27, -1, BlockShape::None, 0},
    {10680, "ChangeSystemGraphic", "Change System Graphic...", kAvailMap, 2, false, 0, 28, -1, BlockShape::None, 0},
    {10690, "ChangeTransition", "Change Screen Transition...", kAvailMap, 2, false, 0, 29, -1, BlockShape::None, 0},
    {10710, "StartCombat", "Battle Processing...", kAvailMap, 9, false, 1, 0, -1, BlockShape::Battle, 0},
    {10720, "CallShop", "Shop Processing...", kAvailMap, 4, true, 1, 1, -1, BlockShape::Shop, 0},
    {10730, "CallInn", "Inn Processing...", kAvailMap, 3, false, 1, 2, -1, BlockShape::Inn, 0},
    {10740, "EnterHeroName", "Name Input Processing...", kAvailMap, 3, false, 1, 3, -1, BlockShape::None, 0},
    {10810, "Teleport", "Transfer Player...", kAvailMap, 4, false, 1, 4, -1, BlockShape::None, 0},
    {10820, "MemorizeLocation", "Get Player Location...", kAvailMap, 3, false, 1, 5, -1, BlockShape::None, 0},
    {10830, "GoToMemorizedLocation", "Move to Variable Location...", kAvailMap, 3, false, 1, 6, -1, BlockShape::None, 0},
    {10840, "RideVehicle", "Get On/Off Vehicle", kAvailMap | kAvailDirect, 0, false, 1, 7, -1, BlockShape::None, 0},
    {10850, "TeleportVehicle", "Set Vehicle Location...", kAvailMap, 6, false, 1, 8, -1, BlockShape::None, 0},
    {10860, "SetEventLocation", "Set Event Location...", kAvailMap, 5, false, 1, 9, -1, BlockShape::None, 0},
    {10870, "SwapTwoEventLocations", "Swap Event Location...", kAvailMap, 2, false, 1, 10, -1, BlockShape::None, 0},
    {10910, "GetTerrainId", "Get Terrain ID...", kAvailMap, 4, false, 1, 11, -1, BlockShape::None, 0},
    {10920, "GetEventId", "Get Event ID...", kAvailMap, 4, false, 1, 12, -1, BlockShape::None, 0},
    {11010, "EraseScreen", "Hide Screen...", kAvailMap, 1, false, 1, 13, -1, BlockShape::None, 0},
    {11020, "ShowScreen", "Show Screen...", kAvailMap, 1, false, 1, 14, -1, BlockShape::None, 0},
    {11030, "SetScreenTone", "Tint Screen...", kAvailMap | kAvailBattle, 6, false, 1, 15, 21, BlockShape::None, 0},
    {11040, "FlashScreen", "Flash Screen...", kAvailMap | kAvailBattle, 7, false, 1, 16, 22, BlockShape::None, 0},
    {11050, "ShakeScreen", "Shake Screen...", kAvailMap | kAvailBattle, 5, false, 1, 17, 23, BlockShape::None, 0},
    {11060, "PanScreen", "Scroll Map...", kAvailMap, 5, false, 1, 18, -1, BlockShape::None, 0},
    {11070, "WeatherEffects", "Set Weather Effects...", kAvailMap, 2, false, 1, 19, -1, BlockShape::None, 0},
    {11110, "ShowPicture", "Show Picture...", kAvailMap | kAvailBattle, 30, false, 1, 20, 24, BlockShape::None, 0},
    {11120, "MovePicture", "Move Picture...", kAvailMap | kAvailBattle, 22, false, 1, 21, 25, BlockShape::None, 0},
    {11130, "ErasePicture", "Erase Picture...", kAvailMap | kAvailBattle, 3, false, 1, 22, 26, BlockShape::None, 0},
    {11210, "ShowBattleAnimation", "Show Animation...", kAvailMap, 4, false, 1, 23, -1, BlockShape::None, 0},
    {11310, "SetHeroOpacity", "Show/Hide Player...", kAvailMap, 1, false, 1, 24, -1, BlockShape::None, 0},
    {11320, "FlashEvent", "Flash Event...", kAvailMap, 7, false, 1, 25, -1, BlockShape::None, 0},
    {11330, "MoveEvent", "Set Move Route...", kAvailMap, 4, true, 1, 26, -1, BlockShape::None, 0},
    {11340, "WaitUntilMoved", "Wait for All Movement", kAvailMap | kAvailDirect, 0, false, 1, 27, -1, BlockShape::None, 0},
    {11350, "StopAllMovement", "Stop All Movement", kAvailMap | kAvailDirect, 0, false, 1, 28, -1, BlockShape::None, 0},
    {11410, "Wait", "Wait...", kAvailMap | kAvailBattle, 2, false, 1, 29, 30, BlockShape::None, 0},
    {11510, "PlayBGM", "Play BGM...", kAvailMap | kAvailBattle, 4, false, 2, 0, 31, BlockShape::None, 0},
    {11520, "FadeOutBGM", "Fadeout BGM...", kAvailMap | kAvailBattle, 1, false, 2, 1, 32, BlockShape::None, 0},
    {11530, "MemorizeBGM", "Memorize Current BGM", kAvailMap | kAvailDirect, 0, false, 2, 2, -1, BlockShape::None, 0},
    {11540, "PlayMemorizedBGM", "Play Memorized BGM", kAvailMap | kAvailDirect, 0, false, 2, 3, -1, BlockShape::None, 0},
    {11550, "PlaySoundEffect", "Play SE...", kAvailMap | kAvailBattle, 3, false, 2, 4, 33, BlockShape::None, 0},
    {11560, "PlayMovie", "Play Movie...", kAvailMap, 5, false, 2, 5, -1, BlockShape::None, 0},
    {11610, "KeyInputProcessing", "Key Input Processing...", kAvailMap, 14, false, 2, 6, -1, BlockShape::None, 0},
    {11710, "ChangeTileset", "Change Tileset...", kAvailMap, 1, false, 2, 7, -1, BlockShape::None, 0},
    {11720, "ChangePanorama", "Change Parallax Back...", kAvailMap, 6, false, 2, 8, -1, BlockShape::None, 0},
    {11740, "ChangeEncounterRate", "Set Encounter Rate...", kAvailMap, 1, false, 2, 9, -1, BlockShape::None, 0},
    {11750, "ChangeSingleTile", "Change Tile...", kAvailMap, 3, false, 2, 10, -1, BlockShape::None, 0},
    {11810, "ChangeTeleportTarget", "Set Teleportation Point...", kAvailMap, 6, false, 2, 11, -1, BlockShape::None, 0},
    {11820, "EnableTeleport", "Teleportation On/Off...", kAvailMap, 1, false, 2, 12, -1, BlockShape::None, 0},
    {11830, "SetEscapeLocation", "Set Escape Location...", kAvailMap, 5, false, 2, 13, -1, BlockShape::None, 0},
    {11840, "EnableEscape", "Change Escape Access...", kAvailMap, 1, false, 2, 14, -1, BlockShape::None, 0},
    {11910, "CallSaveMenu", "Open Save Menu", kAvailMap | kAvailDirect, 0, false, 2, 15, -1, BlockShape::None, 0},
    {11930, "EnableSave", "Change Save Access...", kAvailMap, 1, false, 2, 16, -1, BlockShape::None, 0},
    {11950, "CallMainMenu", "Open Menu Screen", kAvailMap | kAvailDirect, 0, false, 2, 17, -1, BlockShape::None, 0},
    {11960, "EnableMainMenu", "Change Menu Access...", kAvailMap, 1, false, 2, 18, -1, BlockShape::None, 0},
    {12010, "Fork", "Conditional Branch...", kAvailMap, 6, false, 2, 19, -1, BlockShape::Branch, 0},
    {12110, "Label", "Label...", kAvailMap, 1, false, 2, 20, -1, BlockShape::None, 0},
    {12120, "JumpToLabel", "Jump to Label...", kAvailMap, 1, false, 2, 21, -1, BlockShape::None, 0},
    {12210, "StartLoop", "Loop", kAvailMap | kAvailDirect, 0, false, 2, 22, -1, BlockShape::Loop, 0},
    {12220, "BreakLoop", "Break Loop", kAvailMap | kAvailDirect, 0, false, 2, 23, -1, BlockShape::None, 0},
    {12310, "StopEvent", "End Event Processing", kAvailMap | kAvailBattle | kAvailDirect, 0, false, 2, 24, 35, BlockShape::None, 0},
    {12320, "DeleteEvent", "Erase Event", kAvailMap | kAvailDirect, 0, false, 2, 25, -1, BlockShape::None, 0},
    {12330, "CallEvent", "Call Event...", kAvailMap, 3, false, 2, 26, -1, BlockShape::None, 0},
    {12410, "Comment", "Comment...", kAvailMap | kAvailBattle, 0, false, 2, 27, 37, BlockShape::TextLines, 0},
    {12420, "GameOver", "Game Over", kAvailMap | kAvailBattle | kAvailDirect, 0, false, 2, 28, 38, BlockShape::None, 0},
    {12510, "GoToTitleScreen", "Return to Title Screen", kAvailMap | kAvailDirect, 0, false, 2, 29, -1, BlockShape::None, 0},
    {1008, "ChangeClass", "Change Actor Class...", kAvailMap, 7, false, 3, 0, -1, BlockShape::None, 0},
    {1009, "ChangeBattleCommands", "Change Battle Commands...", kAvailMap, 4, false, 3, 1, -1, BlockShape::None, 0},
    {5001, "CallLoadMenu", "Open Load Menu", kAvailMap | kAvailDirect, 0, false, 3, 2, -1, BlockShape::None, 0},
    {5002, "ExitGame", "Exit Game", kAvailMap | kAvailDirect, 0, false, 3, 3, -1, BlockShape::None, 0},
    {5003, "ToggleATB", "Toggle ATB Wait Mode", kAvailMap | kAvailDirect, 0, false, 3, 4, -1, BlockShape::None, 0},
    {5004, "ToggleFullscreen", "Toggle Fullscreen Mode", kAvailMap | kAvailDirect, 0, false, 3, 5, -1, BlockShape::None, 0},
    {5005, "OpenVideoOptions", "Open Video Options", kAvailMap | kAvailDirect, 0, false, 3, 6, -1, BlockShape::None, 0},
    {13110, "ChangeEnemyHP", "Change Enemy HP...", kAvailBattle, 5, false, -1, 0, 16, BlockShape::None, 0},
    {13120, "ChangeEnemyMP", "Change Enemy MP...", kAvailBattle, 4, false, -1, 0, 17, BlockShape::None, 0},
    {13130, "ChangeEnemyCondition", "Change Enemy State...", kAvailBattle, 3, false, -1, 0, 18, BlockShape::None, 0},
    {13150, "ReviveEnemy", "Enemy Encounter...", kAvailBattle, 1, false, -1, 0, 19, BlockShape::None, 0},
    {13210, "ChangeBackdrop", "Change Battleback...", kAvailBattle, 0, false, -1, 0, 20, BlockShape::None, 0},
    {13260, "ShowBattleAnimationInBattle", "Show Animation...", kAvailBattle, 5, false, -1, 0, 27, BlockShape::None, 0},
    {1007, "EnableCombo", "Action Times +...", kAvailBattle, 3, false, -1, 0, 28, BlockShape::None, 0},
    {1006, "ForceFlee", "Force Escape...", kAvailBattle, 3, false, -1, 0, 29, BlockShape::None, 0},
    {13410, "EndBattle", "Abort Battle", kAvailBattle | kAvailDirect, 0, false, -1, 0, 39, BlockShape::None, 0},
    {13310, "ForkInBattle", "Conditional Branch...", kAvailBattle, 6, false, -1, 0, 34, BlockShape::Branch, 0},
    {1005, "CallCommonEvent", "Call Common Event...", kAvailBattle, 1, false, -1, 0, 36, BlockShape::None, 0},
    {20110, "AddLineToMessage", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10110},
    {20140, "ChoiceCase", "", kAvailCompanion, 1, false, -1, 0, -1, BlockShape::None, 10140},
    {20141, "ChoiceEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10140},
    {20710, "BattleVictory", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10710},
    {20711, "BattleEscape", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10710},
    {20712, "BattleDefeat", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10710},
    {20713, "BattleEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10710},
    {20720, "ShopTransaction", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10720},
    {20721, "ShopCancel", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10720},
    {20722, "ShopEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10720},
    {20730, "InnRest", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10730},
    {20731, "InnCancel", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10730},
    {20732, "InnEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 10730},
    {22010, "ForkElseCase", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 12010},
    {22011, "ForkEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 12010},
    {22210, "EndLoop", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 12210},
    {22410, "AddLineToComment", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 12410},
    {23310, "ForkInBattleElseCase", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 13310},
    {23311, "ForkInBattleEnd", "", kAvailCompanion, 0, false, -1, 0, -1, BlockShape::None, 13310},
};
// clang-format on

// The lines of each block shape: the branch headers, the closer and, for text
// blocks, the continuation line.
struct ShapeLines {
  // The code ShapeLinesOf searches on.
  int32_t opener;
  bool bodyAfterOpener;  // the first body follows the opener without a header
  // Codes of the header lines that start further branches; unused entries stay 0.
  std::array<int32_t, 3> headers;
  // Code of the line that ends the block at the opener's indent; 0 for text blocks, which have
  // none.
  int32_t closer;
  // Code of the lines a text block continues with; 0 for every shape with branches.
  int32_t continuation;
};

// Text blocks set only a continuation and all others only a closer. Fork, ForkInBattle and
// StartLoop set bodyAfterOpener, so their first body needs no header line. Codes not listed here
// open no block.
constexpr ShapeLines kShapeLines[] = {
    {evcode::kShowMessage, false, {}, 0, evcode::kAddLineToMessage},
    {evcode::kComment, false, {}, 0, evcode::kAddLineToComment},
    {evcode::kShowChoice, false, {evcode::kChoiceCase}, evcode::kChoiceEnd, 0},
    {evcode::kFork, true, {evcode::kForkElseCase}, evcode::kForkEnd, 0},
    {evcode::kForkInBattle, true, {evcode::kForkInBattleElseCase}, evcode::kForkInBattleEnd, 0},
    {evcode::kStartLoop, true, {}, evcode::kEndLoop, 0},
    {evcode::kStartCombat,
     false,
     {evcode::kBattleVictory, evcode::kBattleEscape, evcode::kBattleDefeat},
     evcode::kBattleEnd,
     0},
    {evcode::kCallShop, false, {evcode::kShopTransaction, evcode::kShopCancel}, evcode::kShopEnd, 0},
    {evcode::kCallInn, false, {evcode::kInnRest, evcode::kInnCancel}, evcode::kInnEnd, 0},
};

// nullptr means the code opens no block, and callers then treat the line as a one-line command.
const ShapeLines* ShapeLinesOf(int32_t opener) {
  for (const ShapeLines& s : kShapeLines)
    if (s.opener == opener) return &s;
  return nullptr;
}

bool IsHeaderOf(const ShapeLines& shape, int32_t code) {
  // The code != 0 test is needed because unused header entries are 0, which is also EndOfScript's
  // code.
  return code != 0 && std::find(shape.headers.begin(), shape.headers.end(), code) != shape.headers.end();
}

bool BattleHasBranches(const TLcfEventScriptLine& line) {
  // These are the same tests BranchHeaderCodes uses to add the escape and defeat headers.
  return line.Param(3) == 2 || line.Param(4) == 1;
}

// Whether the opener's parameters give its block branches and a closer.
bool HasBranches(const TLcfEventScriptLine& opener) {
  // Shops and inns have branches only when parameter 2 is 1. Every other opener, such as choices,
  // forks and loops, is treated as always having them.
  switch (opener.code) {
    case evcode::kStartCombat:
      return BattleHasBranches(opener);
    case evcode::kCallShop:
    case evcode::kCallInn:
      return opener.Param(2) == 1;
    default:
      return true;
  }
}

// Per-tab code lists indexed by picker position, plus the battle picker list; a position no table
// row fills holds 0.
struct PickerLists {
  std::array<std::vector<int32_t>, kMapPickerTabs> mapTabs;
  std::vector<int32_t> battle;
};

const PickerLists& Pickers() {
  // Rows with mapTab -1 or battlePosition -1 stay out of that picker. For example, ChangeSwitch
  // lands in mapTabs[0][5] and battle[4]. Each list grows to its highest position, with new places
  // filled with 0. If two rows shared one position, the later row's code would remain.
  static const PickerLists lists = [] {
    PickerLists made;
    for (const EventCodeInfo& info : kEventCodes) {
      if (info.mapTab >= 0) {
        auto& tab = made.mapTabs[static_cast<size_t>(info.mapTab)];
        if (tab.size() <= static_cast<size_t>(info.mapPosition))
          tab.resize(static_cast<size_t>(info.mapPosition) + 1);
        tab[static_cast<size_t>(info.mapPosition)] = info.code;
      }
      if (info.battlePosition >= 0) {
        if (made.battle.size() <= static_cast<size_t>(info.battlePosition))
          made.battle.resize(static_cast<size_t>(info.battlePosition) + 1);
        made.battle[static_cast<size_t>(info.battlePosition)] = info.code;
      }
    }
    return made;
  }();
  return lists;
}

}  // namespace

DialogKind EventCodeInfo::Dialog() const {
  // Companion lines, and codes available neither on maps nor in battle such as EndOfScript and
  // FreeLine, get None. Otherwise kAvailDirect decides between Direct, as for RideVehicle, and
  // Dialog, as for ShowMessage.
  if (IsCompanion() || (avail & (kAvailMap | kAvailBattle)) == 0) return DialogKind::None;
  return (avail & kAvailDirect) != 0 ? DialogKind::Direct : DialogKind::Dialog;
}

std::span<const EventCodeInfo> EventCodes() {
  return kEventCodes;
}

const EventCodeInfo* FindEventCode(int32_t code) {
  // Returns nullptr when no row has the code.
  for (const EventCodeInfo& info : kEventCodes)
    if (info.code == code) return &info;
  return nullptr;
}

std::string_view EventCodeName(int32_t code) {
  const EventCodeInfo* info = FindEventCode(code);
  // Codes missing from the table get the fixed name Unknown, not an empty view.
  return info ? info->name : "Unknown";
}

std::string DialogClassName(int32_t code) {
  char name[32];
  // %.5d pads to at least five digits: 1008 gives TFormEvCmd01008 and 10110 gives TFormEvCmd10110.
  // The 32-byte buffer fits the prefix plus any int32_t.
  std::snprintf(name, sizeof name, "TFormEvCmd%.5d", code);
  return name;
}

std::span<const int32_t> MapPickerTab(int tab) {
  // Out-of-range tabs give an empty span; otherwise the span points into the static picker lists
  // and stays valid.
  if (tab < 0 || tab >= kMapPickerTabs) return {};
  return Pickers().mapTabs[static_cast<size_t>(tab)];
}

std::optional<int32_t> MapPickerCode(int buttonIndex) {
  if (buttonIndex < 0) return std::nullopt;
  // A button index is tab × kMapPickerTabSize + position. An out-of-range tab or a position past
  // the tab's list gives nothing, while a gap inside the list gives 0.
  auto tab = MapPickerTab(buttonIndex / EventCodeInfo::kMapPickerTabSize);
  size_t position = static_cast<size_t>(buttonIndex % EventCodeInfo::kMapPickerTabSize);
  if (position >= tab.size()) return std::nullopt;
  return tab[position];
}

std::span<const int32_t> BattlePickerCodes() {
  // Codes in battle-position order, with unfilled positions 0; the span stays valid for the
  // program's life.
  return Pickers().battle;
}

int32_t ClampIndent(int64_t indent) {
  // Takes int64_t so callers can add or subtract indents without int32_t overflow before the clamp
  // to 0 … kMaxIndent.
  return static_cast<int32_t>(std::clamp<int64_t>(indent, 0, kMaxIndent));
}

// ---- blocks --------------------------------------------------------------------

int32_t CloserOf(int32_t openerCode) {
  // 0 when the code opens no block or has no closer, as text blocks have none.
  const ShapeLines* shape = ShapeLinesOf(openerCode);
  return shape ? shape->closer : 0;
}

int32_t ContinuationOf(int32_t openerCode) {
  // 0 when the code opens no block or opens one with branches.
  const ShapeLines* shape = ShapeLinesOf(openerCode);
  return shape ? shape->continuation : 0;
}

LineRange ExtentOfBlock(const TLcfEventScriptList& script, int index) {
  const int count = script.Count();
  // The result is the half-open range [first, end). An index outside the script gives an empty
  // range at the nearest edge: index 9 in a 5-line script gives {5, 5}.
  if (index < 0 || index >= count) return {std::clamp(index, 0, count), std::clamp(index, 0, count)};
  const TLcfEventScriptLine& opener = script.Line(index);
  const ShapeLines* shape = ShapeLinesOf(opener.code);
  // A command that opens no block is one line.
  if (!shape) return {index, index + 1};
  int end = index + 1;
  // A text block takes the opener and every directly following continuation line, whatever their
  // indent.
  if (shape->continuation != 0) {
    while (end < count && script.Line(end).code == shape->continuation) ++end;
    return {index, end};
  }
  // A battle, shop or inn whose parameters give no branches has no closer, so it is one line.
  if (!HasBranches(opener)) return {index, index + 1};
  for (; end < count; ++end) {
    const TLcfEventScriptLine& line = script.Line(end);
    if (line.indent == opener.indent && line.code == shape->closer) return {index, end + 1};
    // A shallower line or EndOfScript means the block left its scope without a closer, and the
    // range then stops just before that line.
    if (line.indent < opener.indent || line.code == evcode::kEndOfScript) break;  // closer missing
  }
  // Also reached when the script ends first, giving {index, count}.
  return {index, end};
}

std::vector<BlockBranch> SplitBlock(const TLcfEventScriptList& script, int index) {
  // SplitBlock uses ExtentOfBlock's range, so it follows the same end and closer rules.
  LineRange extent = ExtentOfBlock(script, index);
  // A one-line or empty extent has no branches.
  if (extent.Count() <= 1) return {};
  const TLcfEventScriptLine& opener = script.Line(index);
  const ShapeLines* shape = ShapeLinesOf(opener.code);
  // Text blocks have closer 0, so they give no branches.
  if (!shape || shape->closer == 0) return {};
  // A closer at the opener's indent is kept out of the last branch's body; a block that lacks one
  // keeps all its lines.
  int last = extent.end;
  if (const TLcfEventScriptLine& tail = script.Line(last - 1);
      tail.code == shape->closer && tail.indent == opener.indent)
    --last;
  std::vector<BlockBranch> branches;
  // Forks and loops get a first branch whose header is the opener itself, so the lines right after
  // the opener have a branch to join.
  if (shape->bodyAfterOpener) branches.push_back({index, {index + 1, index + 1}});
  for (int i = index + 1; i < last; ++i) {
    const TLcfEventScriptLine& line = script.Line(i);
    // Headers count only at the opener's indent, so a same-coded line inside a nested block is
    // body. Example: Fork 3, body 4, ForkElseCase 5, body 6, ForkEnd 7 yields {3, [4,5)} and {5,
    // [6,7)}.
    if (line.indent == opener.indent && IsHeaderOf(*shape, line.code)) {
      branches.push_back({i, {i + 1, i + 1}});
    } else if (!branches.empty()) {
      branches.back().body.end = i + 1;
    }
  }
  return branches;
}

std::vector<TLcfEventScriptLine> BranchBodyLines(const TLcfEventScriptList& script,
                                                 const BlockBranch& branch) {
  std::vector<TLcfEventScriptLine> lines;
  // Clips the body range to the script, so a branch taken before lines were removed yields only
  // lines still present; each line is copied.
  for (int i = std::max(branch.body.first, 0); i < branch.body.end && i < script.Count(); ++i)
    lines.push_back(script.Line(i));
  return lines;
}

namespace {

void AppendBody(TLcfEventScriptList& list, const std::vector<TLcfEventScriptLine>& body) {
  // An empty body becomes one FreeLine at indent 1, so every branch keeps at least one line.
  if (body.empty()) {
    list.Append(TLcfEventScriptLine{evcode::kFreeLine, 1, {}, {}});
    return;
  }
  // The shallowest body line sets the base, so a body taken from any depth is re-based: indents 3,
  // 4, 3 become 1, 2, 1.
  int32_t base = std::min_element(body.begin(), body.end(), [](const auto& a, const auto& b) {
                   return a.indent < b.indent;
                 })->indent;
  for (TLcfEventScriptLine line : body) {
    line.indent = ClampIndent(1 + static_cast<int64_t>(line.indent) - base);
    list.Append(std::move(line));
  }
}

}  // namespace

TLcfEventScriptList BuildBlock(const TLcfEventScriptLine& opener, const std::vector<BlockPart>& parts) {
  TLcfEventScriptList list;
  // The new block starts at indent 0 with the opener. Each part adds its optional header and its
  // re-based body, and the closer comes last.
  TLcfEventScriptLine first = opener;
  first.indent = 0;
  list.Append(std::move(first));
  const ShapeLines* shape = ShapeLinesOf(opener.code);
  std::vector<BlockPart> given = parts;
  // A fork or loop given no parts still gets one empty part, so it comes out as opener, a FreeLine
  // and the closer.
  if (shape && shape->bodyAfterOpener && given.empty()) given.emplace_back();
  for (const BlockPart& part : given) {
    // A part without a header adds only its body; this serves the body that follows the opener
    // directly.
    if (part.header) {
      TLcfEventScriptLine header = *part.header;
      header.indent = 0;
      list.Append(std::move(header));
    }
    AppendBody(list, part.body);
  }
  // The closer is added only for shapes that have one, and only when there is at least one part.
  // For example, ShowChoice with no parts yields the opener alone.
  if (shape && shape->closer != 0 && !given.empty())
    list.Append(TLcfEventScriptLine{shape->closer, 0, {}, {}});
  return list;
}

TLcfEventScriptList BuildTextBlock(int32_t openerCode, std::span<const ByteString> lines) {
  TLcfEventScriptList list;
  // An empty span gives an opener with empty text; otherwise the first string goes on the opener.
  list.Append(TLcfEventScriptLine{openerCode, 0, lines.empty() ? ByteString() : lines.front(), {}});
  int32_t continuation = ContinuationOf(openerCode);
  // Each further string becomes a line at indent 0 with the continuation code ContinuationOf gives
  // for the opener.
  for (size_t i = 1; i < lines.size(); ++i) list.Append(TLcfEventScriptLine{continuation, 0, lines[i], {}});
  return list;
}

std::vector<int32_t> BranchHeaderCodes(const TLcfEventScriptLine& opener) {
  switch (opener.code) {
    case evcode::kFork:
      // A fork gets an else branch only when parameter 5 is 1.
      return opener.Param(5) == 1 ? std::vector<int32_t>{0, evcode::kForkElseCase} : std::vector<int32_t>{0};
    case evcode::kForkInBattle:
      return opener.Param(5) == 1 ? std::vector<int32_t>{0, evcode::kForkInBattleElseCase}
                                  : std::vector<int32_t>{0};
    case evcode::kStartLoop:
      return {0};
    // Victory comes first whenever the battle has branches. Parameter 3 = 2 with parameter 4 = 0
    // gives {BattleVictory, BattleEscape}, and parameter 4 = 1 alone gives {BattleVictory,
    // BattleDefeat}.
    case evcode::kStartCombat: {
      if (!BattleHasBranches(opener)) return {};
      std::vector<int32_t> codes{evcode::kBattleVictory};
      if (opener.Param(3) == 2) codes.push_back(evcode::kBattleEscape);
      if (opener.Param(4) == 1) codes.push_back(evcode::kBattleDefeat);
      return codes;
    }
    // Shops and inns get both headers or none, depending on whether parameter 2 is 1, the test
    // HasBranches uses.
    case evcode::kCallShop:
      return opener.Param(2) == 1 ? std::vector<int32_t>{evcode::kShopTransaction, evcode::kShopCancel}
                                  : std::vector<int32_t>{};
    case evcode::kCallInn:
      return opener.Param(2) == 1 ? std::vector<int32_t>{evcode::kInnRest, evcode::kInnCancel}
                                  : std::vector<int32_t>{};
    // ShowChoice and all codes that open no block get an empty list.
    default:
      return {};
  }
}

// ---- choice lists --------------------------------------------------------------

int32_t OtherValueFromListPosition(int32_t position) {
  // Moves value 9 to list position 2. Positions 0 and 1 stay, position 2 gives 9, positions 3 to 9
  // give 2 to 8, and 10 and up stay.
  if (position == 2) return 9;
  if (position >= 3 && position <= 9) return position - 1;
  return position;
}

int32_t OtherListPositionFromValue(int32_t value) {
  // Inverse of OtherValueFromListPosition: value 9 gives 2 and values 2 to 8 give 3 to 9, so
  // position 5 → value 4 → position 5.
  if (value == 9) return 2;
  if (value >= 2 && value <= 8) return value + 1;
  return value;
}

std::string_view ChoiceAt(ChoiceList list, int64_t value) {
  // Out-of-range values, negative ones included, give an empty view instead of indexing past the
  // list.
  if (value < 0 || value >= static_cast<int64_t>(list.size())) return {};
  return list[static_cast<size_t>(value)];
}

}  // namespace tessaly
