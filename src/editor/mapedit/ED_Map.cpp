/*
 * Builds the Map Properties dialog over copies of a map tree node and its map. It has three parts:
 * a general column (name, tile set, size, scroll type and background), a column of settings a map
 * can take from its parent (music, battle background, teleport, escape, save and encounters), and
 * the dungeon generator group. Check boxes, radio groups and combos feed UpdateEnabling, which
 * enables the controls each choice needs and then redraws the generator tile previews from the
 * chosen tile set. Double-clicking a preview opens a tile picker. OK runs Store, which writes
 * every control back into the copies and updates the generator tiles.
 */
#include "editor/mapedit/ED_Map.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/mapedit/ChipPalette.h"
#include "core/maps/GeneratorTiles.h"
#include "core/maps/MapOps.h"
#include "core/project/MaterialLookup.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/mapedit/ED_Map2.h"
#include "editor/mapedit/SelMapChip.h"
#include "editor/mapedit/SelPicture.h"

namespace tessaly {

namespace {

// Material lists may mark entries with this text. It is stripped before names are compared or
// stored.
const QString kRtpMarkText = QString::fromUtf8(kRtpMark.data(), static_cast<qsizetype>(kRtpMark.size()));
const QString kSoundOffText = QString::fromUtf8(kSoundOff);

// A combo of material names showing `current` (added when the list lacks it).
QComboBox* MaterialCombo(const QString& name, const QStringList& names, const QString& current) {
  auto* combo = NamedCombo(name, names, 0);
  int at = -1;
  // An entry matches when it equals the current name once the mark is removed.
  for (int i = 0; i < names.size() && at < 0; ++i) {
    if (QString(names[i]).remove(kRtpMarkText) == current) at = i;
  }
  // A current name missing from the list is appended so it is not lost. An empty name that matches
  // nothing falls back to the first entry.
  if (at < 0 && !current.isEmpty()) {
    combo->addItem(current);
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(std::max(at, 0));
  return combo;
}

QString MaterialOf(const QComboBox* combo) {
  // The stored name never carries the mark.
  return QString(combo->currentText()).remove(kRtpMarkText);
}

struct GeneratorItem {
  const char* caption;
  bool obstacle;
  bool optional;
};
// The nine generator tiles in the order of the map's generator palette indices. Obstacle tiles are
// 2 × 2 blocks of upper tiles, and optional ones get a Use check box, which Store reads at indices
// 2, 4, 5, 7 and 8.
constexpr GeneratorItem kGeneratorItems[9] = {
    {"Ceiling", false, false},   {"Wall (low)", false, false}, {"Wall (high)", false, true},
    {"Floor A", false, false},   {"Floor B", false, true},     {"Floor C", false, true},
    {"Obstacle A", true, false}, {"Obstacle B", true, true},   {"Obstacle C", true, true},
};

}  // namespace

TFormEDMap::TFormEDMap(QWidget* owner, const TLcfMapTreeItem& node, const TLcfMap& map, bool topLevel,
                       const Context& context)
    : TFormLcfBase(owner), context_(context), topLevel_(topLevel) {
  setObjectName(QStringLiteral("FormEDMap"));
  setWindowTitle(QStringLiteral("Map Properties"));
  // The dialog edits its own copies of the node and the map, ids included. Store writes only into
  // these copies, so the node and map passed in are never changed.
  node_.Assign(node);
  node_.SetId(node.Id());
  map_.Assign(map);
  map_.SetId(map.Id());
  map_.topLevel = topLevel;

  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  // Three columns side by side: general settings, settings that can follow the parent map, and the
  // dungeon generator.
  columns->addWidget(BuildGeneralPage());
  columns->addWidget(BuildInheritedGroup());
  columns->addWidget(BuildDungeonGroup());
  layout->addLayout(columns);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, [this] {
    Store();
    accept();
  });
  // graphic_ is made only after all groups exist. RedrawPreviews returns early while it is null,
  // so signals fired while building draw nothing.
  graphic_ = std::make_unique<TLcfChipSetGraphic>(context_.resolver);
  // This is connected after the combo is filled, so its initial index draws no preview;
  // UpdateEnabling below makes the first drawing.
  connect(tileSet_, &QComboBox::currentIndexChanged, this, &TFormEDMap::RedrawPreviews);
  UpdateEnabling();
}

QWidget* TFormEDMap::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  name_ = NamedTextEdit(QStringLiteral("EditName"), maplimits::kNameLength, context_.codePage);
  name_->setText(ProjectText(node_.name, context_.codePage));
  column->addWidget(GroupBoxWith(QStringLiteral("Name"), name_));
  // Tile set ids start at 1 and combo indices at 0.
  tileSet_ = NamedCombo(QStringLiteral("ComboTileSet"), context_.tileSetNames, map_.tileSetId - 1);
  column->addWidget(GroupBoxWith(QStringLiteral("Tileset"), tileSet_));

