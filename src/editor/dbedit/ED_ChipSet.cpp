/*
 * Builds the tileset page. A name and graphic box, the autotile settings and the terrain list sit
 * on the left, and two tile palettes for the lower and upper layers sit on the right. A layer tab
 * and a mode combo choose what a palette click edits: terrain IDs, a passability shape, single
 * direction bits or the counter bit. Each palette draws the tiles of the current graphic once per
 * image name, then paints a mark on each tile from the tileset's flags. Clicks change the tileset
 * in place and emit Changed, which the page turns into DoModified. The global terrain dialog
 * writes one terrain ID to every lower tile.
 */
#include "editor/dbedit/ED_ChipSet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/graphics/RecordAdapters.h"
#include "core/mapedit/ChipPalette.h"
#include "editor/app/HelperUtils.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

namespace {

using T = TLcfChipSetItem;
namespace pass = passability;

// The passability shapes stored in a tile's flags; every other bit, except the counter bit, is
// dropped when a shape is cycled.
constexpr uint8_t kCircle = pass::kAllDirections;
constexpr uint8_t kCross = 0;
constexpr uint8_t kStar = pass::kAllDirections | pass::kStar;
constexpr uint8_t kSquare = pass::kStar | pass::kSquare;

std::vector<FieldBinding> ChipSetFields() {
  return {
      TextRow<T>("OverEdit1", "Name", &T::name, 20, true),
      ComboRow<T>("ComboBox1", "Sequence", &T::autotileSequence, 0),
      ComboRow<T>("ComboBox2", "Speed", &T::autotileSpeed, 0),
  };
}

// Reduces flags to a shape, with the square bit taking priority over the star bit. Any set
// direction bit counts as a circle, and only flags without any direction bit count as a cross.
uint8_t Shape(uint8_t flags) {
  if (flags & pass::kSquare) return kSquare;
  if (flags & pass::kStar) return kStar;
  if ((flags & pass::kAllDirections) == 0) return kCross;
  return kCircle;
}

QString PassabilityMark(uint8_t flags) {
  switch (Shape(flags)) {
    case kSquare:
      return QStringLiteral("\u25A1");
    case kStar:
      return QStringLiteral("\u2606");
    case kCross:
      return QStringLiteral("\u00D7");
    default:
      return QStringLiteral("\u25CB");
  }
}

}  // namespace

// Maps a pixel in a palette to its tile index, read row by row; the tile at column 2 of row 3 is 2
// + 3 * kPaletteColumns.
int PaletteTileAt(int x, int y) {
  return x / kPaletteTileSize + (y / kPaletteTileSize) * kPaletteColumns;
}

// Steps through circle, cross and star, plus square when allowed, keeping the counter bit. For
// example, circle with the counter bit, stepped forwards, gives a cross (0) with the counter bit.
// A shape not in the cycle sits one past its end, so it steps forwards to a cross and backwards to
// a star.
uint8_t CyclePassability(uint8_t flags, bool withSquare, bool backwards) {
  std::vector<uint8_t> cycle = {kCircle, kCross, kStar};
  if (withSquare) cycle.push_back(kSquare);
  const auto found = std::find(cycle.begin(), cycle.end(), Shape(flags));
  const size_t at = static_cast<size_t>(found - cycle.begin());
  const size_t next = backwards ? (at + cycle.size() - 1) % cycle.size() : (at + 1) % cycle.size();
  return static_cast<uint8_t>((flags & pass::kCounter) | cycle[next]);
}

// Only the second and third rows of the lower palette offer the square shape.
bool LowerTileHasSquare(int tile) {
  const int row = tile / kPaletteColumns;
  return row == 1 || row == 2;
}

