/*
 * Implements tile layers, map unit file input and output, and the map record. A layer holds
 * row-major 16-bit tile IDs, can wrap coordinates per direction, and resolves autotile patterns
 * from its neighbours' groups using the owning map's connections. Reads of a unit always end in
 * AfterRead, even when they throw, so both layers match the declared size and scroll type. A layer
 * chunk takes the map size read so far, and AfterRead resizes afterwards, so a file with chunks
 * before the size still ends consistent.
 */
#include "core/maps/LD_Map.h"

#include <algorithm>
#include <cstdio>

#include "core/storage/FileIo.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Written before the record by EncodeFile and checked first by DecodeFile.
constexpr const char* kMapUnitSignature = "LcfMapUnit";

// The eight neighbours with the mask bit each one sets when it differs.
struct Neighbour {
  int dx, dy;
  uint8_t bit;
};
// WaterCornerVariant indexes the neighbour groups by this order (0 UL, 1 UR, 2 LR, 3 LL, 4 left, 5
// top, 6 right, 7 bottom), so reordering these entries breaks the water corners.
constexpr std::array<Neighbour, 8> kNeighbours = {{
    {-1, -1, tile::mask::kUpperLeft},
    {1, -1, tile::mask::kUpperRight},
    {1, 1, tile::mask::kLowerRight},
    {-1, 1, tile::mask::kLowerLeft},
    {-1, 0, tile::mask::kLeft},
    {0, -1, tile::mask::kTop},
    {1, 0, tile::mask::kRight},
    {0, 1, tile::mask::kBottom},
}};

// Wraps v into 0..size-1 (size > 0).
int64_t WrapInto(int64_t v, int64_t size) {
  // C++ % keeps the dividend's sign, so -1 % 20 is -1, which the next line turns into 19.
  int64_t r = v % size;
  return r < 0 ? r + size : r;
}

// The groups of the eight neighbours in kNeighbours order.
using NeighbourGroups = std::array<int, 8>;

// The water corner variant of a water tile of group g with neighbour bits `bits`.
int WaterCornerVariant(int g, uint8_t bits, const NeighbourGroups& groups) {
  using namespace tile;
  // kNeighbours order: UL, UR, LR, LL, left, top, right, bottom.
  auto side = [&](int index) { return g == 2 ? groups[index] < 2 : groups[index] == 2; };
  // For group 2 a side or corner counts where the neighbour's group is below 2; for other water
  // groups a side counts where the neighbour is group 2 and a corner where its mask bit is clear.
  auto cornerOpen = [&](int index, uint8_t bit) { return g == 2 ? groups[index] < 2 : (bits & bit) == 0; };
  bool left = side(4), up = side(5), right = side(6), down = side(7);
  int k = 0;
  // A corner flag needs both sides next to it and the diagonal; e.g. top and left counting plus an
  // open upper-left diagonal set corner::kUpperLeft.
  if (cornerOpen(0, mask::kUpperLeft) && up && left) k |= corner::kUpperLeft;
  if (cornerOpen(1, mask::kUpperRight) && up && right) k |= corner::kUpperRight;
  // Index 3 is lower-left and index 2 lower-right because kNeighbours lists LR before LL.
  if (cornerOpen(3, mask::kLowerLeft) && down && left) k |= corner::kLowerLeft;
  if (cornerOpen(2, mask::kLowerRight) && down && right) k |= corner::kLowerRight;
  return k;
}

}  // namespace

// Each entry names a neighbour of the changed cell and the bits of that neighbour that face it:
// the cell above, at (0, -1), recomputes its bottom side and both lower corners. Entries run row
// by row, top-left to bottom-right.
const std::array<NeighbourRefresh, 8> kNeighbourRefresh = {{
    {-1, -1, tile::mask::kLowerRight},
    {0, -1, tile::mask::kBottom | tile::mask::kLowerRight | tile::mask::kLowerLeft},
    {1, -1, tile::mask::kLowerLeft},
    {-1, 0, tile::mask::kRight | tile::mask::kLowerRight | tile::mask::kUpperRight},
    {1, 0, tile::mask::kLeft | tile::mask::kLowerLeft | tile::mask::kUpperLeft},
    {-1, 1, tile::mask::kUpperRight},
    {0, 1, tile::mask::kTop | tile::mask::kUpperRight | tile::mask::kUpperLeft},
    {1, 1, tile::mask::kUpperLeft},
}};

