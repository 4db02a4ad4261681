/*
 * Builds the layered pictures of a battler either holding a weapon or in a pose, and animates them
 * in a small widget. WeaponBattlerFrames uses the setting's displayKind to choose the display.
 * Helpers turn a pose into "BattleCharSet" layers and a weapon row into three "BattleWeapon"
 * cells, then merge the two runs frame by frame. TWeaponBattlerPreview keeps the frames given to
 * SetBattler and advances current_ on each timer tick. It composes the current frame by drawing
 * each layer's sheet cell centred, and caches the sheets by folder and name. UpdateTimer starts or
 * stops the timer after every SetBattler, show and hide.
 */
#include "editor/dbedit/WeaponPreview.h"

#include <QPainter>
#include <algorithm>

#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

namespace {

constexpr int kFramesPerRow = 3;
// A weapon's position picks a row, so only positions 0 to 7 give layers.
constexpr int kSheetRows = 8;

BattlerLayer PoseLayer(const BattlerFrame& frame) {
  return {"BattleCharSet", frame.graphic, frame.cell};
}

// The three 64 × 64 frames of a weapon sprite; none without a sheet or with a
// row outside the sheet.
std::vector<BattlerLayer> WeaponLayers(const TLcfCBAWeaponItem& weapon) {
  std::vector<BattlerLayer> layers;
  if (weapon.graphic.empty() || weapon.position < 0 || weapon.position >= kSheetRows) return layers;
  constexpr int size = TWeaponBattlerPreview::kCellSize;
  // Frames 0, 1 and 2 take x = 0, 64 and 128 on the row; position 3 puts every cell at y = 192.
  for (int frame = 0; frame < kFramesPerRow; ++frame)
    layers.push_back(
        {"BattleWeapon", weapon.graphic, RectXYWH(frame * size, weapon.position * size, size, size)});
  return layers;
}

std::vector<WeaponBattlerFrame> PoseOnly(const TLcfBattleMyCharacterItem* pose) {
  std::vector<WeaponBattlerFrame> frames;
  if (!pose) return frames;
  for (const BattlerFrame& frame : PoseFrames(*pose)) frames.push_back({PoseLayer(frame)});
  return frames;
}

// Pose and weapon frames side by side; the longer run sets the count, the
// shorter one holds its last frame.
std::vector<WeaponBattlerFrame> PoseWithWeapon(const TLcfBattleMyCharacterItem* pose,
                                               const std::vector<BattlerLayer>& weapon) {
  const std::vector<BattlerFrame> body = pose ? PoseFrames(*pose) : std::vector<BattlerFrame>{};
  // With 3 pose frames and no weapon this gives 3 pose-only frames. With no pose and 3 weapon
  // frames it gives 3 weapon-only frames. When both are empty it gives no frames.
  std::vector<WeaponBattlerFrame> frames(std::max(body.size(), weapon.size()));
  for (size_t i = 0; i < frames.size(); ++i) {
    // The pose layer goes first so the weapon is drawn over it; the std::min clamp repeats the
    // last frame of the shorter run.
    if (!body.empty()) frames[i].push_back(PoseLayer(body[std::min(i, body.size() - 1)]));
    if (!weapon.empty()) frames[i].push_back(weapon[std::min(i, weapon.size() - 1)]);
  }
  return frames;
}

}  // namespace

std::vector<WeaponBattlerFrame> WeaponBattlerFrames(const TLcfAnimation2Item& battler,
                                                    const TLcfCBADataItem& setting) {
  // The stored choice is a list position after the "(None)" line, -1 for none.
  const int chosen = setting.weaponAnimation;
  // displayKind 0 is the weapon display; a null weapon leaves the "Right Hand" pose on its own.
  if (setting.displayKind == 0) {
    const TLcfCBAWeaponItem* weapon = battler.weapons.ItemAt(chosen);
    return PoseWithWeapon(battler.poses.FindById(kWeaponPoseId),
                          weapon ? WeaponLayers(*weapon) : std::vector<BattlerLayer>{});
  }
  return PoseOnly(chosen < 0 ? battler.poses.FindById(kIdlePoseId) : battler.poses.ItemAt(chosen));
}

const TLcfCBADataItem* PreviewActorSetting(const TLcfItemItem& item, int actorCount) {
  const int line = item.previewActor < 0 ? 0 : item.previewActor;
  if (line >= actorCount) return nullptr;
  return item.battlerSettings.FindById(line + 1);
}

TWeaponBattlerPreview::TWeaponBattlerPreview(MaterialResolver resolver, QWidget* parent)
    : QWidget(parent), resolver_(std::move(resolver)) {
  // A 2-pixel margin on every side gives a 68 × 68 box.
  setFixedSize(kCellSize + 4, kCellSize + 4);
  connect(&timer_, &QTimer::timeout, this, &TWeaponBattlerPreview::Tick);
}

void TWeaponBattlerPreview::SetBattler(const TLcfAnimation2Item* battler, const TLcfCBADataItem* setting) {
  // current_ is reset because the new list may be shorter than the old index.
  frames_ = battler && setting ? WeaponBattlerFrames(*battler, *setting) : std::vector<WeaponBattlerFrame>{};
  current_ = 0;
  // Speed is in tens of milliseconds with a floor of 1, so speed 8 gives 80 ms and speed 0 gives
  // 10 ms.
  if (battler) timer_.setInterval(std::max(1, battler->speed) * 10);
  UpdateTimer();
  update();
}

void TWeaponBattlerPreview::Tick() {
  // The empty check avoids a modulo by zero.
  if (!frames_.empty()) current_ = (current_ + 1) % frames_.size();
  update();
}

const TPrismSheet& TWeaponBattlerPreview::Sheet(const std::string& folder, const ByteString& name) {
  auto key = std::make_pair(folder, name);
  auto found = sheets_.find(key);
  // std::map keeps references valid across inserts, so the returned reference outlives later
  // lookups.
  if (found == sheets_.end()) found = sheets_.emplace(key, MaterialSheet(resolver_, folder, name)).first;
  return found->second;
}

QImage TWeaponBattlerPreview::Frame() {
  if (frames_.empty()) return {};
  QImage picture(kCellSize, kCellSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  for (const BattlerLayer& layer : frames_[current_]) {
    const QImage cell = SheetCell(Sheet(layer.folder, layer.graphic), layer.cell, false);
    // A cell smaller than 64 is centred, so a 48-pixel cell starts at 8.
    painter.drawImage((kCellSize - cell.width()) / 2, (kCellSize - cell.height()) / 2, cell);
  }
  return picture;
}

void TWeaponBattlerPreview::UpdateTimer() {
  if (isVisible() && frames_.size() > 1) {
    // A timer that is already running is left alone, so reshowing does not restart its interval.
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
  }
}

void TWeaponBattlerPreview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateTimer();
}

void TWeaponBattlerPreview::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  UpdateTimer();
}

void TWeaponBattlerPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QImage frame = Frame();
  if (!frame.isNull())
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

}  // namespace tessaly
