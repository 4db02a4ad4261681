/*
 * Implements the face, walking-graphic and event-graphic pickers on top of TFormSelMaterial.
 * TFormSelCell puts a TSheetPreview beside the list and reloads its picture on each name change;
 * the face and walking pickers differ only in folder, sizes and transparency. TFormSelEvChar
 * switches between two panels. One shows eight characters redrawn from the direction and pattern
 * radio groups; the other shows upper-layer tiles, used when the current row is one of the tile
 * lines in front of the CharSet names. The free functions compose fixed-size preview pictures from
 * a sheet or tile set.
 */
#include "editor/materials/SelFace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>

#include "core/graphics/GR_CharSet.h"
#include "core/graphics/GR_ChipSet.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

namespace {

// 6 columns by 8 rows of 32-pixel cells fill the 192x256 tile panel.
constexpr int kTilesPerLine = 48;
const QStringList kTileLines = {QStringLiteral("*Tileset 1"), QStringLiteral("*Tileset 2"),
                                QStringLiteral("*Tileset 3")};

QRect QRectOf(const Rect& r) {
  return {r.left, r.top, r.Width(), r.Height()};
}

QImage BlankPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

}  // namespace

QImage FaceSheetPicture(const QImage& sheet) {
  if (sheet.isNull()) return {};
  // The sheet is drawn at its own size onto black; anything beyond 192x192 is clipped.
  QImage picture = BlankPicture({192, 192});
  QPainter(&picture).drawImage(0, 0, sheet);
  return picture;
}

QImage CharacterPicture(const QImage& sheet, int direction, int pattern) {
  if (sheet.isNull()) return {};
  QImage picture({192, 128}, QImage::Format_RGB32);
  picture.fill(kSheetBackdrop);
  QPainter painter(&picture);
  for (int character = 0; character < 8; ++character) {
    // One frame per character, laid out 4 across and 2 down in 48x64 cells, matching the preview's
    // cell size.
    const QRect source = QRectOf(TLcfCharSetGraphic::FrameRect(character, pattern, direction));
    const QRect target((character % 4) * 48, (character / 4) * 64, 48, 64);
    painter.drawImage(target, sheet, source);
  }
  return picture;
}

QImage UpperTilePicture(const QImage& tileSet, int line) {
  if (tileSet.isNull()) return {};
  QImage picture({192, 256}, QImage::Format_RGB32);
  picture.fill(kSheetBackdrop);
  QPainter painter(&picture);
  for (int i = 0; i < kTilesPerLine; ++i) {
    const PiecePos from = UpperTilePixels(line * kTilesPerLine + i);
    painter.drawImage(QRect((i % 6) * 32, (i / 6) * 32, 32, 32), tileSet, QRect(from.x, from.y, 16, 16));
  }
  return picture;
}

TFormSelCell::TFormSelCell(QWidget* owner, TRuntimeData& data, Setup setup, QSize previewSize, QSize cell,
                           bool transparentSheet)
    : TFormSelMaterial(owner, data, std::move(setup)), transparentSheet_(transparentSheet) {
  preview_ = new TSheetPreview(QStringLiteral("PaintBox1"), previewSize, cell);
  SideLayout()->addWidget(preview_);
  SideLayout()->addStretch(1);
  connect(preview_, &TSheetPreview::CellDoubleClicked, this, &QDialog::accept);
}

void TFormSelCell::NameChanged() {
  const QRect last = preview_->rect();
  // Cell count is preview size over cell size: 16 for the face preview (192x192 in 48x48 cells), 8
  // for the walking preview (192x128 in 48x64).
  const int cells =
      (last.width() / preview_->CellRect(0).width()) * (last.height() / preview_->CellRect(0).height());
  preview_->SetPicture(PictureOf(LoadMaterialImage(Data(), Name(), Config().folder, transparentSheet_)),
                       cells);
}

TFormSelFace::TFormSelFace(QWidget* owner, TRuntimeData& data)
    : TFormSelCell(owner, data, {QStringLiteral("Faceset"), "FaceSet", kPictureExtensionList, {}}, {192, 192},
                   {48, 48}) {
  setObjectName(QStringLiteral("FormSelFace"));
}

TFormSelChar::TFormSelChar(QWidget* owner, TRuntimeData& data)
    : TFormSelCell(owner, data, {QStringLiteral("Walking Graphics"), "CharSet", kPictureExtensionList, {}},
                   {192, 128}, {48, 64}, true) {
  setObjectName(QStringLiteral("FormSelChar"));
}

