/*
 * Runs the map screen. The constructor resolves the tile set and builds the tile renderer, the
 * passability and the walker over the loaded map. It also picks the party leader's sprite and
 * places the starting events, whose cells become obstacles. Tick feeds a held direction to the
 * walker and counts frames for tile animation. Draw layers the screen from a camera that follows
 * the walker. Every event graphic is cached in characterSheets_ at construction, because
 * DrawEvents only looks them up.
 */
#include "runtime/game/FieldScene.h"

#include <algorithm>

#include "core/graphics/GR_CharSet.h"
#include "core/graphics/RecordAdapters.h"

namespace tessaly::runtime {

namespace {

constexpr int kCell = TFieldWalker::kCellSize;
// A character frame stands on its cell: centred across it, its feet on the cell's bottom.
constexpr int kSpriteOffsetX = (kCell - TLcfCharSetGraphic::kFrameWidth) / 2;
constexpr int kSpriteOffsetY = kCell - TLcfCharSetGraphic::kFrameHeight;

// Rounds toward minus infinity for a positive divisor: with 16, -1 gives -1 and -17 gives -2,
// where plain division gives 0 and -1.
int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

int CameraOrigin(int playerPixel, int mapPixels, int screenPixels, bool loops) {
  // The player's cell centre goes to the screen centre: player pixel 400 on a 320 pixel screen
  // gives 400 + 8 - 160 = 248.
  const int centred = playerPixel + kCell / 2 - screenPixels / 2;
  if (loops) return centred;
  // A 160 pixel map on a 320 pixel screen gives -80, so the map sits centred with a border on each
  // side.
  if (mapPixels <= screenPixels) return -(screenPixels - mapPixels) / 2;
  // Near an edge the camera stops: player pixel 32 on that screen gives -120, which is clamped to
  // 0.
  return std::clamp(centred, 0, mapPixels - screenPixels);
}

TFieldScene::TFieldScene(const GameProject& project, StartLocation start) : map_(std::move(start.map)) {
  const TLcfDataBase& database = project.Database();
  // This pointer, and the passability built from it, refer into the project's database, so the
  // project must outlive the scene.
  chipSet_ = database.tileSets.FindById(map_->tileSetId);
  if (!chipSet_) {
    throw GameProjectError("Map " + std::to_string(map_->Id()) + " uses tile set " +
                           std::to_string(map_->tileSetId) + ", which the database does not hold.");
  }
  if (chipSet_->graphic.empty()) {
    throw GameProjectError("Tile set " + std::to_string(chipSet_->Id()) + " has no tile set graphic.");
  }
  // Checked first so a missing graphic is reported by name before SetChipSet tries to read it.
  project.RequireMaterial("ChipSet", chipSet_->graphic);
  tiles_ = std::make_unique<TLcfChipSetGraphic>(project.Materials(), false);
  try {
    tiles_->SetChipSet(ChipSetSettingsOf(*chipSet_));
  } catch (const std::exception& error) {
    throw GameProjectError("The tile set graphic \"" + project.Text(chipSet_->graphic) +
                           "\" cannot be read: " + error.what());
  }
  // The passability refers to *map_ and *chipSet_, and the walker refers to *passability_; the
  // unique_ptrs keep those addresses fixed.
  passability_ = std::make_unique<TFieldPassability>(*map_, *chipSet_);
  walker_ = std::make_unique<TFieldWalker>(*passability_, start.x, start.y);

  const TLcfPlayerItem* leader = database.actors.FindById(database.system.PartyMember(0));
  // Without a leader or a leader graphic, playerSheet_ stays null and DrawPlayer draws a marker
  // instead.
  if (leader && !leader->characterFile.empty()) {
    playerSheet_ = &CharacterSheet(project, leader->characterFile);
    playerCharacter_ = std::clamp(leader->characterIndex, 0, 7);
    playerTranslucent_ = leader->characterTransparent;
  }

  events_ = StartingEvents(*map_, database.system);
  std::set<std::pair<int, int>> obstacles;
  for (const FieldEvent& event : events_) {
    // Every event graphic is loaded now, so a missing one fails construction and DrawEvents can
    // find each one with at().
    if (!event.page->graphicName.empty()) CharacterSheet(project, event.page->graphicName);
    // Only events among the characters block. The obstacle set is fixed here and never updated.
    if (event.Layer() == EventLayer::Same) obstacles.insert({event.x, event.y});
  }
  passability_->SetObstacles(std::move(obstacles));
}

TPrismSheet& TFieldScene::CharacterSheet(const GameProject& project, const ByteString& name) {
  // operator[] adds a null entry on first use, so each name is loaded once. The returned reference
  // stays valid because map nodes do not move.
  auto& sheet = characterSheets_[name];
  if (!sheet) {
    auto loaded = std::make_unique<TPrismSheet>();
    project.LoadSheet("CharSet", name, *loaded);
    loaded->SetTransparent(true);
    sheet = std::move(loaded);
  }
  return *sheet;
}

void TFieldScene::Tick(std::optional<Direction> held) {
  // A step started here is advanced by the Tick below within the same frame.
  if (held && !walker_->Moving()) walker_->Walk(*held);
  walker_->Tick();
  ++frame_;
}

int TFieldScene::CameraX() const {
  return CameraOrigin(walker_->PixelX(), map_->Width() * kCell, kScreenWidth, map_->Lower().LoopHorizontal());
}

int TFieldScene::CameraY() const {
  return CameraOrigin(walker_->PixelY(), map_->Height() * kCell, kScreenHeight, map_->Lower().LoopVertical());
}

// Calls action(cellX, cellY, screenX, screenY) for every map cell on the screen;
// cell coordinates are those of the view, which the layers wrap on looping maps.
template <class CellAction>
void TFieldScene::ForEachVisibleCell(CellAction action) const {
  const int originX = CameraX(), originY = CameraY();
  // FloorDiv makes a negative camera start at the partly shown cell to the left: origin -7 gives
  // cell -1 at screen x -9.
  const int firstX = FloorDiv(originX, kCell), firstY = FloorDiv(originY, kCell);
  for (int cy = firstY; cy * kCell < originY + kScreenHeight; ++cy) {
    for (int cx = firstX; cx * kCell < originX + kScreenWidth; ++cx) {
      action(cx, cy, cx * kCell - originX, cy * kCell - originY);
    }
  }
}

void TFieldScene::Draw(TPrismBoard& screen) {
  screen.Clear();
  ForEachVisibleCell([&](int cx, int cy, int sx, int sy) {
    const int lower = map_->Lower().TileAt(cx, cy);
    // Cells off a non-looping map give a negative id and leave the cleared screen showing.
    if (lower < 0) return;
    tiles_->SetTransparent(false);
    tiles_->DrawTile(screen, sx, sy, frame_, lower, false, kCell);
    // A starred upper tile is left for the pass over the characters. Only the upper draw is
    // skipped; the lower tile is already drawn.
    if (passability_->AboveCharacters(1, cx, cy)) return;
    tiles_->SetTransparent(true);
    tiles_->DrawTile(screen, sx, sy, frame_, map_->Upper().TileAt(cx, cy), false, kCell);
  });
  // Same-layer events are split around the player, and starred tiles follow so they cover everyone
  // but the events above.
  DrawEvents(screen, EventLayer::Below, false);
  DrawEvents(screen, EventLayer::Same, false);
  DrawPlayer(screen);
  DrawEvents(screen, EventLayer::Same, true);
  tiles_->SetTransparent(true);
  ForEachVisibleCell([&](int cx, int cy, int sx, int sy) {
    for (int layer = 0; layer < 2; ++layer) {
      // Starred lower tiles, already drawn opaque in the first pass, are drawn again here over the
      // characters.
      if (passability_->AboveCharacters(layer, cx, cy)) {
        tiles_->DrawTile(screen, sx, sy, frame_, map_->Layer(layer).TileAt(cx, cy), false, kCell);
      }
    }
  });
  DrawEvents(screen, EventLayer::Above, false);
}

std::pair<int, int> TFieldScene::ScreenPosition(int mapPixelX, int mapPixelY) const {
  auto axis = [](int pixel, int camera, int mapPixels, bool loops) {
    int offset = pixel - camera;
    // On looping maps the offset is folded into [-16, mapPixels - 16). On a 320 pixel map, 310
    // becomes (326 % 320 + 320) % 320 - 16 = -10, just left of the screen. A zero width keeps the
    // plain offset.
    if (loops && mapPixels > 0) offset = ((offset + kCell) % mapPixels + mapPixels) % mapPixels - kCell;
    return offset;
  };
  return {axis(mapPixelX, CameraX(), map_->Width() * kCell, map_->Lower().LoopHorizontal()),
          axis(mapPixelY, CameraY(), map_->Height() * kCell, map_->Lower().LoopVertical())};
}

// Events among the characters are drawn in two passes, those standing behind
// the player (higher on the screen) before him and the others after him.
void TFieldScene::DrawEvents(TPrismBoard& screen, EventLayer layer, bool aheadOfPlayer) {
  for (const FieldEvent& event : events_) {
    if (event.Layer() != layer) continue;
    // An event on the player's own row or above it counts as behind him and is drawn before him.
    if (layer == EventLayer::Same && (event.y * kCell > walker_->PixelY()) != aheadOfPlayer) continue;
    const auto [x, y] = ScreenPosition(event.x * kCell, event.y * kCell);
    const TLcfEventPageItem& page = *event.page;
    // Tile graphics are drawn from the tile set on the cell itself, without the sprite offset.
    if (auto tileId = page.GraphicTileId()) {
      tiles_->SetTransparent(true);
      tiles_->DrawTile(screen, x, y, frame_, *tileId, false, kCell);
      continue;
    }
    TPrismSheet& sheet = *characterSheets_.at(page.graphicName);
    // Set on every draw because events that use the same file share one sheet.
    sheet.SetOpacity(page.transparent ? 160 : 255);
    // Out-of-range page values are clamped into eight characters and three patterns rather than
    // rejected.
    const Rect frame = TLcfCharSetGraphic::FrameRect(std::clamp(page.graphicIndex, 0, 7),
                                                     std::clamp(page.pattern, 0, 2), page.direction % 4);
    screen.DrawSheet(x + kSpriteOffsetX, y + kSpriteOffsetY, frame, sheet);
  }
}

void TFieldScene::DrawPlayer(TPrismBoard& screen) {
  auto [x, y] = ScreenPosition(walker_->PixelX(), walker_->PixelY());
  x += kSpriteOffsetX;
  y += kSpriteOffsetY;
  if (!playerSheet_) {
    // No character graphic: a plain marker shows where the player stands.
    screen.FillRect(RectXYWH(x + 6, y + 18, 12, 12), Rgb565(255, 255, 255));
    screen.FillRect(RectXYWH(x + 8, y + 20, 8, 8), Rgb565(220, 40, 40));
    return;
  }
  const Rect frame =
      TLcfCharSetGraphic::FrameRect(playerCharacter_, walker_->Pattern(), int(walker_->Facing()));
  screen.DrawSheet(x, y, frame, *playerSheet_);
}

}  // namespace tessaly::runtime
