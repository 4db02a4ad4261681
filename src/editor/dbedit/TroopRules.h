// Rules of the "Troops" page that need no widgets: the condition summary of a
// battle event page, member dragging on the battle preview, and the runtime's
// arguments for a battle test.
#pragma once

#include <string>
#include <vector>

#include "core/database/DataBaseObj.h"
#include "core/storage/StreamUtils.h"

namespace tessaly {

inline constexpr int kMaxTroopMembers = 8;
inline constexpr int kMaxBattleEventPages = 100;
inline constexpr std::string_view kNoConditionsText = "(None)";
inline constexpr std::string_view kConditionRangeInvalidText =
    "Range of starting condition values is invalid.";

// The summary of a battle event page's conditions ("; " between the active
// ones, "(None)" without any). Names come from `database`; members from `troop`.
ByteString BattleTriggerSummary(const TLcfBattleEventTrigger& trigger, const TLcfMonGroupItem& troop,
                                const TLcfDataBase& database);

// "%d:%s" of a troop member: its number and its enemy's name, "?" when the
// member or its enemy does not exist.
ByteString TroopMemberLabel(const TLcfMonGroupItem& troop, int32_t memberIndex, const TLcfDataBase& database);

struct PreviewPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PreviewPoint&, const PreviewPoint&) = default;
};

// Dragging moves a member by 4 pixels, or by 1 while Shift is held.
inline int DragStep(bool shiftHeld) {
  return shiftHeld ? 1 : 4;
}

// Where a member dragged from `memberStart` stands when the pointer moved from
// `pressPoint` to `pointer`: x within 0-320, y within 0-160, both rounded to
// the nearest multiple of `step`.
PreviewPoint DraggedMemberPosition(PreviewPoint memberStart, PreviewPoint pressPoint, PreviewPoint pointer,
                                   int step);

struct MemberSize {
  int width = 64;
  int height = 64;
};

// The automatic place of member `index` of `count` (normal formation, shallow
// field): x kept within [w/2, 265 - w/2]; y from the automatic bottom, 32
// pixels higher for a flying enemy, kept within [h/2, 230 - h/2].
PreviewPoint AutomaticMemberPosition(int index, int count, MemberSize size, bool flies);

// Where a member is drawn with manual placement: centred on its position with
// the bottom edge kept within [h, 230]; the top-left corner.
PreviewPoint ManualMemberTopLeft(PreviewPoint centre, MemberSize size);

// The order members are drawn in: by the bottom edge of their image, nearest
// last; on equal edges the later member first.
std::vector<int> MemberDrawingOrder(const std::vector<int>& bottoms);

struct BattleTestRequest {
  int32_t troopId = 1;
  int32_t fieldDepth = 0;  // 0 from the terrain, 1 shallow, 2 deep
  int32_t formation = 0;
  int32_t terrainId = 1;  // used only with field depth 0
  bool fullScreen = false;
};

// The words after the runtime's path: "BattleTest", "HideTitle", the display
// word, the troop, the field depth option, the formation, and the terrain (0
// unless the depth comes from the terrain).
std::vector<std::string> BattleTestArguments(const BattleTestRequest& request);

}  // namespace tessaly
