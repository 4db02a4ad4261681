// The plain values that the renderers take from database records.
#pragma once

#include "core/graphics/GR_Animation.h"
#include "core/graphics/GR_ChipSet.h"

namespace tessaly {

class TLcfChipSetItem;
class TLcfAnimationItem;

ChipSetSettings ChipSetSettingsOf(const TLcfChipSetItem& chipSet);
AnimationData AnimationDataOf(const TLcfAnimationItem& animation);

}  // namespace tessaly
