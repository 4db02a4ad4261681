// Map units: one map's tile layers, events and settings, and the map unit file
// "Map%.4d.lmu".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/events/LD_Event.h"
#include "core/maps/TileId.h"
#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfMap;

// Largest map side a unit file may declare. The editor makes maps of at most
// 500 × 500; a larger side is a damaged file, refused before anything is allocated.
inline constexpr int32_t kMaxMapSide = 2048;

// How the neighbour rule treats one placement (the map editor's modifier keys).
struct PutOptions {
  bool keepId = false;         // write the ID as given, without computing a pattern
  bool offMapDiffers = false;  // a neighbour off the map counts as differing (border at the edge)
};

// After a cell changes, each of its eight neighbours recomputes only the mask
// bits that face it; PutPenTile refreshes them in this order.
struct NeighbourRefresh {
  int dx, dy;
  uint8_t bits;
};
extern const std::array<NeighbourRefresh, 8> kNeighbourRefresh;

// One tile layer: width × height 16-bit tile IDs, row-major.
class TLcfMapLayer {
 public:
  static constexpr int kDefaultWidth = 20;
  static constexpr int kDefaultHeight = 15;

  explicit TLcfMapLayer(uint16_t fillTile = tile::kLowerFill);
  // Copies size, tiles, loop flags, fill and pen tile, but not the owning map.
  TLcfMapLayer(const TLcfMapLayer& other);
  TLcfMapLayer& operator=(const TLcfMapLayer& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool LoopHorizontal() const { return loopHorizontal_; }
  bool LoopVertical() const { return loopVertical_; }
  void SetLoops(bool horizontal, bool vertical) {
    loopHorizontal_ = horizontal;
    loopVertical_ = vertical;
  }
  uint16_t FillTile() const { return fillTile_; }
  void SetFillTile(uint16_t id) { fillTile_ = id; }
  uint16_t PenTile() const { return penTile_; }
  void SetPenTile(uint16_t id) { penTile_ = id; }

  std::span<const uint16_t> Tiles() const { return tiles_; }
  std::span<uint16_t> Tiles() { return tiles_; }

  // Back to 20 × 15 cells of the fill tile.
  void Clear();
  // Keeps the overlapping top-left part; new cells hold the fill tile.
  void Resize(int width, int height);
  void SetWidth(int width) { Resize(width, height_); }
  void SetHeight(int height) { Resize(width_, height); }
  // Size, tiles, loop flags and fill tile of `other`.
  void Assign(const TLcfMapLayer& other);

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The cell's ID; coordinates wrap in looping directions; -1 off the layer.
  int TileAt(int x, int y) const;
  // Writes one cell exactly; ignored off the layer (no wrapping).
  void SetTileAt(int x, int y, int id);

  // Places `id` with neighbour resolution, recomputing the neighbour bits set in
  // `recompute` and keeping the others from the cell's current pattern. IDs
  // outside the known ranges are written unchanged. Ignored off the layer.
  void PutTile(int x, int y, uint8_t recompute, int id, PutOptions options = {});
  // PutTile after wrapping the coordinates like TileAt.
  void PutTileWrapped(int x, int y, uint8_t recompute, int id, PutOptions options = {});
  // Places the pen tile and refreshes the eight neighbours' patterns towards it.
  void PutPenTile(int x, int y, PutOptions options = {});

  // The autotile connections used by the neighbour rule (those of the owning map).
  const tile::ConnectionGroups& Connections() const;

 private:
  friend class TLcfMap;
  // Wraps in looping directions; false when the cell is still off the layer.
  bool Wrap(int& x, int& y) const;
  int ResolveTile(int x, int y, uint8_t recompute, int id, PutOptions options) const;
  // Reads a stored layer chunk for a map of the given size: the layer takes that
  // size (fill tile), then the tiles when the payload holds exactly that many.
  void ReadStored(ByteReader& payload, int width, int height);

  int width_ = 0;
  int height_ = 0;
  bool loopHorizontal_ = false;
  bool loopVertical_ = false;
  uint16_t fillTile_;
  uint16_t penTile_ = 0;
  std::vector<uint16_t> tiles_;
  const TLcfMap* owner_ = nullptr;
};

// How a file load treats a missing, unreadable or damaged file.
enum class ReadPolicy {
  Strict,    // errors are thrown (tools, tests)
  Tolerant,  // the editor's way: the map stays reset or as far as it was read
};

// The file name of a map unit: map 1 is "Map0001.lmu".
std::string MapUnitFileName(int32_t id);
// The work folder's name inside the temporary folder.
inline constexpr const char* kWorkFolderName = "TARN_TEMP";

// A map unit: a record with an ID (the map ID) that lives in its own file.
class TLcfBaseMapUnit : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;

  bool Modified() const { return modified_; }
  void SetModified(bool modified = true) { modified_ = modified; }

  // Reads the signature "LcfMapUnit" and the record. Strict: errors are thrown.
  // Tolerant: a missing file leaves the unit reset, a damaged one as far as it was
  // read; the error text is returned (empty when the file loaded cleanly).
  virtual std::string LoadFromFile(const std::filesystem::path& path, ReadPolicy policy = ReadPolicy::Strict);
  // Writes the unit atomically and clears `Modified`; errors are thrown (FileError).
  virtual void SaveToFile(const std::filesystem::path& path);