  auto* size = new QWidget;
  auto* sizeRow = new QHBoxLayout(size);
  width_ = NamedSpin(QStringLiteral("SpinWidth"), maplimits::kMinWidth, maplimits::kMaxWidth, map_.Width());
  height_ =
      NamedSpin(QStringLiteral("SpinHeight"), maplimits::kMinHeight, maplimits::kMaxHeight, map_.Height());
  sizeRow->addWidget(width_);
  sizeRow->addWidget(new QLabel(QStringLiteral("x")));
  sizeRow->addWidget(height_);
  column->addWidget(GroupBoxWith(QStringLiteral("Dimensions"), size));
  // A new map size changes the largest room size allowed.
  connect(width_, &QSpinBox::valueChanged, this, &TFormEDMap::LimitRoomSize);
  connect(height_, &QSpinBox::valueChanged, this, &TFormEDMap::LimitRoomSize);

  scrollType_ = NamedCombo(QStringLiteral("ComboScrollType"),
                           {QStringLiteral("No Loop"), QStringLiteral("Loop Vertically"),
                            QStringLiteral("Loop Horizontally"), QStringLiteral("Both Loop")},
                           map_.ScrollType());
  column->addWidget(GroupBoxWith(QStringLiteral("Scroll Type"), scrollType_));
  column->addWidget(BuildParallaxGroup());
  column->addStretch(1);
  return page;
}

QWidget* TFormEDMap::BuildParallaxGroup() {
  parallax_ = new QGroupBox(QStringLiteral("Background"));
  parallax_->setObjectName(QStringLiteral("GroupParallax"));
  parallax_->setCheckable(true);
  parallax_->setChecked(map_.parallaxEnabled);
  auto* form = new QFormLayout(parallax_);
  parallaxName_ = MaterialCombo(QStringLiteral("ComboParallax"), context_.panoramaNames,
                                ProjectText(map_.parallaxName, context_.codePage));
  form->addRow(WithSetButton<TFormSelPanorama>(parallaxName_, QStringLiteral("ButtonSetParallax")));
  loopH_ = NamedCheck(QStringLiteral("CheckLoopH"), QStringLiteral("Loop Horizontally"),
                      map_.parallaxLoopHorizontal);
  autoH_ = NamedCheck(QStringLiteral("CheckAutoH"), QStringLiteral("Auto Scroll"),
                      map_.parallaxAutoScrollHorizontal);
  speedH_ = NamedSpin(QStringLiteral("SpinSpeedH"), -maplimits::kMaxParallaxSpeed,
                      maplimits::kMaxParallaxSpeed, map_.parallaxSpeedHorizontal);
  loopV_ =
      NamedCheck(QStringLiteral("CheckLoopV"), QStringLiteral("Loop Vertically"), map_.parallaxLoopVertical);
  autoV_ = NamedCheck(QStringLiteral("CheckAutoV"), QStringLiteral("Auto Scroll"),
                      map_.parallaxAutoScrollVertical);
  speedV_ = NamedSpin(QStringLiteral("SpinSpeedV"), -maplimits::kMaxParallaxSpeed,
                      maplimits::kMaxParallaxSpeed, map_.parallaxSpeedVertical);
  // Both directions get the same layout and wiring: the loop check box, then auto scroll and its
  // speed in one row.
  for (auto [loop, autoScroll, speed] :
       {std::tuple{loopH_, autoH_, speedH_}, std::tuple{loopV_, autoV_, speedV_}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(autoScroll);
    row->addWidget(speed);
    form->addRow(loop);
    form->addRow(row);
    connect(loop, &QCheckBox::toggled, this, &TFormEDMap::UpdateEnabling);
    connect(autoScroll, &QCheckBox::toggled, this, &TFormEDMap::UpdateEnabling);
  }
  connect(parallax_, &QGroupBox::toggled, this, &TFormEDMap::UpdateEnabling);
  return parallax_;
}

template <class T>
QWidget* TFormEDMap::WithSetButton(QComboBox* combo, const QString& name, QPushButton** button) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(combo, 1);
  QPushButton* set = NamedButton(name, QStringLiteral("&Set"));
  set->setAutoDefault(false);
  // Pickers need the runtime data, so without it the button stays disabled.
  set->setEnabled(context_.data != nullptr);
  connect(set, &QPushButton::clicked, this, [this, combo] {
    // The picker opens on the bare current name.
    T picker(this, *context_.data, MaterialOf(combo));
    CenterOverOwner(&picker);
    if (picker.exec() != QDialog::Accepted) return;
    // The chosen name may be in the list plain or with the mark; if it is in neither form, it is
    // appended and selected.
    const int at = combo->findText(picker.Name());
    const int marked = combo->findText(picker.Name() + kRtpMarkText);
    if (at >= 0 || marked >= 0) {
      combo->setCurrentIndex(at >= 0 ? at : marked);
    } else {
      combo->addItem(picker.Name());
      combo->setCurrentIndex(combo->count() - 1);
    }
  });
  row->addWidget(set);
  if (button) *button = set;
  return box;
}

