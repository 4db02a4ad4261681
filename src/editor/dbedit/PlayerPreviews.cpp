/*
 * Turns palette sheets into QImages and shows them in three preview widgets. SheetCell copies one
 * rectangle of a TPrismSheet into ARGB pixels. The walking, face and battler previews load their
 * sheets through the MaterialResolver, cut one cell on each paint and draw it at twice its size,
 * centred, with PaintTwice. The walking and battler previews advance a counter from a QTimer and
 * repaint on each tick. The battler preview caches its sheets by name because its poses can draw
 * from different sheets.
 */
#include "editor/dbedit/PlayerPreviews.h"

#include <QPainter>

#include "core/graphics/GR_CharSet.h"

namespace tessaly {

// A cell that lies partly off the sheet is clipped: pixels outside the sheet stay transparent
// instead of being read. A negative width or height gives an empty image.
QImage SheetCell(const TPrismSheet& sheet, Rect cell, bool translucent) {
  QImage image(std::max(0, cell.Width()), std::max(0, cell.Height()), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const Palette& palette = sheet.Colors();
  const int alpha = translucent ? 128 : 255;
  for (int y = 0; y < image.height(); ++y) {
    const int sy = cell.top + y;
    if (sy < 0 || sy >= sheet.Height()) continue;
    for (int x = 0; x < image.width(); ++x) {
      const int sx = cell.left + x;
      if (sx < 0 || sx >= sheet.Width()) continue;
      const uint8_t index = sheet.PixelAt(sx, sy);
      if (index == 0) continue;
      const RgbColor& color = palette[index];
      image.setPixel(x, y, qRgba(color.red, color.green, color.blue, alpha));
    }
  }
  return image;
}

TPrismSheet MaterialSheet(const MaterialResolver& resolver, std::string_view folder, const ByteString& name,
                          int hue) {
  TPrismSheet sheet;
  if (name.empty() || !resolver) return sheet;
  sheet.SetAutoSize(true);
  sheet.SetTransparent(true);
  sheet.LoadFromFile(resolver(folder, name), false);
  // The hue is turned only when the sheet has a size and the hue is nonzero. WholeSheet treats a
  // zero width or height as no sheet.
  if (sheet.Width() > 0 && sheet.Height() > 0 && hue != 0) sheet.RotateHue(hue);
  return sheet;
}

QImage WholeSheet(const MaterialResolver& resolver, std::string_view folder, const ByteString& name,
                  int hue) {
  const TPrismSheet sheet = MaterialSheet(resolver, folder, name, hue);
  if (sheet.Width() <= 0 || sheet.Height() <= 0) return {};
  return SheetCell(sheet, RectXYWH(0, 0, sheet.Width(), sheet.Height()), false);
}

WalkingFrame WalkingFrameAt(int tick) {
  static constexpr int kPatterns[] = {1, 0, 1, 2};
  static constexpr int kDirections[] = {2, 3, 0, 1};
  // tick mod 4 picks the pattern, and tick ÷ 16 picks the direction. For example, tick 17 gives
  // pattern 0 and direction 3. At 200 ms a tick, each direction lasts 3.2 seconds.
  return {kPatterns[tick % 4], kDirections[(tick / 16) % 4]};
}

namespace {

void LoadSheet(TPrismSheet& sheet, const MaterialResolver& resolver, std::string_view folder,
               const ByteString& file) {
  // The sheet is cleared first, so an empty name or a missing resolver shows nothing instead of
  // the previous sheet.
  sheet.Clear();
  if (file.empty() || !resolver) return;
  sheet.LoadFromFile(resolver(folder, file), false);
}

// Fills the widget with the Base colour, then draws the image at twice its size, centred. A null
// image leaves only the background.
void PaintTwice(QWidget* widget, const QImage& image) {
  QPainter painter(widget);
  painter.fillRect(widget->rect(), widget->palette().color(QPalette::Base));
  if (image.isNull()) return;
  const QSize size = image.size() * 2;
  painter.drawImage(
      QRect(QPoint((widget->width() - size.width()) / 2, (widget->height() - size.height()) / 2), size),
      image);
}

}  // namespace

TWalkingPreview::TWalkingPreview(MaterialResolver resolver, QWidget* parent)
    : QWidget(parent), resolver_(std::move(resolver)) {
  // The widget is twice one frame plus an 8-pixel margin. The sheet has the fixed size of a
  // charset sheet.
  setFixedSize(2 * TLcfCharSetGraphic::kFrameWidth + 8, 2 * TLcfCharSetGraphic::kFrameHeight + 8);
  sheet_.SetSize(TLcfCharSetGraphic::kSheetWidth, TLcfCharSetGraphic::kSheetHeight);
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    ++tick_;
    update();
  });
}