// ---- TLcfMapLayer -------------------------------------------------------------

TLcfMapLayer::TLcfMapLayer(uint16_t fillTile) : fillTile_(fillTile) {
  // Yields 20 × 15 cells of the fill tile.
  Clear();
}

// fillTile_ is set before the assignment copies the rest; owner_ keeps its null initializer, so a
// copy reads no map's connections.
TLcfMapLayer::TLcfMapLayer(const TLcfMapLayer& other) : fillTile_(other.fillTile_) {
  *this = other;
}

TLcfMapLayer& TLcfMapLayer::operator=(const TLcfMapLayer& other) {
  if (this != &other) {
    Assign(other);
    // The pen tile is copied here rather than in Assign, so Assign keeps the receiving layer's pen
    // tile.
    penTile_ = other.penTile_;
  }
  return *this;
}

void TLcfMapLayer::Clear() {
  // Zeroing the size first stops Resize from returning early when the layer is already 20 × 15, so
  // every cell really goes back to the fill tile.
  width_ = height_ = 0;
  tiles_.clear();
  Resize(kDefaultWidth, kDefaultHeight);
}

void TLcfMapLayer::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size leaves the tiles untouched.
  if (width == width_ && height == height_) return;
  // The size_t product keeps a 2048 × 2048 layer from overflowing int arithmetic.
  std::vector<uint16_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), fillTile_);
  int keepWidth = std::min(width, width_);
  int keepHeight = std::min(height, height_);
  // Shrinking from 20 × 15 to 10 × 20 copies the left 10 columns of the 15 old rows; the 5 new
  // rows hold the fill tile.
  for (int y = 0; y < keepHeight; ++y) {
    auto from = tiles_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::copy(from, from + keepWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  tiles_ = std::move(resized);
  width_ = width;
  height_ = height;
}

void TLcfMapLayer::Assign(const TLcfMapLayer& other) {
  if (this == &other) return;
  width_ = other.width_;
  height_ = other.height_;
  tiles_ = other.tiles_;
  loopHorizontal_ = other.loopHorizontal_;
  loopVertical_ = other.loopVertical_;
  fillTile_ = other.fillTile_;
}

bool TLcfMapLayer::Wrap(int& x, int& y) const {
  // Only looping directions with a positive size wrap; the other coordinate stays, so Contains can
  // still reject the cell.
  if (loopHorizontal_ && width_ > 0) x = static_cast<int>(WrapInto(x, width_));
  if (loopVertical_ && height_ > 0) y = static_cast<int>(WrapInto(y, height_));
  return Contains(x, y);
}

int TLcfMapLayer::TileAt(int x, int y) const {
  if (!Wrap(x, y)) return -1;
  return tiles_[static_cast<size_t>(y) * width_ + x];
}

void TLcfMapLayer::SetTileAt(int x, int y, int id) {
  // Unlike TileAt, coordinates are not wrapped, so Shift and other callers must pass in-range
  // cells.
  if (!Contains(x, y)) return;
  tiles_[static_cast<size_t>(y) * width_ + x] = static_cast<uint16_t>(id);
}

const tile::ConnectionGroups& TLcfMapLayer::Connections() const {
  // A layer without an owner uses an empty function-static set, so the returned reference stays
  // valid.
  static const tile::ConnectionGroups kNone;
  return owner_ ? owner_->Connections() : kNone;
}

int TLcfMapLayer::ResolveTile(int x, int y, uint8_t recompute, int id, PutOptions options) const {
  using namespace tile;
  int g = ChipGroupOf(id);
  // IDs without a pattern are not resolved: animated IDs become their group's base, all others are
  // returned as given.
  if (!HasPattern(id)) return KindOf(id) == TileKind::Animated ? ChipGroupBase(g) : id;

  const ConnectionGroups& connections = Connections();
  NeighbourGroups groups{};
  uint8_t computed = 0;
  // Cells away from the border read their neighbours directly, without wrapping.
  bool interior = x > 0 && y > 0 && x < width_ - 1 && y < height_ - 1;
  const uint16_t* cell = tiles_.data() + static_cast<size_t>(y) * width_ + x;
  for (size_t i = 0; i < kNeighbours.size(); ++i) {
    int dx = kNeighbours[i].dx, dy = kNeighbours[i].dy;
    int n =
        ChipGroupOf(interior ? cell[static_cast<std::ptrdiff_t>(dy) * width_ + dx] : TileAt(x + dx, y + dy));
    groups[i] = n;
    // A neighbour matches when it is in the same group, in the group connected to g, or when both
    // groups lie below kFirstAutotileGroup; a group of -1 matches unless offMapDiffers is set.
    bool same =
        n == -1 ? !options.offMapDiffers
                : n == g || connections.Of(g) == n || (g < kFirstAutotileGroup && n < kFirstAutotileGroup);
    if (!same) computed |= kNeighbours[i].bit;
  }
  uint8_t old = MaskOfPattern(PatternOf(id));
  // Bits in `recompute` come from the neighbours, the rest from the pattern of `id`; with
  // recompute = kBottom every side and corner except the bottom keeps its old state.
  uint8_t bits = static_cast<uint8_t>((computed & recompute) | (old & ~recompute));
  int result = ChipGroupBase(g) + PatternOfMask(bits);
  // Water groups add kIdsPerPatternGroup times the corner variant to the base-plus-pattern ID.
  if (IsWaterGroup(g)) result += kIdsPerPatternGroup * WaterCornerVariant(g, bits, groups);
  return result;
}

void TLcfMapLayer::PutTile(int x, int y, uint8_t recompute, int id, PutOptions options) {
  // Cells off the layer and IDs outside 0..0xFFFF are dropped without a write.
  if (!Contains(x, y) || id < 0 || id > 0xFFFF) return;
  if (id < tile::kLower && tile::PatternOf(id) == tile::kIconPattern) id -= tile::kIconPattern;
  // keepId skips pattern resolution and stores the ID as given.
  int result = options.keepId ? id : ResolveTile(x, y, recompute, id, options);
  uint16_t& cell = tiles_[static_cast<size_t>(y) * width_ + x];
  if (cell != result) cell = static_cast<uint16_t>(result);
}

void TLcfMapLayer::PutTileWrapped(int x, int y, uint8_t recompute, int id, PutOptions options) {
  // Wrap's result is ignored; PutTile's own Contains check drops a cell that is still off the
  // layer.
  Wrap(x, y);
  PutTile(x, y, recompute, id, options);
}

void TLcfMapLayer::PutPenTile(int x, int y, PutOptions options) {
  // The placed cell recomputes all eight bits; each neighbour then recomputes only the bits facing
  // it, starting from its current ID.
  PutTileWrapped(x, y, tile::mask::kAll, penTile_, options);
  for (const NeighbourRefresh& n : kNeighbourRefresh) {
    int id = TileAt(x + n.dx, y + n.dy);
    // Neighbours off a non-looping layer read -1 and are skipped.
    if (id >= 0) PutTileWrapped(x + n.dx, y + n.dy, n.bits, id, options);
  }
}

void TLcfMapLayer::ReadStored(ByteReader& payload, int width, int height) {
  Resize(width, height);
  // The payload must hold exactly width × height 16-bit values; otherwise it is not consumed and
  // the layer keeps its fill tiles.
  if (payload.Remaining() != tiles_.size() * sizeof(uint16_t)) return;  // wrong size: fill tiles stay
  payload.ReadBytes(tiles_.data(), payload.Remaining());
}

// ---- TLcfBaseMapUnit ----------------------------------------------------------

std::string MapUnitFileName(int32_t id) {
  char name[32];
  // %.4d pads to at least four digits: 1 gives "Map0001.lmu" and 12345 gives "Map12345.lmu".
  std::snprintf(name, sizeof name, "Map%.4d.lmu", id);
  return name;
}

void TLcfBaseMapUnit::ResetFields() {
  TCatalogItem::ResetFields();
  modified_ = false;
}

Bytes TLcfBaseMapUnit::EncodeFile() const {
  ByteWriter out;
  WriteLcfString(out, kMapUnitSignature);
  SaveToStream(out);
  return out.Take();
}

void TLcfBaseMapUnit::ReadRecord(ByteReader& in) {
  // AfterRead also runs when reading throws, so a partly read unit has consistent layers before
  // the exception propagates.
  try {
    LoadFromStream(in);
  } catch (...) {
    AfterRead();
    throw;
  }
  AfterRead();
}

void TLcfBaseMapUnit::DecodeFile(std::span<const uint8_t> bytes) {
  // Resetting and running AfterRead first leaves a consistent, reset unit when the signature check
  // fails.
  ResetFields();
  AfterRead();
  ByteReader in(bytes);
  ExpectSignature(in, kMapUnitSignature);
  ReadRecord(in);
}

std::string TLcfBaseMapUnit::LoadFromFile(const fs::path& path, ReadPolicy policy) {
  ResetFields();
  AfterRead();
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, returns an empty text with the unit
  // reset.
  if (policy == ReadPolicy::Tolerant && !fs::exists(path, ec)) return {};
  try {
    DecodeFile(ReadWholeFile(path));
  } catch (const std::exception& e) {
    if (policy == ReadPolicy::Strict) throw;
    // Tolerant loads report the failure as "path: message" and keep whatever was read before it.
    return path.string() + ": " + e.what();
  }
  return {};
}

void TLcfBaseMapUnit::SaveToFile(const fs::path& path) {
  WriteFileAtomically(path, EncodeFile());
  // Reached only when the write did not throw, so a failed save leaves Modified set.
  modified_ = false;
}

std::string TLcfBaseMapUnit::LoadFromProject(const fs::path& projectFolder, int32_t id, ReadPolicy policy) {
  std::string problem = LoadFromFile(projectFolder / MapUnitFileName(id), policy);
  // The ID is set after the load's reset, and also when a tolerant load failed, so it always
  // matches the file name.
  SetId(id);
  return problem;
}

void TLcfBaseMapUnit::SaveToProject(const fs::path& projectFolder, int32_t id) {
  SaveToFile(projectFolder / MapUnitFileName(id));
  SetId(id);
}

void TLcfBaseMapUnit::DeleteFromProject(const fs::path& projectFolder, int32_t id) {
  std::error_code ignored;
  // The error_code overload ignores a missing file or other removal errors.
  fs::remove(projectFolder / MapUnitFileName(id), ignored);
  SetId(id);
}

std::string TLcfBaseMapUnit::LoadFromWork(const fs::path& workFolder, int32_t id, ReadPolicy policy) {
  // The work folder uses the same file names as a project folder.
  return LoadFromProject(workFolder, id, policy);
}

void TLcfBaseMapUnit::SaveToWork(const fs::path& workFolder, int32_t id) {
  SaveToProject(workFolder, id);
}

void TLcfBaseMapUnit::DeleteFromWork(const fs::path& workFolder, int32_t id) {
  DeleteFromProject(workFolder, id);
}

// ---- TLcfMap ------------------------------------------------------------------

TLcfMap::TLcfMap(int32_t id) : TLcfBaseMapUnit(id) {
  // The back-pointers let the layers reach this map's connections and let the layer chunk reader
  // use its size and scroll type.
  lower_.owner_ = this;
  upper_.owner_ = this;
  ResetFields();
}

namespace {

// Width and height: a side beyond kMaxMapSide or below 0 is a damaged file.
const FieldOps& MapSideOps() {
  static const FieldOps ops = [] {
    FieldOps o = field_ops::IntegerOps();
    o.read = [](void* f, ByteReader& in, const FieldDef& d) {
      // The position is taken before reading so the error points at the value's start; e.g. a
      // declared width of 3000 fails, 2048 passes.
      size_t at = in.Position();
      int32_t v = ReadCompressedSigned(in);
      if (v < 0 || v > kMaxMapSide) {
        in.FailAt(std::string("map ") + d.name + " " + std::to_string(v) + " is out of range 0.." +
                      std::to_string(kMaxMapSide),
                  at);
      }
      *static_cast<int32_t*>(f) = v;
    };
    return o;
  }();
  return ops;
}

FieldDef MapSide(FieldDef row) {
  row.ops = &MapSideOps();
  return row;
}

}  // namespace

const FieldOps& TLcfMap::LayerOps() {
  static const FieldOps ops{
      [](void*, const FieldDef&) {},  // the map resets its layers itself
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) {
        // The tiles are written as the raw bytes of the 16-bit values, in the machine's byte
        // order.
        auto tiles = static_cast<const TLcfMapLayer*>(f)->Tiles();
        out.WriteBytes(tiles.data(), tiles.size_bytes());
      },
      [](void* f, ByteReader& in, const FieldDef&) {
        auto& layer = *static_cast<TLcfMapLayer*>(f);
        // owner_ is a const pointer, but the layer being read is a member of a map that is itself
        // being written.
        TLcfMap& map = *const_cast<TLcfMap*>(layer.owner_);
        // The layer takes the width and height read so far; AfterRead fixes the size if they come
        // later.
        layer.ReadStored(in, map.width_, map.height_);
        map.SetScrollType(map.scrollType_);  // loop flags follow a scroll type read before the layer
      },
      nullptr,
      nullptr,
      [](const void* f) {
        auto tiles = static_cast<const TLcfMapLayer*>(f)->Tiles();
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(tiles.data()), tiles.size_bytes());
      },
      nullptr,
      nullptr,
  };
  return ops;
}

