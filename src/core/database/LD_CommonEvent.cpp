/*
 * Gives the chunk layout of a common event and translates between the trigger combo box order and
 * the stored trigger codes. The trigger is kept as a single raw byte. The script goes out as a
 * size chunk (21) followed by its bytes (22).
 */
#include "core/database/LD_CommonEvent.h"

#include <array>

namespace tessaly {

namespace {
// The array position is the combo box index. For example, index 1 gives kAutorun (3), and
// kParallel (4) maps back to index 2.
constexpr std::array<uint8_t, 3> kTriggerByIndex = {commontrigger::kNone, commontrigger::kAutorun,
                                                    commontrigger::kParallel};
}

const RecordSchema& TLcfCommonEventItem::Schema() const {
  using F = Fields<TLcfCommonEventItem>;
  using X = Fields<TLcfCommonEventItem>;
  using S = ScriptFields<TLcfCommonEventItem>;
  using C = TLcfCommonEventItem;
  static const RecordSchema schema("TLcfCommonEventItem",
                                   {
                                       F::String<&C::name>(1, "name"),
                                       X::RawByte<&C::trigger>(11, "trigger", commontrigger::kNone),
                                       F::Bool<&C::switchUsed>(12, "switchUsed", false),
                                       F::Int<&C::switchId>(13, "switchId", 1),
                                       S::Size<&C::script>(21, "scriptSize"),
                                       S::Bytes<&C::script>(22, "script"),
                                   });
  return schema;
}

uint8_t CommonTriggerOfIndex(int index) {
  // Any index outside 0 to 2 falls back to None rather than failing.
  if (index < 0 || index >= static_cast<int>(kTriggerByIndex.size())) return commontrigger::kNone;
  return kTriggerByIndex[static_cast<size_t>(index)];
}

int IndexOfCommonTrigger(uint8_t trigger) {
  for (size_t i = 0; i < kTriggerByIndex.size(); ++i) {
    if (kTriggerByIndex[i] == trigger) return static_cast<int>(i);
  }
  // A stored byte other than 3, 4 or 5 comes back as -1, so the caller decides what the box shows.
  return -1;
}

}  // namespace tessaly