void TWalkingPreview::SetCharacter(const ByteString& file, int index, bool translucent) {
  // The sheet is reloaded only when the file name changes. Every call restarts the walk at tick 0,
  // and the timer runs only while there is a file.
  if (file != file_) LoadSheet(sheet_, resolver_, "CharSet", file);
  file_ = file;
  index_ = index;
  translucent_ = translucent;
  tick_ = 0;
  if (file_.empty()) {
    timer_.stop();
  } else {
    timer_.start();
  }
  update();
}

QImage TWalkingPreview::Frame() const {
  if (file_.empty()) return {};
  const WalkingFrame frame = WalkingFrameAt(tick_);
  return SheetCell(sheet_, TLcfCharSetGraphic::FrameRect(index_, frame.pattern, frame.direction),
                   translucent_);
}

void TWalkingPreview::paintEvent(QPaintEvent*) {
  PaintTwice(this, Frame());
}

TFacePreview::TFacePreview(MaterialResolver resolver, QWidget* parent)
    : QWidget(parent), resolver_(std::move(resolver)) {
  setFixedSize(2 * kFaceSize + 8, 2 * kFaceSize + 8);
  sheet_.SetAutoSize(true);
}

void TFacePreview::SetFace(const ByteString& file, int index) {
  if (file != file_) LoadSheet(sheet_, resolver_, "FaceSet", file);
  file_ = file;
  index_ = index;
  update();
}

QImage TFacePreview::Face() const {
  if (file_.empty()) return {};
  // Four faces per row, so index 5 is column 1 of row 1, the cell at (48, 48).
  return SheetCell(sheet_, RectXYWH(index_ % 4 * kFaceSize, index_ / 4 * kFaceSize, kFaceSize, kFaceSize),
                   false);
}

void TFacePreview::paintEvent(QPaintEvent*) {
  PaintTwice(this, Face());
}

// The pose's position picks the row and three frames run across it. For example, position 2 gives
// y = 96 and x = 0, 48 and 96.
std::vector<BattlerFrame> PoseFrames(const TLcfBattleMyCharacterItem& pose) {
  std::vector<BattlerFrame> frames;
  if (pose.kind != TLcfBattleMyCharacterItem::kCharset || pose.graphic.empty()) return frames;
  if (pose.position < 0 || pose.position >= 8) return frames;
  for (int frame = 0; frame < 3; ++frame) {
    frames.push_back({pose.graphic, RectXYWH(frame * TBattlerPreview::kFrameSize,
                                             pose.position * TBattlerPreview::kFrameSize,
                                             TBattlerPreview::kFrameSize, TBattlerPreview::kFrameSize)});
  }
  return frames;
}

std::vector<BattlerFrame> BattlerFrames(const TLcfAnimation2Item& animation) {
  std::vector<BattlerFrame> frames;
  for (const TLcfBattleMyCharacterItem& pose : animation.poses) {
    const std::vector<BattlerFrame> own = PoseFrames(pose);
    frames.insert(frames.end(), own.begin(), own.end());
  }
  return frames;
}

TBattlerPreview::TBattlerPreview(MaterialResolver resolver, QWidget* parent)
    : QWidget(parent), resolver_(std::move(resolver)) {
  setFixedSize(2 * kFrameSize + 8, 2 * kFrameSize + 8);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // current_ wraps around to the first frame after the last one.
    if (!frames_.empty()) current_ = (current_ + 1) % frames_.size();
    update();
  });
}

void TBattlerPreview::SetAnimation(const TLcfAnimation2Item* animation) {
  frames_ = animation ? BattlerFrames(*animation) : std::vector<BattlerFrame>{};
  current_ = 0;
  // The timer runs only with more than one frame, which also means the animation is not null here.
  // The interval is speed × 10 ms, with a speed below 1 treated as 1, so speed 5 gives 50 ms.
  if (frames_.size() > 1) {
    timer_.start(std::max(1, animation->speed) * 10);
  } else {
    timer_.stop();
  }
  update();
}

// Each name is loaded once and kept for the widget's lifetime. The returned reference stays valid
// because inserting into a std::map moves no existing element.
const TPrismSheet& TBattlerPreview::Sheet(const ByteString& name) {
  auto found = sheets_.find(name);
  if (found == sheets_.end()) {
    found = sheets_.emplace(name, TPrismSheet()).first;
    found->second.SetAutoSize(true);
    LoadSheet(found->second, resolver_, "BattleCharSet", name);
  }
  return found->second;
}

// Not const, because fetching the frame's sheet can load it into the cache.
QImage TBattlerPreview::Frame() {
  if (frames_.empty()) return {};
  const BattlerFrame& frame = frames_[current_];
  return SheetCell(Sheet(frame.graphic), frame.cell, false);
}

void TBattlerPreview::paintEvent(QPaintEvent*) {
  PaintTwice(this, Frame());
}

}  // namespace tessaly
