// What the database window and its pickers remember while the editor runs
// (never saved): the last tab, each list page's position, the IDs last
// confirmed in the switch and variable pickers, the learned skill dialog's
// last level and skill.
#pragma once

#include <cstdint>
#include <map>

namespace tessaly {

struct ListPosition {
  int topLine = 0;
  int selectedLine = 0;
};

struct TDataBaseMemory {
  int lastTab = 0;
  std::map<int, ListPosition> listPositions;  // by tab index
  int32_t lastSwitchId = 1;
  int32_t lastVariableId = 1;
  int learningLevel = 1;
  int32_t learningSkill = 1;

  // The editor's memory; tests reset it.
  static TDataBaseMemory& Shared() {
    static TDataBaseMemory memory;
    return memory;
  }
  void Reset() { *this = TDataBaseMemory(); }
};

}  // namespace tessaly
