#include "editor/dbedit/AnimationDialogs.h"

namespace tessaly {

// Placeholders until the dialogs are built: each reports Cancel.
bool RunAnimationFrameMax(int&, QWidget*) {
  return false;
}
bool RunAnimationTiming(TDataBaseContext&, TLcfAnimationTimingItem&, int, QWidget*) {
  return false;
}
bool RunAnimationCell(TLcfAnimationCellItem&, QWidget*) {
  return false;
}
bool RunAnimationTweening(TLcfAnimationItem&, QWidget*) {
  return false;
}
bool RunAnimationCellBatch(TLcfAnimationItem&, QWidget*) {
  return false;
}
bool RunAnimationFrameTool(TLcfAnimationItem&, QWidget*) {
  return false;
}

}  // namespace tessaly
