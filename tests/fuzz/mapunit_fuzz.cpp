// Map unit decoding of arbitrary bytes: never crashes, keeps the layers as large
// as the map, edits stay inside the layers, and whatever decodes re-encodes to
// bytes that decode to the same encoding again.
#include <cstdlib>

#include "core/maps/LD_Map.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLcfMap map;
  bool decoded = true;
  try {
    map.DecodeFile(std::span<const uint8_t>(data, size));
  } catch (const ReadError&) {
    decoded = false;
  }
  if (map.Lower().Width() != map.Width() || map.Upper().Height() != map.Height()) std::abort();

  // A few pen strokes with any 16-bit IDs, among whatever IDs the file stored.
  if (size) map.SetScrollType(data[size / 2] & 3);
  for (size_t i = 0; i + 1 < size && i < 16; i += 2) {
    int x = data[i] % 24 - 2, y = data[i + 1] % 24 - 2;
    map.Lower().SetPenTile(static_cast<uint16_t>(data[i] << 8 | data[i + 1]));
    map.Lower().PutPenTile(x, y, {.offMapDiffers = (data[i] & 1) != 0});
  }
  if (!decoded) return 0;

  Bytes once = map.EncodeFile();
  TLcfMap again;
  again.DecodeFile(once);  // our own output must always decode
  if (again.EncodeFile() != once) std::abort();
  return 0;
}