// Splits a tile along its two diagonals and returns the direction of the triangle that holds the
// point, given as coordinates inside the tile. A point at the middle of the top edge gives kUp,
// and one at the middle of the left edge gives kLeft.
uint8_t TriangleDirection(int x, int y) {
  if (y < x && y < kPaletteTileSize - x) return pass::kUp;
  if (y < x) return pass::kRight;
  if (y < kPaletteTileSize - x) return pass::kLeft;
  return pass::kDown;
}

TChipSetPalette::TChipSetPalette(bool upper, TLcfChipSetGraphic& graphic, QWidget* parent)
    : QWidget(parent), upper_(upper), graphic_(graphic) {
  setObjectName(upper ? QStringLiteral("PaletteUpper") : QStringLiteral("PaletteLower"));
  setFixedSize(sizeHint());
  // The tile picture has the palette's full pixel size and is drawn once the graphic is known.
  tiles_.SetSize(sizeHint().width(), sizeHint().height());
}

QSize TChipSetPalette::sizeHint() const {
  return {kPaletteColumns * kPaletteTileSize, TileCount() / kPaletteColumns * kPaletteTileSize};
}

int TChipSetPalette::TileCount() const {
  return upper_ ? T::kUpperTiles : T::kLowerTiles;
}

void TChipSetPalette::Show(TLcfChipSetItem* chipSet, PaletteMode mode, int terrainId) {
  chipSet_ = chipSet;
  mode_ = mode;
  terrainId_ = terrainId;
  RenderTiles();
  update();
}

// Redraws the tiles only when the graphic's image name differs from the one last drawn;
// tilesDrawn_ forces the first draw.
void TChipSetPalette::RenderTiles() {
  if (tilesDrawn_ && tilesImage_ == graphic_.ImageName()) return;
  tiles_.Clear();
  DrawPaletteTiles(tiles_, graphic_, upper_ ? palette::kModeUpper : palette::kModeLower);
  tilesImage_ = graphic_.ImageName();
  tilesDrawn_ = true;
}

bool TChipSetPalette::Click(QPoint point, bool rightButton) {
  // Points below the palette need no check here, since their tile index is past TileCount and is
  // rejected just below.
  if (!chipSet_ || point.x() < 0 || point.y() < 0 || point.x() >= width()) return false;
  const int tile = PaletteTileAt(point.x(), point.y());
  if (tile >= TileCount()) return false;
  const uint8_t flags = upper_ ? chipSet_->UpperPassability(tile) : chipSet_->LowerPassability(tile);
  // Writes the new flags to the current layer and reports whether they differed, so an unchanged
  // click does not repaint or emit Changed.
  auto store = [&](uint8_t value) {
    if (value == flags) return false;
    if (upper_) {
      chipSet_->SetUpperPassability(tile, value);
    } else {
      chipSet_->SetLowerPassability(tile, value);
    }
    return true;
  };
  bool changed = false;
  switch (mode_) {
    // Terrain belongs only to lower tiles. A right click picks up the tile's terrain as the
    // current one without changing anything.
    case PaletteMode::kTerrain:
      if (upper_) return false;
      if (rightButton) {
        emit TerrainPicked(chipSet_->Terrain(tile));
        return false;
      }
      changed = chipSet_->Terrain(tile) != terrainId_;
      chipSet_->SetTerrain(tile, static_cast<uint16_t>(terrainId_));
      break;
    case PaletteMode::kPassability:
      if (upper_ && tile == 0) return false;  // the empty tile
      changed = store(CyclePassability(flags, !upper_ && LowerTileHasSquare(tile), rightButton));
      break;
    case PaletteMode::kFourDirections:
      if (upper_ && tile == 0) return false;
      // XOR toggles the one direction bit for the triangle clicked, so clicking the same side
      // twice restores the tile.
      changed = store(static_cast<uint8_t>(
          flags ^ TriangleDirection(point.x() % kPaletteTileSize, point.y() % kPaletteTileSize)));
      break;
    case PaletteMode::kCounter:
      // The counter bit is edited only on the upper layer, and not on its tile 0.
      if (!upper_ || tile == 0) return false;
      changed = store(static_cast<uint8_t>(flags ^ pass::kCounter));
      break;
  }
  if (changed) {
    update();
    emit Changed();
  }
  return changed;
}

