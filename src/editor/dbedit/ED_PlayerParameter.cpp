/*
 * Editor for the per-level parameter curves. curves_ is one flat array with kMaxLevel entries per
 * parameter, and Current() views the slice for the selected tab. TabChanged sets the value dial's
 * range and title, LevelChanged loads the selected level's value into the dial, and ValueChanged
 * writes the dial back unless showing_ marks a load from code. CurveArea passes mouse input to
 * GraphPress, GraphMove and GraphRelease, where a TCurveStroke fills the levels between successive
 * points. Presets and the Generate Curve dialog rewrite the current slice, then call LevelChanged
 * to refresh the dial and graph.
 */
#include "editor/dbedit/ED_PlayerParameter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {

// Interpolates with integer division, endpoints included. From level 10 value 100 to level 13
// value 160: span 3 writes 100, (200+160)/3 = 120, (100+320)/3 = 140 and 160. Going back from 13
// to 10, span and i are both negative, so the same formula runs in reverse. A move that stays on
// the same level writes nothing here.
void TCurveStroke::MoveTo(ParameterCurve curve, int level, int value) {
  if (!started_) {
    started_ = true;
    lastLevel_ = level;
    lastValue_ = value;
    return;
  }
  const int span = level - lastLevel_;
  if (span != 0) {
    const int steps = std::abs(span);
    const int direction = span > 0 ? 1 : -1;
    for (int k = 0; k <= steps; ++k) {
      const int i = k * direction;
      const int target = lastLevel_ + i;
      // The point may lie outside the graph because LevelAt is unbounded; such a point is still
      // remembered, so the next in-range move is interpolated from it.
      if (target < 1 || target > kMaxLevel) continue;
      const int interpolated = ((span - i) * lastValue_ + value * i) / span;
      curve[static_cast<size_t>(target - 1)] = static_cast<uint16_t>(std::clamp(interpolated, min_, max_));
    }
  }
  lastLevel_ = level;
  lastValue_ = value;
}

namespace {

// The drawing area; turns mouse input into calls on the dialog.
class CurveArea : public QWidget {
 public:
  // One kBarWidth-wide bar per level, matching RenderGraph's image. Mouse tracking lets moves with
  // no button pressed still reach GraphMove, which uses them to follow the level under the cursor.
  explicit CurveArea(TFormEDPlayerParameter* dialog) : QWidget(dialog), dialog_(dialog) {
    setFixedSize(kMaxLevel * TFormEDPlayerParameter::kBarWidth, TFormEDPlayerParameter::kGraphHeight);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, dialog_->RenderGraph());
  }
  // The press position is not passed on: a stroke records its start on the first move after the
  // press.
  void mousePressEvent(QMouseEvent* event) override {
    setFocus(Qt::MouseFocusReason);
    dialog_->GraphPress(event->button());
  }
  void mouseMoveEvent(QMouseEvent* event) override { dialog_->GraphMove(event->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent*) override { dialog_->GraphRelease(); }

 private:
  TFormEDPlayerParameter* dialog_;
};

struct PresetButton {
  const char* caption;
  CurvePreset preset;
};
constexpr PresetButton kPresets[] = {{"Genius Type", CurvePreset::kGenius},
                                     {"Superior Type", CurvePreset::kSuperior},
                                     {"Standard Type", CurvePreset::kStandard},
                                     {"Inferior Type", CurvePreset::kInferior}};

}  // namespace