const RecordSchema& TLcfMap::Schema() const {
  using F = Fields<TLcfMap>;
  // Each layer is a fixed block of 2-byte elements handled by LayerOps instead of the generic
  // field code.
  auto layer = [](int id, const char* name, void* (*address)(TCatalogBaseItem*)) {
    FieldDef d;
    d.chunkId = id;
    d.kind = FieldKind::FixedBlock;
    d.name = name;
    d.address = address;
    d.ops = &LayerOps();
    d.elementSize = sizeof(uint16_t);
    return d;
  };
  static const RecordSchema schema(
      "TLcfMap", {
                     F::Int<&TLcfMap::tileSetId>(1, "tileSetId", 1),
                     MapSide(F::Int<&TLcfMap::width_>(2, "width", TLcfMapLayer::kDefaultWidth)),
                     MapSide(F::Int<&TLcfMap::height_>(3, "height", TLcfMapLayer::kDefaultHeight)),
                     F::Fixed<&TLcfMap::scrollType_>(11, "scrollType"),
                     F::Bool<&TLcfMap::parallaxEnabled>(31, "parallaxEnabled"),
                     F::String<&TLcfMap::parallaxName>(32, "parallaxName"),
                     F::Bool<&TLcfMap::parallaxLoopHorizontal>(33, "parallaxLoopHorizontal"),
                     F::Bool<&TLcfMap::parallaxLoopVertical>(34, "parallaxLoopVertical"),
                     F::Bool<&TLcfMap::parallaxAutoScrollHorizontal>(35, "parallaxAutoScrollHorizontal"),
                     F::Int<&TLcfMap::parallaxSpeedHorizontal>(36, "parallaxSpeedHorizontal"),
                     F::Bool<&TLcfMap::parallaxAutoScrollVertical>(37, "parallaxAutoScrollVertical"),
                     F::Int<&TLcfMap::parallaxSpeedVertical>(38, "parallaxSpeedVertical"),
                     F::Bool<&TLcfMap::generatorEnabled>(40, "generatorEnabled"),
                     F::Int<&TLcfMap::generatorMode>(41, "generatorMode"),
                     F::Bool<&TLcfMap::topLevel>(42, "topLevel"),
                     F::Int<&TLcfMap::reservedA>(43, "reservedA"),
                     F::Int<&TLcfMap::reservedB>(44, "reservedB"),
                     F::Int<&TLcfMap::reservedC>(45, "reservedC"),
                     F::Int<&TLcfMap::reservedD>(46, "reservedD"),
                     F::Int<&TLcfMap::reservedE>(47, "reservedE"),
                     F::Int<&TLcfMap::generatorPath>(48, "generatorPath"),
                     F::Int<&TLcfMap::generatorRoomWidth>(49, "generatorRoomWidth", 4),
                     // Always written: a unit without chunk 50 reads back as 2, so leaving
                     // out any other value (the old rule left out 1) would change it.
                     F::Int<&TLcfMap::generatorRoomHeight>(50, "generatorRoomHeight", 2).NeverOmit(),
                     F::Bool<&TLcfMap::generatorSurround>(51, "generatorSurround", true),
                     F::Bool<&TLcfMap::generatorUpperWall>(52, "generatorUpperWall", true),
                     F::Bool<&TLcfMap::generatorFloorB>(53, "generatorFloorB", true),
                     F::Bool<&TLcfMap::generatorFloorC>(54, "generatorFloorC", true),
                     F::Bool<&TLcfMap::generatorObstacleB>(55, "generatorObstacleB", true),
                     F::Bool<&TLcfMap::generatorObstacleC>(56, "generatorObstacleC", true),
                     F::Fixed<&TLcfMap::generatorPaletteX>(60, "generatorPaletteX"),
                     F::Fixed<&TLcfMap::generatorPaletteY>(61, "generatorPaletteY"),
                     F::Fixed<&TLcfMap::generatorTileIds>(62, "generatorTileIds"),
                     layer(71, "lowerLayer", &F::Address<&TLcfMap::lower_>),
                     layer(72, "upperLayer", &F::Address<&TLcfMap::upper_>),
                     F::Catalog<&TLcfMap::events>(81, "events"),
                     F::Int<&TLcfMap::saveCount>(90, "saveCount"),
                 });
  return schema;
}