void TChipSetPalette::mousePressEvent(QMouseEvent* event) {
  Click(event->position().toPoint(), event->button() == Qt::RightButton);
}

// Passes only the point, as a left click, so dragging never picks up a terrain.
void TChipSetPalette::mouseMoveEvent(QMouseEvent* event) {
  // Terrain keeps painting while the left button is dragged.
  if (mode_ == PaletteMode::kTerrain && (event->buttons() & Qt::LeftButton))
    Click(event->position().toPoint(), false);
}

void TChipSetPalette::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, Picture());
}

// Builds the whole palette image on each paint: the base colour alone when no tileset is shown,
// otherwise the tile picture with a grid and a mark on each tile.
QImage TChipSetPalette::Picture() const {
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(palette().base().color());
  if (!chipSet_) return picture;
  QPainter painter(&picture);
  // The tile buffer is read as rows of 16-bit RGB pixels starting at its first row, two bytes per
  // pixel.
  painter.drawImage(0, 0,
                    QImage(reinterpret_cast<const uchar*>(tiles_.Row(0)), tiles_.Width(), tiles_.Height(),
                           tiles_.Width() * 2, QImage::Format_RGB16));
  QFont bold = painter.font();
  bold.setBold(true);
  painter.setFont(bold);
  for (int tile = 0; tile < TileCount(); ++tile) {
    // The cell is one pixel smaller so its outline stays inside the tile.
    const QRect cell((tile % kPaletteColumns) * kPaletteTileSize, (tile / kPaletteColumns) * kPaletteTileSize,
                     kPaletteTileSize - 1, kPaletteTileSize - 1);
    painter.setPen(QColor(0, 0, 0, 96));
    painter.drawRect(cell);
    const QString mark = Mark(tile);
    if (mark.isEmpty()) continue;
    // A dark outline keeps the white mark readable on any tile.
    painter.setPen(Qt::black);
    for (QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
      painter.drawText(cell.translated(offset), Qt::AlignCenter, mark);
    painter.setPen(Qt::white);
    painter.drawText(cell, Qt::AlignCenter, mark);
  }
  return picture;
}

// Returns the text painted on a tile for the current mode: the terrain ID on lower tiles, the
// shape symbol, one arrow per set direction bit in up, right, down and left order, or a diamond
// for the counter bit. An empty result draws no mark.
QString TChipSetPalette::Mark(int tile) const {
  const uint8_t flags = upper_ ? chipSet_->UpperPassability(tile) : chipSet_->LowerPassability(tile);
  QString mark;
  switch (mode_) {
    case PaletteMode::kTerrain:
      mark = upper_ ? QString() : QString::number(chipSet_->Terrain(tile));
      break;
    case PaletteMode::kPassability:
      mark = PassabilityMark(flags);
      break;
    case PaletteMode::kFourDirections:
      for (auto [bit, arrow] : {std::pair{pass::kUp, u'\u2191'}, std::pair{pass::kRight, u'\u2192'},
                                std::pair{pass::kDown, u'\u2193'}, std::pair{pass::kLeft, u'\u2190'}})
        if (flags & bit) mark += QChar(arrow);
      break;
    case PaletteMode::kCounter:
      mark = (flags & pass::kCounter) ? QStringLiteral("\u25C7") : QString();
      break;
  }
  return mark;
}

TFormEDChipSetGroundAll::TFormEDChipSetGroundAll(const TCatalog& terrain, CodePage codePage, int terrainId,
                                                 QWidget* owner)
    : QDialog(owner) {
  setObjectName(QStringLiteral("FormEDChipSetGroundAll"));
  setWindowTitle(QStringLiteral("Global Terrain Setting"));
  terrain_ = new QComboBox(this);
  terrain_->setObjectName(QStringLiteral("ComboBox1"));
  FillNameCombo(terrain_, terrain, codePage, false);
  // The combo lists terrain from ID 1, so the line index is the ID minus 1.
  terrain_->setCurrentIndex(terrainId - 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOk"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(terrain_);
  column->addWidget(buttons);
}

// With no line chosen this gives 0, which GlobalTerrainClick refuses.
int TFormEDChipSetGroundAll::TerrainId() const {
  return terrain_->currentIndex() + 1;
}

TFormEDChipSet::TFormEDChipSet(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Tilesets", clipformat::kTileSets}, context.database.tileSets, owner),
      tileGraphic_(context.resolver) {
  setObjectName(QStringLiteral("FormEDChipSet"));
  // The autotile combos are bound with no lines and are filled here, before Start loads their
  // values.
  TFieldBinder& b = Bind(ChipSetFields());
  FillComboLines(b.As<QComboBox>("ComboBox1"), {"1-2-3-2", "1-2-3"});
  FillComboLines(b.As<QComboBox>("ComboBox2"), {"Slow", "Fast"});
  BuildLayout();
  Start();
}

void TFormEDChipSet::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  // The box reads and writes the graphic name of whichever tileset is current, and has nothing to
  // point at while none is.
  graphic_ = new TMaterialBox(
      "ChipSet", context_.codePage,
      [this]() -> ByteString* { return ChipSet() ? &ChipSet()->graphic : nullptr; }, [this] { DoModified(); },
      body);  // DoModified shows the new picture through UpdateView
  graphic_->setObjectName(QStringLiteral("DashBox1"));
  auto* left = new QVBoxLayout;
  QGroupBox* top = BoundGroup(b, body, QString(), {"OverEdit1"});
  // Relies on the group's layout being a QGridLayout; the graphic row goes under the name row.
  static_cast<QGridLayout*>(top->layout())
      ->addWidget(new QLabel(QStringLiteral("Tileset Graphic"), top), 1, 0);
  static_cast<QGridLayout*>(top->layout())->addWidget(graphic_, 1, 1);
  left->addWidget(top);
  left->addWidget(BoundGroup(b, body, QStringLiteral("Autotile Animation"), {"ComboBox1", "ComboBox2"}));
  terrain_ = new QListWidget(body);
  terrain_->setObjectName(QStringLiteral("ListTerrain"));
  for (int i = 0; i < context_.database.terrain.Count(); ++i)
    terrain_->addItem(RecordListLine(context_.database.terrain, i, context_.codePage));
  terrain_->setCurrentRow(0);
  connect(terrain_, &QListWidget::currentRowChanged, this, &TFormEDChipSet::UpdateView);
  left->addWidget(new QLabel(QStringLiteral("Terrain"), body));
  left->addWidget(terrain_, 1);
  globalTerrain_ = new QPushButton(QStringLiteral("Global Terrain Setting"), body);
  globalTerrain_->setObjectName(QStringLiteral("ButtonGroundAll"));
  connect(globalTerrain_, &QPushButton::clicked, this, &TFormEDChipSet::GlobalTerrainClick);
  left->addWidget(globalTerrain_);

  auto* right = new QVBoxLayout;
  layers_ = new QTabBar(body);
  layers_->setObjectName(QStringLiteral("TabLayers"));
  layers_->addTab(QStringLiteral("Lower Layer"));
  layers_->addTab(QStringLiteral("Upper Layer"));
  mode_ = new QComboBox(body);
  mode_->setObjectName(QStringLiteral("ComboBoxMode"));
  lower_ = new TChipSetPalette(false, tileGraphic_, body);
  upper_ = new TChipSetPalette(true, tileGraphic_, body);
  auto* pages = new QStackedWidget(body);
  // Both palettes share tileGraphic_, and each sits in its own scroll page of the stack, which is
  // indexed like the layer tabs.
  for (TChipSetPalette* palette : {lower_, upper_}) {
    auto* scroll = new QScrollArea(pages);
    scroll->setWidget(palette);
    pages->addWidget(scroll);
    connect(palette, &TChipSetPalette::Changed, this, [this] { DoModified(); });
  }
  // Turns a right click in terrain mode into a selection in the terrain list, which is shown from
  // ID 1 at row 0.
  connect(lower_, &TChipSetPalette::TerrainPicked, this, [this](int id) {
    if (id >= 1 && id <= terrain_->count()) terrain_->setCurrentRow(id - 1);
  });
  // Each layer has its own mode lines, which must match the tables in Mode(). The blocker keeps
  // the refill from emitting, and UpdateView then runs once with the new layer and the first mode.
  connect(layers_, &QTabBar::currentChanged, this, [this, pages](int layer) {
    pages->setCurrentIndex(layer);
    QSignalBlocker block(mode_);
    mode_->clear();
    if (layer == 0) {
      FillComboLines(mode_, {"Terrain", "Passability", "Passage (4 Dir)"});
    } else {
      FillComboLines(mode_, {"Passability", "Passage (4 Dir)", "Counter"});
    }
    mode_->setCurrentIndex(0);
    UpdateView();
  });
  FillComboLines(mode_, {"Terrain", "Passability", "Passage (4 Dir)"});
  connect(mode_, &QComboBox::activated, this, &TFormEDChipSet::UpdateView);
  right->addWidget(layers_);
  right->addWidget(mode_);
  right->addWidget(pages, 1);

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
}

// Reads the mode from the tab and the combo line, treating no line as the first one. These tables
// follow the order of the lines filled for each layer.
PaletteMode TFormEDChipSet::Mode() const {
  const int line = std::max(mode_->currentIndex(), 0);
  if (layers_->currentIndex() == 0) {
    const PaletteMode lower[] = {PaletteMode::kTerrain, PaletteMode::kPassability,
                                 PaletteMode::kFourDirections};
    return lower[line];
  }
  const PaletteMode upper[] = {PaletteMode::kPassability, PaletteMode::kFourDirections,
                               PaletteMode::kCounter};
  return upper[line];
}

// The chosen terrain ID, with row 0 as ID 1; with no row chosen it falls back to ID 1.
int TFormEDChipSet::ChosenTerrain() const {
  return std::max(terrain_->currentRow(), 0) + 1;
}

void TFormEDChipSet::LoadControls() {
  graphic_->Refresh();
}

void TFormEDChipSet::UpdateView() {
  // The tile graphic gets the current tileset's settings before the palettes are shown, because
  // Show re-renders from it when its image name has changed.
  tileGraphic_.SetChipSet(ChipSet() ? std::optional(ChipSetSettingsOf(*ChipSet())) : std::nullopt);
  lower_->Show(ChipSet(), Mode(), ChosenTerrain());
  upper_->Show(ChipSet(), Mode(), ChosenTerrain());
  globalTerrain_->setEnabled(ChipSet() && terrain_->count() > 0);
}

// Sets every lower tile to the ID chosen in the dialog. Only the lower palette is repainted, since
// the upper one shows no terrain.
void TFormEDChipSet::GlobalTerrainClick() {
  if (!ChipSet()) return;
  TFormEDChipSetGroundAll dialog(context_.database.terrain, context_.codePage, ChosenTerrain(), window());
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.TerrainId() < 1) return;
  for (int tile = 0; tile < T::kLowerTiles; ++tile)
    ChipSet()->SetTerrain(tile, static_cast<uint16_t>(dialog.TerrainId()));
  lower_->update();
  DoModified();
}

TFormDataBaseBase* CreateChipSetPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDChipSet(context, tab, owner);
}

}  // namespace tessaly
