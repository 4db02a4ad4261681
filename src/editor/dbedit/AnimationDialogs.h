// The dialogs of the battle animation page: frame count, one timing, one cell,
// and the three tools that rewrite frames (tweening, cell batch, copy/clear).
#pragma once

#include "core/database/LD_Animation.h"
#include "editor/dbedit/DataBaseBase.h"

class QWidget;

namespace tessaly {

// "Frame Count": true and `count` (1..500) set on OK.
bool RunAnimationFrameMax(int& count, QWidget* parent);

// "SE and Flash Timing": edits `timing` in place on OK; its frame ranges over
// 1..frameCount. The sound effect is chosen through the shared sound picker.
bool RunAnimationTiming(TDataBaseContext& context, TLcfAnimationTimingItem& timing, int frameCount,
                        QWidget* parent);

// "Cell Settings": edits `cell` in place on OK.
bool RunAnimationCell(TLcfAnimationCellItem& cell, QWidget* parent);

// "Tweening", "Cell Batch Setting" and "Copy/Clear Cells": each works on a
// copy of the animation and assigns it back on OK (true then). The dialogs
// remember their last values while the editor runs.
bool RunAnimationTweening(TLcfAnimationItem& animation, QWidget* parent);
bool RunAnimationCellBatch(TLcfAnimationItem& animation, QWidget* parent);
bool RunAnimationFrameTool(TLcfAnimationItem& animation, QWidget* parent);

}  // namespace tessaly