TFormSelEvChar::TFormSelEvChar(QWidget* owner, TRuntimeData& data, TileSetImageSource tileSet)
    : TFormSelMaterial(owner, data,
                       {QStringLiteral("Graphic"), "CharSet", kPictureExtensionList,
                        tileSet ? kTileLines : QStringList()}),
      tileSet_(std::move(tileSet)) {
  setObjectName(QStringLiteral("FormSelEvChar"));
  auto radioGroup = [this](const QString& title, const QStringList& captions, const QString& prefix) {
    auto* box = new QGroupBox(title);
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
      auto* radio = new QRadioButton(captions[i]);
      radio->setObjectName(prefix + QString::number(i));
      // Lets eventFilter turn a double click on any radio button into OK.
      radio->installEventFilter(this);
      group->addButton(radio, i);
      layout->addWidget(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this] { ShowCharacters(); });
    return std::pair(box, group);
  };
  auto [directionBox, directions] = radioGroup(
      QStringLiteral("Direction"),
      {QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Left")},
      QStringLiteral("RadioDirection"));
  auto [patternBox, patterns] = radioGroup(
      QStringLiteral("Pattern"), {QStringLiteral("LEFT"), QStringLiteral("MIDDLE"), QStringLiteral("RIGHT")},
      QStringLiteral("RadioPattern"));
  directions_ = directions;
  patterns_ = patterns;
  characterBox_ = new QWidget;
  auto* characterLayout = new QVBoxLayout(characterBox_);
  characterLayout->setContentsMargins(0, 0, 0, 0);
  characters_ = new TSheetPreview(QStringLiteral("PaintBox1"), {192, 128}, {48, 64});
  characterLayout->addWidget(characters_);
  characterLayout->addWidget(directionBox);
  characterLayout->addWidget(patternBox);
  tiles_ = new TSheetPreview(QStringLiteral("PaintBox2"), {192, 256}, {32, 32});
  // One of the two panels at a time, in room for the larger, so that the
  // window keeps its size when the choice moves between sheets and tiles.
  panels_ = new QStackedWidget;
  panels_->addWidget(characterBox_);
  panels_->addWidget(tiles_);
  SideLayout()->addWidget(panels_);
  SideLayout()->addStretch(1);
  connect(characters_, &TSheetPreview::CellDoubleClicked, this, &QDialog::accept);
  // A tile click only records the cell within the page; the tile line comes from the list row, so
  // the cell is kept when the line changes.
  connect(tiles_, &TSheetPreview::CellClicked, this, [this](int cell) { tileInPage_ = cell; });
  connect(tiles_, &TSheetPreview::CellDoubleClicked, this, &QDialog::accept);
  // Opens on button 2 ("Down") and button 1 ("MIDDLE") until SetGraphic overrides them.
  directions_->button(2)->setChecked(true);
  patterns_->button(1)->setChecked(true);
}

int TFormSelEvChar::TileLine() const {
  if (!tileSet_) return -1;
  const int row = List()->currentRow();
  // Rows 0..2 hold the tile lines because front lines precede the folder names.
  return row >= 0 && row < int(kTileLines.size()) ? row : -1;
}

void TFormSelEvChar::SetGraphic(const Graphic& graphic) {
  directions_->button(std::clamp(graphic.direction, 0, 3))->setChecked(true);
  patterns_->button(std::clamp(graphic.pattern, 0, 2))->setChecked(true);
  characters_->SetSelected(graphic.index);
  // Example: tileIndex 100 gives cell 4 on the third line (100 / 48 = 2). An out-of-range 200
  // clamps to 143, which is cell 47 on that same line.
  tileInPage_ = std::clamp(graphic.tileIndex, 0, 3 * kTilesPerLine - 1) % kTilesPerLine;
  // Without a tile source an empty name goes to SelectName, which falls back to the first line.
  if (graphic.name.isEmpty() && tileSet_) {
    SelectName(kTileLines[std::clamp(graphic.tileIndex, 0, 3 * kTilesPerLine - 1) / kTilesPerLine]);
  } else {
    SelectName(graphic.name);
  }
}

// A tile choice leaves name and index as Graphic sets them by default; a sheet choice leaves
// tileIndex at its default.
TFormSelEvChar::Graphic TFormSelEvChar::Value() const {
  Graphic graphic;
  graphic.direction = directions_->checkedId();
  graphic.pattern = patterns_->checkedId();
  const int line = TileLine();
  if (line >= 0) {
    graphic.tileIndex = line * kTilesPerLine + tileInPage_;
  } else {
    graphic.name = Name();
    graphic.index = characters_->Selected();
  }
  return graphic;
}

void TFormSelEvChar::NameChanged() {
  const int line = TileLine();
  panels_->setCurrentWidget(line < 0 ? characterBox_ : static_cast<QWidget*>(tiles_));
  if (line >= 0) {
    // The source is called each time, so the tiles follow the tile set that is current at that
    // moment.
    const QString image = MaterialNameText(Data(), tileSet_());
    tiles_->SetPicture(UpperTilePicture(LoadMaterialImage(Data(), image, "ChipSet", true), line),
                       kTilesPerLine);
    tiles_->SetSelected(tileInPage_);
    return;
  }
  // The sheet is kept in sheet_, so direction and pattern changes redraw without reading the file
  // again.
  sheet_ = LoadMaterialImage(Data(), Name(), "CharSet", true);
  ShowCharacters();
}

void TFormSelEvChar::ShowCharacters() {
  characters_->SetPicture(CharacterPicture(sheet_, directions_->checkedId(), patterns_->checkedId()), 8);
}

bool TFormSelEvChar::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a radio button checks it, redraws and accepts. Returning true keeps the
  // button from handling the event further.
  if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QRadioButton*>(watched)) {
    static_cast<QRadioButton*>(watched)->setChecked(true);
    ShowCharacters();
    accept();
    return true;
  }
  return TFormSelMaterial::eventFilter(watched, event);
}

}  // namespace tessaly
