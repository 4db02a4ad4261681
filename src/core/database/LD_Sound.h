// Music and sound effect references, nested in the system record, terrain,
// skills, animations and map tree nodes.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

// The file name "(OFF)" means no music or no sound.
inline constexpr const char* kSoundOff = "(OFF)";

class TLcfMusic final : public TCatalogBaseItem {
 public:
  TLcfMusic() { ResetFields(); }
  const RecordSchema& Schema() const override;

  ByteString fileName = kSoundOff;  // in the "Music" folder
  int32_t fadeIn = 0;               // milliseconds
  int32_t volume = 100;             // percent
  int32_t tempo = 100;              // percent
  int32_t balance = 50;             // 0 left … 100 right
};

class TLcfSound final : public TCatalogBaseItem {
 public:
  TLcfSound() { ResetFields(); }
  const RecordSchema& Schema() const override;

  ByteString fileName = kSoundOff;  // in the "Sound" folder
  int32_t volume = 100;
  int32_t tempo = 100;
  int32_t balance = 50;
};

}  // namespace tessaly