void TLcfMap::ResetFields() {
  TLcfBaseMapUnit::ResetFields();
  lower_.Clear();
  upper_.Clear();
  // Reapplies the scroll type's loop flags to the freshly cleared layers.
  SetScrollType(scrollType_);
}

// Both layers resize, then take the loop flags of the scroll type that was read.
void TLcfMap::AfterRead() {
  // A unit without layer chunks, or with chunks read before the size, still
  // gets layers of its declared size.
  lower_.Resize(width_, height_);
  upper_.Resize(width_, height_);
  SetScrollType(scrollType_);
}

void TLcfMap::SaveToFile(const fs::path& path) {
  // The count is raised before writing so the file holds the new value; if the write throws, the
  // raised count stays.
  ++saveCount;
  TLcfBaseMapUnit::SaveToFile(path);
}

void TLcfMap::Assign(const TLcfMap& source) {
  if (&source == this) return;
  // An encode-and-read round trip copies every stored field; ReadRecord's AfterRead then fixes the
  // layers, and the connections are not copied.
  Bytes encoded = source.Encode();
  ByteReader in(encoded);
  ReadRecord(in);
}

void TLcfMap::Clear() {
  ResetFields();
  SetId(0);
  tileSetId = 0;
  // SetSize(0, 0) empties both layers after the reset gave them 20 × 15.
  SetSize(0, 0);
}

