// What the database window and its pickers remember while the editor runs
// (never saved): the last tab, each list page's position, the IDs last
// confirmed in the switch and variable pickers, the learned skill dialog's
// last level and skill, the last values of the animation page's frame tools.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace tessaly {

struct ListPosition {
  int topLine = 0;
  int selectedLine = 0;
};

// The last values of the animation page's tweening, cell batch and copy/clear
// dialogs. A "to" frame equal to the animation's last frame is kept as
// kLastFrame, so that the dialog next shows whatever the last frame then is.
struct TAnimationToolMemory {
  static constexpr int kLastFrame = 65535;

  struct Tweening {
    int fromFrame = 1;
    int toFrame = kLastFrame;
    int fromCell = 1;
    int toCell = 8;
    bool pattern = true;
    bool positionZoom = true;
    bool transparency = true;
  };
  struct CellBatch {
    std::vector<int> frames;  // the marked frame numbers
    std::array<bool, 8> cells{};
    bool usePattern = false;
    bool useZoom = false;
    bool useTransparency = false;
    bool useColour = false;
    int pattern = 1;  // as shown, 1..25
    int zoom = 100;
    int transparency = 0;
    std::array<int, 4> colour{100, 100, 100, 100};  // red, green, blue, saturation
  };
  struct FrameTool {
    int fromFrame = 1;
    int toFrame = kLastFrame;
    int target = 1;
    bool clear = false;  // "C&lear" instead of "&Copy"
  };

  Tweening tweening;
  CellBatch cellBatch;
  FrameTool frameTool;
};

struct TDataBaseMemory {
  int lastTab = 0;
  std::map<int, ListPosition> listPositions;  // by tab index
  int32_t lastSwitchId = 1;
  int32_t lastVariableId = 1;
  int learningLevel = 1;
  int32_t learningSkill = 1;
  TAnimationToolMemory animationTools;

  // The editor's memory; tests reset it.
  static TDataBaseMemory& Shared() {
    static TDataBaseMemory memory;
    return memory;
  }
  void Reset() { *this = TDataBaseMemory(); }
};

}  // namespace tessaly