  // The same against a folder, under the file name of `id`; each sets the ID.
  // Loads default to the editor's tolerant reading; deleting ignores errors.
  std::string LoadFromProject(const std::filesystem::path& projectFolder, int32_t id,
                              ReadPolicy policy = ReadPolicy::Tolerant);
  void SaveToProject(const std::filesystem::path& projectFolder, int32_t id);
  void DeleteFromProject(const std::filesystem::path& projectFolder, int32_t id);
  std::string LoadFromWork(const std::filesystem::path& workFolder, int32_t id,
                           ReadPolicy policy = ReadPolicy::Tolerant);
  void SaveToWork(const std::filesystem::path& workFolder, int32_t id);
  void DeleteFromWork(const std::filesystem::path& workFolder, int32_t id);

  void ResetFields() override;

  // The whole file: signature and record.
  Bytes EncodeFile() const;
  // Reads a whole file image (strict); see ReadRecord.
  void DecodeFile(std::span<const uint8_t> bytes);
  // Reads the record (without signature) and makes the unit consistent after it.
  void ReadRecord(ByteReader& in);

 protected:
  // Runs after every read of the record, complete or not.
  virtual void AfterRead() {}

 private:
  bool modified_ = false;
};

// The open map: size, layers, events, scrolling, parallax and generator settings.
class TLcfMap : public TLcfBaseMapUnit {
 public:
  static constexpr int kGeneratorTileCount = 18;
  static constexpr int kGeneratorChoiceCount = 9;

  explicit TLcfMap(int32_t id = 0);

  const RecordSchema& Schema() const override;
  void ResetFields() override;
  // Increments the save count, then writes the unit.
  void SaveToFile(const std::filesystem::path& path) override;
  // Becomes exactly what `source` would save (the ID stays).
  void Assign(const TLcfMap& source);

  // The no-map state: ID 0, size 0 × 0, tile set 0, no events.
  void Clear();

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Resize both layers in one dimension (top-left part kept); events stay.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  uint8_t ScrollType() const { return scrollType_; }
  // 0 no loop, 1 vertical, 2 horizontal, 3 both; sets the layers' loop flags.
  void SetScrollType(uint8_t type);

  TLcfMapLayer& Lower() { return lower_; }
  const TLcfMapLayer& Lower() const { return lower_; }
  TLcfMapLayer& Upper() { return upper_; }
  const TLcfMapLayer& Upper() const { return upper_; }
  // 0 lower, 1 upper.
  TLcfMapLayer& Layer(int index) { return index == 0 ? lower_ : upper_; }

  // Moves every tile and event by (dx, dy), wrapping around the borders.
  void Shift(int dx, int dy);

  // Replaces a tile set ID that the database lacks by 1.
  void ValidateTileSet(const std::function<bool(int32_t)>& tileSetExists);
  const tile::ConnectionGroups& Connections() const { return connections_; }
  // Set by whoever renders the map's tile set; not stored.
  void SetConnections(const tile::ConnectionGroups& connections) { connections_ = connections; }

  // Generator choices; an index out of range reads 0 and is not written.
  int GeneratorTileId(int i) const;
  void SetGeneratorTileId(int i, int id);
  int32_t GeneratorPaletteX(int i) const;
  void SetGeneratorPaletteX(int i, int32_t x);
  int32_t GeneratorPaletteY(int i) const;
  void SetGeneratorPaletteY(int i, int32_t y);

  int32_t tileSetId = 1;
  bool parallaxEnabled = false;
  ByteString parallaxName;
  bool parallaxLoopHorizontal = false;
  bool parallaxLoopVertical = false;
  bool parallaxAutoScrollHorizontal = false;
  int32_t parallaxSpeedHorizontal = 0;
  bool parallaxAutoScrollVertical = false;
  int32_t parallaxSpeedVertical = 0;
  int32_t saveCount = 0;
  bool generatorEnabled = false;
  int32_t generatorMode = 0;
  bool topLevel = false;
  int32_t reservedA = 0;
  int32_t reservedB = 0;
  int32_t reservedC = 0;
  int32_t reservedD = 0;
  int32_t reservedE = 0;
  int32_t generatorPath = 0;
  int32_t generatorRoomWidth = 4;
  int32_t generatorRoomHeight = 2;
  bool generatorSurround = true;
  bool generatorUpperWall = true;
  bool generatorFloorB = true;
  bool generatorFloorC = true;
  bool generatorObstacleB = true;
  bool generatorObstacleC = true;
  std::array<int16_t, kGeneratorTileCount> generatorTileIds{};
  std::array<int32_t, kGeneratorChoiceCount> generatorPaletteX{};
  std::array<int32_t, kGeneratorChoiceCount> generatorPaletteY{};
  TLcfEvent events;

 protected:
  void AfterRead() override;

 private:
  static const FieldOps& LayerOps();
  void SetSize(int32_t width, int32_t height);
  void ShiftEvents(int dx, int dy);

  int32_t width_ = TLcfMapLayer::kDefaultWidth;
  int32_t height_ = TLcfMapLayer::kDefaultHeight;
  uint8_t scrollType_ = 0;
  TLcfMapLayer lower_{tile::kLowerFill};
  TLcfMapLayer upper_{tile::kUpperFill};
  tile::ConnectionGroups connections_;
};

// Entry points for tools: whole map unit files, strictly checked.
std::unique_ptr<TLcfMap> LoadMapUnitFile(const std::filesystem::path& path);
// Writes the map as it is (the save count is not incremented), atomically.
void SaveMapUnitFile(const std::filesystem::path& path, const TLcfMap& map);

}  // namespace tessaly