void TLcfMap::SetSize(int32_t width, int32_t height) {
  // Unlike reading a file, out-of-range sizes here are clamped instead of refused.
  width_ = std::clamp(width, 0, kMaxMapSide);
  height_ = std::clamp(height, 0, kMaxMapSide);
  lower_.Resize(width_, height_);
  upper_.Resize(width_, height_);
}

void TLcfMap::SetWidth(int32_t width) {
  SetSize(width, height_);
}
void TLcfMap::SetHeight(int32_t height) {
  SetSize(width_, height);
}

void TLcfMap::SetScrollType(uint8_t type) {
  scrollType_ = type;
  // Type 1 loops vertically, 2 horizontally, 3 both; any other value turns both loops off.
  bool horizontal = type == 2 || type == 3;
  bool vertical = type == 1 || type == 3;
  lower_.SetLoops(horizontal, vertical);
  upper_.SetLoops(horizontal, vertical);
}

void TLcfMap::Shift(int dx, int dy) {
  for (TLcfMapLayer* layer : {&lower_, &upper_}) {
    // A looping copy lets reads wrap: with width 20 and dx = 1, column 0 takes old column 19,
    // while the layer's own loop flags stay as they were.
    TLcfMapLayer copy(*layer);
    copy.SetLoops(true, true);
    for (int j = 0; j < height_; ++j) {
      for (int i = 0; i < width_; ++i) layer->SetTileAt(i, j, copy.TileAt(i - dx, j - dy));
    }
  }
  ShiftEvents(dx, dy);
}

