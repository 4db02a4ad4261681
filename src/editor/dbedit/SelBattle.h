// "Animation Graphic": the sheet of a battle animation, from "Battle"
// (480 × 480, cells of 96) or "Battle2" (640 × 640, cells of 128).
#pragma once

#include "core/storage/StreamUtils.h"
#include "editor/dbedit/DataBaseBase.h"

class QWidget;

namespace tessaly {

struct AnimationGraphicChoice {
  ByteString name;     // empty for none
  bool large = false;  // from "Battle2"
};

// Shows the picker modally; true and `choice` updated on OK.
bool RunSelBattle(TDataBaseContext& context, AnimationGraphicChoice& choice, QWidget* parent);

}  // namespace tessaly
