/*
 * Copies the fields the renderers use out of chip set, animation, system and battle records into
 * plain value structs. Each function reads its records once and keeps no reference to them.
 */
#include "core/graphics/RecordAdapters.h"

#include "core/database/LD_Animation.h"
#include "core/database/LD_Battle.h"
#include "core/database/LD_ChipSet.h"
#include "core/database/LD_System.h"

namespace tessaly {

ChipSetSettings ChipSetSettingsOf(const TLcfChipSetItem& chipSet) {
  return {chipSet.graphic, chipSet.autotileSequence, chipSet.autotileSpeed};
}

AnimationData AnimationDataOf(const TLcfAnimationItem& animation) {
  // Frames and timings start empty. Each pattern becomes one frame holding one cell per record
  // cell, in record order.
  AnimationData data{animation.graphic, animation.largeGraphic, {}, {}};
  for (const TLcfAnimationPatternItem& frame : animation.frames) {
    auto& cells = data.frames.emplace_back();
    for (const TLcfAnimationCellItem& c : frame.cells) {
      cells.push_back(
          {c.visible, c.pattern, c.x, c.y, c.zoom, c.red, c.green, c.blue, c.saturation, c.transparency});
    }
  }
  // Each timing flattens its sound's file name, volume, tempo and balance next to the flash and
  // shake fields.
  for (const TLcfAnimationTimingItem& t : animation.timings) {
    data.timings.push_back({t.frame, t.sound.fileName, t.sound.volume, t.sound.tempo, t.sound.balance,
                            t.flashScope, t.flashRed, t.flashGreen, t.flashBlue, t.flashStrength,
                            t.shakeScope});
  }
  return data;
}

TinyWindowSettings BattleWindowSettingsOf(const TLcfSystem& system, const TLcfBattle& battle) {
  // A window size of 0 selects the large window, and a background of 0 selects a stretched
  // background. The style is fixed at 1.
  return {battle.windowSize == 0, 1, system.windowBackground == 0, battle.transparentWindows};
}

}  // namespace tessaly