void TLcfMap::ShiftEvents(int dx, int dy) {
  // A zero side would make WrapInto divide by zero.
  if (width_ <= 0 || height_ <= 0) return;
  for (TLcfEventItem& event : events) {
    // Widening to int64 keeps x + dx from overflowing before the wrap.
    event.x = static_cast<int32_t>(WrapInto(int64_t{event.x} + dx, width_));
    event.y = static_cast<int32_t>(WrapInto(int64_t{event.y} + dy, height_));
  }
}

void TLcfMap::ValidateTileSet(const std::function<bool(int32_t)>& tileSetExists) {
  if (!tileSetExists(tileSetId)) tileSetId = 1;
}

namespace {
template <class Array>
auto ElementOr0(const Array& values, int i) -> typename Array::value_type {
  // An index out of range reads 0.
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[i] : 0;
}
template <class Array, class V>
void SetElement(Array& values, int i, V v) {
  // Out-of-range indices are ignored; values are narrowed to the element type, int16_t for tile
  // IDs.
  if (i >= 0 && static_cast<size_t>(i) < values.size())
    values[i] = static_cast<typename Array::value_type>(v);
}
}  // namespace

int TLcfMap::GeneratorTileId(int i) const {
  return ElementOr0(generatorTileIds, i);
}
void TLcfMap::SetGeneratorTileId(int i, int id) {
  SetElement(generatorTileIds, i, id);
}
int32_t TLcfMap::GeneratorPaletteX(int i) const {
  return ElementOr0(generatorPaletteX, i);
}
void TLcfMap::SetGeneratorPaletteX(int i, int32_t x) {
  SetElement(generatorPaletteX, i, x);
}
int32_t TLcfMap::GeneratorPaletteY(int i) const {
  return ElementOr0(generatorPaletteY, i);
}
void TLcfMap::SetGeneratorPaletteY(int i, int32_t y) {
  SetElement(generatorPaletteY, i, y);
}

// ---- tool entry points --------------------------------------------------------

std::unique_ptr<TLcfMap> LoadMapUnitFile(const fs::path& path) {
  auto map = std::make_unique<TLcfMap>();
  // Strict reading throws on a missing or damaged file, so a returned map always loaded
  // completely.
  map->LoadFromFile(path, ReadPolicy::Strict);
  return map;
}

void SaveMapUnitFile(const fs::path& path, const TLcfMap& map) {
  // The map is const, so neither saveCount nor Modified changes.
  WriteFileAtomically(path, map.EncodeFile());
}

}  // namespace tessaly
