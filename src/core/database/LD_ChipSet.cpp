/*
 * Gives bounds-checked access to a tile set's terrain and passability tables, and a schema whose
 * three table chunks are written only when their table differs from its reset contents.
 * ResetFields fills each table with the initial constants, and the *Changed checks compare against
 * those same constants. A table left untouched since reset is therefore omitted. Upper tile 0 has
 * its own reset value and is not examined.
 */
#include "core/database/LD_ChipSet.h"

#include <algorithm>

namespace tessaly {

namespace {

template <class Array>
auto ValueAt(const Array& array, int index) -> typename Array::value_type {
  // The negative check comes before the size_t cast, so -1 cannot wrap around to a huge index.
  // Both -1 and size() return 0.
  if (index < 0 || static_cast<size_t>(index) >= array.size()) return 0;
  return array[static_cast<size_t>(index)];
}

template <class Array>
void SetValueAt(Array& array, int index, typename Array::value_type value) {
  if (index >= 0 && static_cast<size_t>(index) < array.size()) array[static_cast<size_t>(index)] = value;
}

template <class It, class V>
bool AnyDiffers(It first, It last, V value) {
  return std::any_of(first, last, [&](auto v) { return v != value; });
}

// This downcast is unchecked. It relies on the WrittenWhen callbacks being handed records of this
// schema's own type.
const TLcfChipSetItem& ChipSet(const TCatalogBaseItem& record) {
  return static_cast<const TLcfChipSetItem&>(record);
}

}  // namespace

const RecordSchema& TLcfChipSetItem::Schema() const {
  using F = Fields<TLcfChipSetItem>;
  using C = TLcfChipSetItem;
  static const RecordSchema schema(
      "TLcfChipSetItem",
      {
          F::String<&C::name>(1, "name"),
          F::String<&C::graphic>(2, "graphic"),
          F::Fixed<&C::terrain>(3, "terrain").WrittenWhen([](const TCatalogBaseItem& r) {
            return ChipSet(r).TerrainChanged();
          }),
          F::Fixed<&C::lowerPassability>(4, "lowerPassability").WrittenWhen([](const TCatalogBaseItem& r) {
            return ChipSet(r).LowerPassabilityChanged();
          }),
          F::Fixed<&C::upperPassability>(5, "upperPassability").WrittenWhen([](const TCatalogBaseItem& r) {
            return ChipSet(r).UpperPassabilityChanged();
          }),
          F::Int<&C::autotileSequence>(11, "autotileSequence", 0),
          F::Int<&C::autotileSpeed>(12, "autotileSpeed", 0),
      });
  return schema;
}

void TLcfChipSetItem::ResetFields() {
  TCatalogItem::ResetFields();
  terrain.fill(kInitialTerrain);
  lowerPassability.fill(kInitialPassability);
  upperPassability.fill(kInitialPassability);
  // This must come after the fill. It gives the empty upper tile the star flag on top of all
  // directions, and UpperPassabilityChanged skips that tile.
  upperPassability[0] = kEmptyUpperTilePassability;
}

uint16_t TLcfChipSetItem::Terrain(int tile) const {
  return ValueAt(terrain, tile);
}
void TLcfChipSetItem::SetTerrain(int tile, uint16_t terrainId) {
  SetValueAt(terrain, tile, terrainId);
}
uint8_t TLcfChipSetItem::LowerPassability(int tile) const {
  return ValueAt(lowerPassability, tile);
}
void TLcfChipSetItem::SetLowerPassability(int tile, uint8_t flags) {
  SetValueAt(lowerPassability, tile, flags);
}
uint8_t TLcfChipSetItem::UpperPassability(int tile) const {
  return ValueAt(upperPassability, tile);
}
void TLcfChipSetItem::SetUpperPassability(int tile, uint8_t flags) {
  SetValueAt(upperPassability, tile, flags);
}

bool TLcfChipSetItem::TerrainChanged() const {
  return AnyDiffers(terrain.begin(), terrain.end(), kInitialTerrain);
}

bool TLcfChipSetItem::LowerPassabilityChanged() const {
  return AnyDiffers(lowerPassability.begin(), lowerPassability.end(), kInitialPassability);
}

bool TLcfChipSetItem::UpperPassabilityChanged() const {
  // begin() + 1 skips tile 0. Otherwise its reset value, which includes the star flag, would
  // always count as a change and force the chunk out.
  return AnyDiffers(upperPassability.begin() + 1, upperPassability.end(), kInitialPassability);
}

}  // namespace tessaly