QButtonGroup* TFormEDMap::AddChoices(QWidget* parent, const QString& prefix, const QStringList& captions,
                                     int value) {
  auto* group = new QButtonGroup(parent);
  // The layout is set on the group box itself, which later code reaches through layout() to add
  // the material row.
  auto* layout = new QVBoxLayout(parent);
  // A top-level map has no parent to inherit from: "Same as Parent Map" is
  // off and a stored 0 shows as the next choice.
  if (topLevel_ && value == 0) value = 1;
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new QRadioButton(captions[i]);
    button->setObjectName(QStringLiteral("%1%2").arg(prefix).arg(i));
    // Button ids equal the stored mode values, so checkedId reads straight back into the node.
    button->setEnabled(!(topLevel_ && i == 0));
    button->setChecked(i == value);
    group->addButton(button, i);
    layout->addWidget(button);
  }
  connect(group, &QButtonGroup::idToggled, this, &TFormEDMap::UpdateEnabling);
  return group;
}

QWidget* TFormEDMap::BuildInheritedGroup() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  const QString same = QStringLiteral("Same as Parent Map");

  auto* music = new QGroupBox(QStringLiteral("BGM"));
  musicMode_ =
      AddChoices(music, QStringLiteral("RadioMusic"),
                 {same, QStringLiteral("Event Setting"), QStringLiteral("Specify")}, node_.musicMode);
  // The music is chosen, never typed: a list of the project's and the RTP's
  // music, or the editor's music picker where one is installed.
  musicName_ = MaterialCombo(QStringLiteral("ComboMusic"), QStringList{kSoundOffText} + context_.musicNames,
                             ProjectText(node_.music.fileName, context_.codePage));
  auto* musicRow = new QWidget;
  auto* musicLayout = new QHBoxLayout(musicRow);
  musicLayout->setContentsMargins(0, 0, 0, 0);
  musicLayout->addWidget(musicName_, 1);
  musicPick_ = NamedButton(QStringLiteral("ButtonPickMusic"), QStringLiteral("..."));
  connect(musicPick_, &QPushButton::clicked, this, &TFormEDMap::PickMusic);
  musicLayout->addWidget(musicPick_);
  music->layout()->addWidget(musicRow);
  column->addWidget(music);

  auto* backdrop = new QGroupBox(QStringLiteral("Battle Background"));
  backdropMode_ = AddChoices(backdrop, QStringLiteral("RadioBackdrop"),
                             {same, QStringLiteral("Terrain Based"), QStringLiteral("Specify")},
                             node_.battleBackgroundMode);
  backdropName_ = MaterialCombo(QStringLiteral("ComboBackdrop"), context_.backdropNames,
                                ProjectText(node_.battleBackgroundName, context_.codePage));
  backdrop->layout()->addWidget(
      WithSetButton<TFormSelBackdrop>(backdropName_, QStringLiteral("ButtonSetBackdrop"), &backdropSet_));
  column->addWidget(backdrop);

  const char* permissionTitles[3] = {"Teleport", "Escape", "Save"};
  const uint8_t values[3] = {node_.teleport, node_.escape, node_.save};
  for (int i = 0; i < 3; ++i) {
    // A top-level map follows the same rule as AddChoices: a stored 0 shows as Enable, and the
    // first item is disabled in the combo's model.
    int value = topLevel_ && values[i] == 0 ? 1 : values[i];
    permissions_[i] = NamedCombo(QStringLiteral("Combo%1").arg(QString::fromUtf8(permissionTitles[i])),
                                 {same, QStringLiteral("Enable"), QStringLiteral("Disable")}, value);
    if (topLevel_) {
      if (auto* model = qobject_cast<QStandardItemModel*>(permissions_[i]->model()))
        model->item(0)->setEnabled(false);
    }
    column->addWidget(GroupBoxWith(QString::fromUtf8(permissionTitles[i]), permissions_[i]));
  }

  auto* encounters = new QGroupBox(QStringLiteral("Encounters"));
  auto* encounterColumn = new QVBoxLayout(encounters);
  encounterColumn->addWidget(new TEncounterBox(node_.encounters, context_.troopNames, context_.clipboard));
  // The rate spin box is built here, but the encounter list edits node_.encounters directly.
  steps_ = NamedSpin(QStringLiteral("SpinSteps"), 0, maplimits::kMaxEncounterSteps, node_.encounterSteps);
  encounterColumn->addWidget(GroupBoxWith(QStringLiteral("Set Encounter Rate"), steps_));
  column->addWidget(encounters);
  return page;
}

