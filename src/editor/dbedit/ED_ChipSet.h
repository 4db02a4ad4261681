// "Tilesets": the tile set page of the database window, with the tile
// palette's terrain and passability editing modes.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QTabBar>

#include "core/database/LD_ChipSet.h"
#include "core/graphics/GR_ChipSet.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

inline constexpr int kPaletteColumns = 6;
inline constexpr int kPaletteTileSize = 32;

// The palette tile under a point of the 6-wide palette.
int PaletteTileAt(int x, int y);
// The next passability of the circle → cross → star → circle cycle (star →
// square → circle where `withSquare`), or the previous one `backwards`; the
// counter bit is kept.
uint8_t CyclePassability(uint8_t flags, bool withSquare, bool backwards);
// Whether a lower-layer tile's cycle includes the square (palette rows 2 and 3).
bool LowerTileHasSquare(int tile);
// The direction bit of the triangle of a 32 × 32 tile that holds (x, y).
uint8_t TriangleDirection(int x, int y);

enum class PaletteMode { kTerrain, kPassability, kFourDirections, kCounter };

// The palette of one layer: draws the tile set's tiles with each tile's
// terrain or passability over them and turns clicks into edits of the current
// tile set.
class TChipSetPalette : public QWidget {
  Q_OBJECT

 public:
  // `graphic` holds the tile set picture of the shown record.
  TChipSetPalette(bool upper, TLcfChipSetGraphic& graphic, QWidget* parent);
  void Show(TLcfChipSetItem* chipSet, PaletteMode mode, int terrainId);
  // What the palette paints: the tiles, the grid and the marks.
  QImage Picture() const;
  // A click at (x, y) of the palette; true when the tile set changed.
  bool Click(QPoint point, bool rightButton);
  QSize sizeHint() const override;

 signals:
  void Changed();
  void TerrainPicked(int terrainId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int TileCount() const;
  QString Mark(int tile) const;
  // Draws the tiles again when the tile set picture changed.
  void RenderTiles();
  bool upper_;
  TLcfChipSetGraphic& graphic_;
  TPrismBoard tiles_;
  ByteString tilesImage_;
  bool tilesDrawn_ = false;
  TLcfChipSetItem* chipSet_ = nullptr;
  PaletteMode mode_ = PaletteMode::kTerrain;
  int terrainId_ = 1;
};

// "Global Terrain Setting": one terrain for every lower-layer tile.
class TFormEDChipSetGroundAll : public QDialog {
  Q_OBJECT

 public:
  TFormEDChipSetGroundAll(const TCatalog& terrain, CodePage codePage, int terrainId,
                          QWidget* owner = nullptr);
  int TerrainId() const;

 private:
  QComboBox* terrain_;
};

class TFormEDChipSet : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDChipSet(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfChipSetItem* ChipSet() const { return static_cast<TLcfChipSetItem*>(CurrentRecord()); }
  void UpdateView() override;
  void GlobalTerrainClick();

 protected:
  void LoadControls() override;

 private:
  void BuildLayout();
  PaletteMode Mode() const;
  int ChosenTerrain() const;

  TLcfChipSetGraphic tileGraphic_;
  TMaterialBox* graphic_;
  QTabBar* layers_;
  QComboBox* mode_;
  QListWidget* terrain_;
  TChipSetPalette* lower_;
  TChipSetPalette* upper_;
  QPushButton* globalTerrain_;
};

TFormDataBaseBase* CreateChipSetPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
