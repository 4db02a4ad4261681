// The plain values that the renderers take from database records.
#pragma once

#include "core/graphics/GR_Animation.h"
#include "core/graphics/GR_ChipSet.h"
#include "core/graphics/TinyGameWindows.h"

namespace tessaly {

class TLcfChipSetItem;
class TLcfAnimationItem;
class TLcfSystem;
class TLcfBattle;

ChipSetSettings ChipSetSettingsOf(const TLcfChipSetItem& chipSet);
AnimationData AnimationDataOf(const TLcfAnimationItem& animation);
// The battle screen's message window: large or small and transparent as the
// battle layout says, its background stretched or tiled as the system record
// says; always background and frame (style 1).
TinyWindowSettings BattleWindowSettingsOf(const TLcfSystem& system, const TLcfBattle& battle);

}  // namespace tessaly