QWidget* TFormEDMap::BuildDungeonGroup() {
  dungeon_ = new QGroupBox(QStringLiteral("Generate Dungeon"));
  dungeon_->setObjectName(QStringLiteral("GroupDungeon"));
  dungeon_->setCheckable(true);
  dungeon_->setChecked(map_.generatorEnabled);
  auto* grid = new QGridLayout(dungeon_);
  dungeonType_ = NamedCombo(
      QStringLiteral("ComboDungeonType"),
      {QStringLiteral("Road"), QStringLiteral("Room"), QStringLiteral("Maze"), QStringLiteral("Obstacle")},
      map_.generatorMode);
  path_ = NamedCombo(QStringLiteral("ComboPath"), {QStringLiteral("1x1"), QStringLiteral("2x2")},
                     map_.generatorPath);
  roomWidth_ = NamedSpin(QStringLiteral("SpinRoomWidth"), maplimits::kMinRoomWidth, maplimits::kMaxRoomWidth,
                         map_.generatorRoomWidth);
  roomHeight_ = NamedSpin(QStringLiteral("SpinRoomHeight"), maplimits::kMinRoomHeight,
                          maplimits::kMaxRoomHeight, map_.generatorRoomHeight);
  surround_ = NamedCheck(QStringLiteral("CheckSurround"),
                         QStringLiteral("Surround Exterior with Wall Ceilings"), map_.generatorSurround);
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("Dungeon Type")), row, 0);
  grid->addWidget(dungeonType_, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Path")), row, 0);
  grid->addWidget(path_, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Standard Room Size")), row, 0);
  grid->addWidget(roomWidth_, row, 1);
  grid->addWidget(roomHeight_, row++, 2);
  grid->addWidget(surround_, row++, 0, 1, 3);
  const bool uses[9] = {true,
                        true,
                        map_.generatorUpperWall,
                        true,
                        map_.generatorFloorB,
                        map_.generatorFloorC,
                        true,
                        map_.generatorObstacleB,
                        map_.generatorObstacleC};
  for (int i = 0; i < 9; ++i) {
    const GeneratorItem& item = kGeneratorItems[i];
    const QString caption = QString::fromUtf8(item.caption);
    // The key drops spaces and brackets, so "Wall (high)" gives "Wallhigh", as in CheckUseWallhigh
    // and SpinXWallhigh.
    const QString key =
        QString(caption).remove(QLatin1Char(' ')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    if (item.optional) {
      use_[i] = NamedCheck(QStringLiteral("CheckUse%1").arg(key), caption + QStringLiteral(" Use"), uses[i]);
      connect(use_[i], &QCheckBox::toggled, this, &TFormEDMap::UpdateEnabling);
      grid->addWidget(use_[i], row, 0);
    } else {
      grid->addWidget(new QLabel(caption), row, 0);
    }
    // Obstacles are 2 × 2 blocks of upper tiles: they cannot start in the last column.
    paletteX_[i] =
        NamedSpin(QStringLiteral("SpinX%1").arg(key), 0,
                  item.obstacle ? palette::kColumns - 2 : palette::kColumns - 1, map_.GeneratorPaletteX(i));
    // Y runs over the rows of the upper palette for obstacles and of the lower palette for the
    // other tiles.
    paletteY_[i] = NamedSpin(QStringLiteral("SpinY%1").arg(key), 0,
                             PaletteRows(item.obstacle ? palette::kModeUpper : palette::kModeLower) - 1,
                             map_.GeneratorPaletteY(i));
    grid->addWidget(paletteX_[i], row, 1);
    grid->addWidget(paletteY_[i], row, 2);
    previews_[i] = new QLabel;
    previews_[i]->setObjectName(QStringLiteral("Preview%1").arg(key));
    // A preview is 32 pixels per tile, or 64 for a 2 × 2 obstacle. The event filter catches
    // double-clicks on it.
    previews_[i]->setFixedSize(item.obstacle ? 64 : 32, item.obstacle ? 64 : 32);
    previews_[i]->installEventFilter(this);
    grid->addWidget(previews_[i], row++, 3);
    connect(paletteX_[i], &QSpinBox::valueChanged, this, &TFormEDMap::RedrawPreviews);
    connect(paletteY_[i], &QSpinBox::valueChanged, this, &TFormEDMap::RedrawPreviews);
  }
  connect(dungeon_, &QGroupBox::toggled, this, &TFormEDMap::UpdateEnabling);
  connect(dungeonType_, &QComboBox::currentIndexChanged, this, &TFormEDMap::UpdateEnabling);
  // Applies the room limits for the starting map size.
  LimitRoomSize();
  return dungeon_;
}

void TFormEDMap::LimitRoomSize() {
  // A room may be at most a quarter of the map: a width of 50 gives 12, which is then kept within
  // the room limits. Lowering a spin box's maximum also lowers a larger current value.
  roomWidth_->setMaximum(std::clamp(width_->value() / 4, maplimits::kMinRoomWidth, maplimits::kMaxRoomWidth));
  roomHeight_->setMaximum(
      std::clamp(height_->value() / 4, maplimits::kMinRoomHeight, maplimits::kMaxRoomHeight));
}

void TFormEDMap::UpdateEnabling() {
  const bool parallax = parallax_->isChecked();
  // Auto scroll needs the background on and its loop checked. The speed needs auto scroll both
  // enabled and checked.
  autoH_->setEnabled(parallax && loopH_->isChecked());
  autoV_->setEnabled(parallax && loopV_->isChecked());
  speedH_->setEnabled(autoH_->isEnabled() && autoH_->isChecked());
  speedV_->setEnabled(autoV_->isEnabled() && autoV_->isChecked());
  // Id 2 is Specify. The music button also needs an installed music picker.
  const bool musicSpecified = musicMode_->checkedId() == 2;
  musicName_->setEnabled(musicSpecified);
  musicPick_->setEnabled(musicSpecified && PickerServices::Shared().pickMusic);
  const bool backdropSpecified = backdropMode_->checkedId() == 2;
  backdropName_->setEnabled(backdropSpecified);
  backdropSet_->setEnabled(backdropSpecified && context_.data != nullptr);
  // A checkable group disables its children when unchecked; enabling one of
  // them here must not undo that.
  const bool generator = dungeon_->isChecked();
  const int mode = dungeonType_->currentIndex();
  // The types are Road, Room, Maze and Obstacle. The path width applies to the first three, the
  // room size only to Room.
  path_->setEnabled(generator && mode <= 2);
  roomWidth_->setEnabled(generator && mode == 1);
  roomHeight_->setEnabled(generator && mode == 1);
  for (int i = 0; i < 9; ++i) {
    // A tile's position is editable when the generator is on and the tile is either fixed or has
    // its Use box checked.
    const bool shown = generator && (!use_[i] || use_[i]->isChecked());
    paletteX_[i]->setEnabled(shown);
    paletteY_[i]->setEnabled(shown);
  }
  // Enabling can change which previews are shown, so they are redrawn after every change.
  RedrawPreviews();
}

void TFormEDMap::PickMusic() {
  const auto& pick = PickerServices::Shared().pickMusic;
  if (!pick) return;
  MusicChoice choice;
  const QString current = MaterialOf(musicName_);
  // Sound off is passed to the picker as an empty name.
  if (current != kSoundOffText) choice.name = ProjectBytes(current, context_.codePage, node_.music.fileName);
  choice.fadeIn = node_.music.fadeIn;
  choice.volume = node_.music.volume;
  choice.tempo = node_.music.tempo;
  choice.balance = node_.music.balance;
  // A cancelled picker leaves the combo and the node unchanged.
  if (!pick(this, choice)) return;
  // An empty name from the picker selects the sound-off entry. A name missing from the list, with
  // or without the mark, is appended.
  const QString name = choice.name.empty() ? kSoundOffText : ProjectText(choice.name, context_.codePage);
  int at = -1;
  for (int i = 0; i < musicName_->count() && at < 0; ++i) {
    if (QString(musicName_->itemText(i)).remove(kRtpMarkText) == name) at = i;
  }
  if (at < 0) {
    musicName_->addItem(name);
    at = musicName_->count() - 1;
  }
  musicName_->setCurrentIndex(at);
  // The fade, volume, tempo and balance go into the node copy at once; Store later adds only the
  // file name.
  node_.music.fadeIn = choice.fadeIn;
  node_.music.volume = choice.volume;
  node_.music.tempo = choice.tempo;
  node_.music.balance = choice.balance;
}

void TFormEDMap::RedrawPreviews() {
  if (!graphic_) return;
  // The tile set id is the combo index plus 1. Without a lookup the graphic gets no tile set, and
  // every preview stays empty.
  graphic_->SetChipSet(context_.tileSetLookup ? context_.tileSetLookup(tileSet_->currentIndex() + 1)
                                              : std::nullopt);
  for (int i = 0; i < 9; ++i) {
    // A picture only for a tile the generator will use.
    const bool shown = dungeon_->isChecked() && (!use_[i] || use_[i]->isChecked()) && context_.tileSetLookup;
    const int x = paletteX_[i]->value(), y = paletteY_[i]->value();
    QPixmap picture;
    if (shown && kGeneratorItems[i].obstacle) {
      // The four tiles of the block are drawn side by side in a strip. Parts 0 to 3 are then
      // copied to (0,0), (32,0), (0,32) and (32,32) of the square.
      const std::array<int, 4> block = UpperPaletteBlock(x, y);
      const QImage strip = TileStripImage(*graphic_, {block.begin(), block.end()});
      QImage square(64, 64, QImage::Format_RGB16);
      QPainter painter(&square);
      for (int part = 0; part < 4; ++part)
        painter.drawImage((part % 2) * 32, (part / 2) * 32, strip, part * 32, 0, 32, 32);
      painter.end();
      picture = QPixmap::fromImage(square);
    } else if (shown) {
      // A single lower tile is looked up at the cell's column and row.
      picture = QPixmap::fromImage(TileStripImage(*graphic_, {PaletteTileOfCell(palette::kModeLower, x, y)}));
    }
    // A hidden tile gets an empty pixmap, which also makes ChooseTile ignore it.
    previews_[i]->setPixmap(picture);
  }
}

void TFormEDMap::ChooseTile(int item) {
  if (!previews_[item]->pixmap().isNull()) {
    // The picker starts at the current cell. On Accepted its cell is written back, and
    // valueChanged then redraws the preview.
    TFormSelMap picker(this, *graphic_, kGeneratorItems[item].obstacle,
                       {paletteX_[item]->value(), paletteY_[item]->value()});
    CenterOverOwner(&picker);
    if (picker.exec() != QDialog::Accepted) return;
    paletteX_[item]->setValue(picker.Cell().x);
    paletteY_[item]->setValue(picker.Cell().y);
  }
}

bool TFormEDMap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 9; ++i) {
      if (watched == previews_[i]) {
        ChooseTile(i);
        // The double-click is consumed, so the label never sees it.
        return true;
      }
    }
  }
  return TFormLcfBase::eventFilter(watched, event);
}

