// Common events: named scripts that run on their own trigger or are called
// from other scripts.
#pragma once

#include "core/events/LD_Event.h"

namespace tessaly {

namespace commontrigger {
inline constexpr uint8_t kAutorun = 3;
inline constexpr uint8_t kParallel = 4;
inline constexpr uint8_t kNone = 5;
}  // namespace commontrigger

class TLcfCommonEventItem final : public TLcfBaseEventPageItem {
 public:
  explicit TLcfCommonEventItem(int32_t id = 0) : TLcfBaseEventPageItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  uint8_t trigger = commontrigger::kNone;
  bool switchUsed = false;
  int32_t switchId = 1;
};

using TLcfCommonEvent = TTypedCatalog<TLcfCommonEventItem>;

// The trigger combo box lists None, Autorun, Parallel Process.
uint8_t CommonTriggerOfIndex(int index);
// The combo box index of a stored trigger; -1 for a value the box does not list.
int IndexOfCommonTrigger(uint8_t trigger);

}  // namespace tessaly