TFormEDPlayerParameter::TFormEDPlayerParameter(QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDPlayerParameter"));
  setWindowTitle(QStringLiteral("Parameter Curves"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabControl1"));
  for (const ParameterInfo& info : ParameterTable()) tabs_->addTab(QString::fromLatin1(info.caption));
  layout->addWidget(tabs_);
  graph_ = new CurveArea(this);
  graph_->setObjectName(QStringLiteral("GraphArea"));
  layout->addWidget(graph_, 0, Qt::AlignHCenter);

  auto* controls = new QHBoxLayout;
  levelEdit_ = new TDialEdit(this);
  levelEdit_->setObjectName(QStringLiteral("DialEdit1"));
  levelEdit_->SetRange(1, kMaxLevel);
  controls->addWidget(GroupBoxWith(QStringLiteral("Level"), levelEdit_));
  valueEdit_ = new TDialEdit(this);
  valueEdit_->setObjectName(QStringLiteral("DialEdit2"));
  valueGroup_ = GroupBoxWith(QString(), valueEdit_);
  controls->addWidget(valueGroup_);
  auto* generate = new QPushButton(QStringLiteral("Generate Curve"), this);
  generate->setObjectName(QStringLiteral("ButtonGenerate"));
  controls->addWidget(generate);
  auto* presets = new QGroupBox(QStringLiteral("Simple Settings"), this);
  auto* presetRow = new QHBoxLayout(presets);
  int index = 1;
  for (const PresetButton& preset : kPresets) {
    auto* button = new TImageButton(QString::fromLatin1(preset.caption), presets);
    button->setObjectName(QStringLiteral("ImageButton%1").arg(index++));
    presetRow->addWidget(button);
    const CurvePreset which = preset.preset;
    connect(button, &QPushButton::clicked, this, [this, which] {
      ApplyPreset(which,
                  [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; });
    });
  }
  layout->addLayout(controls);
  layout->addWidget(presets);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  AddHelpButton(this, layout, 46);

  AddTabCycleKeys(this, tabs_);

  connect(tabs_, &QTabBar::currentChanged, this, &TFormEDPlayerParameter::TabChanged);
  connect(levelEdit_, &TDialEdit::Changed, this, &TFormEDPlayerParameter::LevelChanged);
  connect(valueEdit_, &TDialEdit::Changed, this, &TFormEDPlayerParameter::ValueChanged);
  connect(generate, &QPushButton::clicked, this, &TFormEDPlayerParameter::GenerateCurveClick);
  // TabChanged is called directly because no currentChanged signal fires during construction; it
  // sets the value range and title and loads level 1.
  levelEdit_->SetValue(1);
  TabChanged();
}

int TFormEDPlayerParameter::CurrentParameter() const {
  // Clamping -1 (no current tab) to 0 keeps every ParameterTable and curves_ index valid.
  return std::max(0, tabs_->currentIndex());
}

int TFormEDPlayerParameter::SelectedLevel() const {
  return levelEdit_->Value();
}

// setCurrentIndex emits currentChanged only when the index actually changes, so selecting the
// shown tab refreshes by calling TabChanged directly.
void TFormEDPlayerParameter::SelectParameter(int parameter) {
  if (parameter == tabs_->currentIndex()) {
    TabChanged();
  } else {
    tabs_->setCurrentIndex(parameter);
  }
}

void TFormEDPlayerParameter::SelectLevel(int level) {
  levelEdit_->SetValue(level);
}

void TFormEDPlayerParameter::TabChanged() {
  const ParameterInfo& info = ParameterTable()[static_cast<size_t>(CurrentParameter())];
  valueGroup_->setTitle(QString::fromLatin1(info.caption));
  // If narrowing the range changes the dial and it reports a change, ValueChanged sees showing_
  // and does not write that clamped value into the curve.
  showing_ = true;
  valueEdit_->SetRange(info.min, info.max);
  showing_ = false;
  LevelChanged();
}

void TFormEDPlayerParameter::LevelChanged() {
  showing_ = true;
  // SelectedLevel is limited to 1 to kMaxLevel by the dial's range, so the index stays inside the
  // current slice.
  valueEdit_->SetValue(Current()[static_cast<size_t>(SelectedLevel() - 1)]);
  showing_ = false;
  Redraw();
}

void TFormEDPlayerParameter::ValueChanged() {
  if (showing_) return;
  Current()[static_cast<size_t>(SelectedLevel() - 1)] = static_cast<uint16_t>(valueEdit_->Value());
  Redraw();
}

// Inverse of RenderGraph's scaling: y 50 on the 250 px graph with divisor 4 gives (250 - 50) * 4 =
// 800. y above the top gives values past the bar height; the stroke and the dial clamp them.
int TFormEDPlayerParameter::ValueAt(int y) const {
  return (kGraphHeight - y) * ParameterTable()[static_cast<size_t>(CurrentParameter())].dialogDivisor;
}

// Bar height is value / dialogDivisor capped at kGraphHeight, measured up from the bottom: value
// 500 with divisor 4 fills y 125 to 250.
QImage TFormEDPlayerParameter::RenderGraph() const {
  QImage image(kMaxLevel * kBarWidth, kGraphHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  const ParameterInfo& info = ParameterTable()[static_cast<size_t>(CurrentParameter())];
  for (int level = 1; level <= kMaxLevel; ++level) {
    const int value = curves_[static_cast<size_t>(CurrentParameter() * kMaxLevel + level - 1)];
    const int height = std::min(kGraphHeight, value / info.dialogDivisor);
    painter.fillRect((level - 1) * kBarWidth, kGraphHeight - height, kBarWidth, height, QColor(info.colour));
  }
  return image;
}

void TFormEDPlayerParameter::Redraw() {
  graph_->update();
}

// A right press grabs the mouse as well, but GraphMove draws only while the left button is held.
// emplace replaces any earlier stroke with one clamped to this tab's range.
void TFormEDPlayerParameter::GraphPress(Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  held_ = button;
  graph_->grabMouse();
  const ParameterInfo& info = ParameterTable()[static_cast<size_t>(CurrentParameter())];
  stroke_.emplace(info.min, info.max);
}

// Selecting the level happens on every move, even with no button held. ValueChanged is called
// directly after setting the dial, so the exact point's value is written to the curve whatever the
// dial signals, after the stroke has filled the gap.
void TFormEDPlayerParameter::GraphMove(QPoint at) {
  const int level = LevelAt(at.x());
  if (level >= 1 && level <= kMaxLevel) SelectLevel(level);
  if (held_ != Qt::LeftButton || !stroke_) return;
  const int value = ValueAt(at.y());
  stroke_->MoveTo(Current(), level, value);
  if (level >= 1 && level <= kMaxLevel) {
    valueEdit_->SetValue(value);  // clamps, and writes the level's value
    ValueChanged();
  }
  Redraw();
}

// Releases with no press in progress (such as a middle button) are ignored, so releaseMouse only
// follows a grabMouse from GraphPress.
void TFormEDPlayerParameter::GraphRelease() {
  if (held_ == Qt::NoButton) return;
  held_ = Qt::NoButton;
  stroke_.reset();
  graph_->releaseMouse();
}

// Overwrites the whole current slice; LevelChanged then reloads the dial from it and redraws.
void TFormEDPlayerParameter::ApplyPreset(CurvePreset preset, const RandomSource& random) {
  RandomParameterCurve(Current(), CurrentParameter(), preset, random);
  LevelChanged();
}

// The sub-dialog opens with the current first and last values and the tab's range. Cancel leaves
// the curve untouched. On OK the two ends are set first, because BendParameterCurve builds the
// levels between them using the chosen bend.
void TFormEDPlayerParameter::GenerateCurveClick() {
  const ParameterInfo& info = ParameterTable()[static_cast<size_t>(CurrentParameter())];
  ParameterCurve curve = Current();
  TFormEDPlayerParamGen dialog(info.min, info.max, curve[0], curve[kMaxLevel - 1], this);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  curve[0] = static_cast<uint16_t>(dialog.First());
  curve[kMaxLevel - 1] = static_cast<uint16_t>(dialog.Last());
  BendParameterCurve(curve, dialog.Bend());
  LevelChanged();
}

// Both dials share the parameter's range. The bend slider runs kMinBend to kMaxBend and starts at
// kDefaultBend, with the labels Fast, Standard and Slow under its left, middle and right.
TFormEDPlayerParamGen::TFormEDPlayerParamGen(int min, int max, int first, int last, QWidget* owner)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDPlayerParamGen"));
  setWindowTitle(QStringLiteral("Generate Curve"));
  auto* layout = new QVBoxLayout(this);
  auto* ends = new QHBoxLayout;
  first_ = new TDialEdit(this);
  first_->setObjectName(QStringLiteral("DialEdit1"));
  first_->SetRange(min, max);
  first_->SetValue(first);
  last_ = new TDialEdit(this);
  last_->setObjectName(QStringLiteral("DialEdit2"));
  last_->SetRange(min, max);
  last_->SetValue(last);
  ends->addWidget(GroupBoxWith(QStringLiteral("Level 1"), first_));
  ends->addWidget(GroupBoxWith(QStringLiteral("Level 99"), last_));
  layout->addLayout(ends);
  auto* growthBox = new QGroupBox(QStringLiteral("Growth Type"), this);
  auto* growthLayout = new QGridLayout(growthBox);
  growth_ = new TSlider(growthBox);
  growth_->setObjectName(QStringLiteral("Slider1"));
  growth_->SetRange(kMinBend, kMaxBend);
  growth_->SetPosition(kDefaultBend);
  growthLayout->addWidget(growth_, 0, 0, 1, 3);
  growthLayout->addWidget(new QLabel(QStringLiteral("Fast"), growthBox), 1, 0, Qt::AlignLeft);
  growthLayout->addWidget(new QLabel(QStringLiteral("Standard"), growthBox), 1, 1, Qt::AlignHCenter);
  growthLayout->addWidget(new QLabel(QStringLiteral("Slow"), growthBox), 1, 2, Qt::AlignRight);
  layout->addWidget(growthBox);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int TFormEDPlayerParamGen::First() const {
  return first_->Value();
}
int TFormEDPlayerParamGen::Last() const {
  return last_->Value();
}
int TFormEDPlayerParamGen::Bend() const {
  return growth_->Position();
}

}  // namespace tessaly