void TFormEDMap::Store() {
  node_.name = ProjectBytes(name_->text(), context_.codePage, node_.name);
  // checkedId is -1 when no button is checked, which is stored as 0.
  node_.musicMode = static_cast<uint8_t>(std::max(musicMode_->checkedId(), 0));
  node_.music.fileName = ProjectBytes(MaterialOf(musicName_), context_.codePage, node_.music.fileName);
  node_.battleBackgroundMode = static_cast<uint8_t>(std::max(backdropMode_->checkedId(), 0));
  node_.battleBackgroundName =
      ProjectBytes(MaterialOf(backdropName_), context_.codePage, node_.battleBackgroundName);
  // Combo indices equal the stored values: 0 for same as parent, 1 for Enable and 2 for Disable.
  node_.teleport = static_cast<uint8_t>(permissions_[0]->currentIndex());
  node_.escape = static_cast<uint8_t>(permissions_[1]->currentIndex());
  node_.save = static_cast<uint8_t>(permissions_[2]->currentIndex());
  node_.encounterSteps = steps_->value();

  // Tile set ids start at 1.
  map_.tileSetId = tileSet_->currentIndex() + 1;
  map_.SetWidth(width_->value());
  map_.SetHeight(height_->value());
  map_.SetScrollType(static_cast<uint8_t>(scrollType_->currentIndex()));
  map_.parallaxEnabled = parallax_->isChecked();
  map_.parallaxName = ProjectBytes(MaterialOf(parallaxName_), context_.codePage, map_.parallaxName);
  map_.parallaxLoopHorizontal = loopH_->isChecked();
  map_.parallaxLoopVertical = loopV_->isChecked();
  map_.parallaxAutoScrollHorizontal = autoH_->isChecked();
  map_.parallaxAutoScrollVertical = autoV_->isChecked();
  map_.parallaxSpeedHorizontal = speedH_->value();
  map_.parallaxSpeedVertical = speedV_->value();
  map_.generatorEnabled = dungeon_->isChecked();
  map_.generatorMode = dungeonType_->currentIndex();
  map_.generatorPath = path_->currentIndex();
  map_.generatorRoomWidth = roomWidth_->value();
  map_.generatorRoomHeight = roomHeight_->value();
  map_.generatorSurround = surround_->isChecked();
  map_.generatorUpperWall = use_[2]->isChecked();
  map_.generatorFloorB = use_[4]->isChecked();
  map_.generatorFloorC = use_[5]->isChecked();
  map_.generatorObstacleB = use_[7]->isChecked();
  map_.generatorObstacleC = use_[8]->isChecked();
  for (int i = 0; i < 9; ++i) {
    map_.SetGeneratorPaletteX(i, paletteX_[i]->value());
    map_.SetGeneratorPaletteY(i, paletteY_[i]->value());
  }
  // This runs last, after the palette positions and Use flags are set on the map copy.
  UpdateGeneratorTiles(map_);
}

}  // namespace tessaly
