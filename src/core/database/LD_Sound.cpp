/*
 * Declares the field schemas of music and sound effect references; each is built once on first use
 * and shared by every instance.
 */
#include "core/database/LD_Sound.h"

namespace tessaly {

const RecordSchema& TLcfMusic::Schema() const {
  using F = Fields<TLcfMusic>;
  // fileName defaults to "(OFF)", the no-sound marker, as its member initializer does.
  static const RecordSchema schema("TLcfMusic",
                                   {
                                       F::String<&TLcfMusic::fileName>(1, "fileName", true, kSoundOff),
                                       F::Int<&TLcfMusic::fadeIn>(2, "fadeIn", 0),
                                       F::Int<&TLcfMusic::volume>(3, "volume", 100),
                                       F::Int<&TLcfMusic::tempo>(4, "tempo", 100),
                                       F::Int<&TLcfMusic::balance>(5, "balance", 50),
                                   });
  return schema;
}

const RecordSchema& TLcfSound::Schema() const {
  using F = Fields<TLcfSound>;
  // There is no row 2 here: only music has fadeIn, and volume, tempo and balance keep music's
  // numbers 3 to 5.
  static const RecordSchema schema("TLcfSound",
                                   {
                                       F::String<&TLcfSound::fileName>(1, "fileName", true, kSoundOff),
                                       F::Int<&TLcfSound::volume>(3, "volume", 100),
                                       F::Int<&TLcfSound::tempo>(4, "tempo", 100),
                                       F::Int<&TLcfSound::balance>(5, "balance", 50),
                                   });
  return schema;
}

}  // namespace tessaly
