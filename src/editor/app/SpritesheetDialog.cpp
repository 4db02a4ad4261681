/*
 * Runs a dialog that edits a picture's spritesheet settings and previews the chosen frame. The
 * constructor fills the controls from a SpritesheetSettings value, and each spin box or radio
 * button change re-runs UpdateControls, which enables only the controls of the chosen frame mode,
 * bounds the frame number by the sprite count and starts or stops the timer. In animated mode each
 * timer tick advances frame_; the event filter paints area_ through PaintPreview, which cuts
 * frame_'s cell out of the picture. Settings reads the controls back into the same settings shape.
 */
#include "editor/app/SpritesheetDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/app/DialogParts.h"
#include "editor/app/PickerServices.h"

namespace tessaly {

namespace {

constexpr int kMaxSprites = 100;
// Integer division gives 16 ms per game frame, so an interval of 10 runs the timer every 160 ms.
constexpr int kTickMilliseconds = 1000 / 60;  // the interval counts frames of the game

QSpinBox* SpinBox(const char* name, int minimum, int maximum, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  // Stored values outside the range are clamped rather than rejected, so a sheet stored with 0
  // sprites down opens as 1.
  box->setValue(std::clamp(value, minimum, maximum));
  return box;
}

QRadioButton* Radio(const char* name, const QString& caption) {
  auto* button = new QRadioButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QString VariableCaption(int32_t id) {
  // Four zero-padded decimal digits: id 7 reads "V[0007]".
  return QStringLiteral("V[%1]").arg(id, 4, 10, QLatin1Char('0'));
}

}  // namespace

TFormBrambleSpritesheet::TFormBrambleSpritesheet(QWidget* owner, const kestrel::SpritesheetSettings& settings,
                                                 QImage picture, TLcfDataBase* database)
    : TFormLcfBase(owner), picture_(std::move(picture)), database_(database) {
  setObjectName(QStringLiteral("FormBrambleSpritesheet"));
  setWindowTitle(QStringLiteral("Spritesheet"));
  auto* layout = new QVBoxLayout(this);

  auto* sprites = new QGroupBox(QStringLiteral("Sprites"));
  sprites->setObjectName(QStringLiteral("GroupBoxSprites"));
  across_ = SpinBox("DialEditX", 1, kMaxSprites, std::max(settings.across, 1));
  down_ = SpinBox("DialEditY", 1, kMaxSprites, settings.down);
  auto* spritesRow = new QHBoxLayout(sprites);
  spritesRow->addWidget(new QLabel(QStringLiteral("Across:")));
  spritesRow->addWidget(across_);
  spritesRow->addWidget(new QLabel(QStringLiteral("Down:")));
  spritesRow->addWidget(down_);
  layout->addWidget(sprites);

  auto* display = new QGroupBox(QStringLiteral("Display"));
  display->setObjectName(QStringLiteral("GroupBoxDisp"));
  auto* grid = new QGridLayout(display);
  constant_ = Radio("RadioButtonConst", QStringLiteral("Frame"));
  byVariable_ = Radio("RadioButtonVar", QStringLiteral("Frame from variable"));
  animated_ = Radio("RadioButtonAnim", QStringLiteral("Animated, interval"));
  // The upper bound here is the largest possible sheet; UpdateControls narrows it to FrameCount()
  // - 1 once across and down are set.
  number_ =
      SpinBox("DialEditNum", 0, kMaxSprites * kMaxSprites - 1, settings.frameKind == 0 ? settings.value : 0);
  // Keeps the default variable 1 unless the settings hold a positive id for the variable mode.
  if (settings.frameKind == 1 && settings.value > 0) variable_ = settings.value;
  variableBox_ = NamedButton(QStringLiteral("DashBoxVar"), VariableCaption(variable_));
  // settings.value is the frame, the variable id or the interval according to frameKind, so each
  // control takes it only in its own mode and otherwise starts at 0 or 10.
  speed_ = SpinBox("DialEditSpeed", 1, 999, settings.frameKind == 2 ? settings.value : 10);
  grid->addWidget(constant_, 0, 0);
  grid->addWidget(number_, 0, 1);
  grid->addWidget(byVariable_, 1, 0);
  grid->addWidget(variableBox_, 1, 1);
  grid->addWidget(animated_, 2, 0);
  grid->addWidget(speed_, 2, 1);
  layout->addWidget(display);
  (settings.frameKind == 1 ? byVariable_ : settings.frameKind == 2 ? animated_ : constant_)->setChecked(true);

  auto* afterwards = new QGroupBox(QStringLiteral("After the animation"));
  afterwards->setObjectName(QStringLiteral("GroupBoxLoop"));
  loop_ = Radio("RadioButtonLoop", QStringLiteral("Loop"));
  erase_ = Radio("RadioButtonErase", QStringLiteral("Erase"));
  (settings.eraseAfterAnimation ? erase_ : loop_)->setChecked(true);
  auto* loopRow = new QHBoxLayout(afterwards);
  loopRow->addWidget(loop_);
  loopRow->addWidget(erase_);
  layout->addWidget(afterwards);

  preview_ = new QGroupBox;
  preview_->setObjectName(QStringLiteral("GroupBoxPreview"));
  area_ = new QWidget;
  area_->setObjectName(QStringLiteral("AnimationArea"));
  area_->setMinimumSize(160, 120);
  // The dialog paints the preview itself through eventFilter, with no subclass of QWidget.
  area_->installEventFilter(this);
  (new QVBoxLayout(preview_))->addWidget(area_);
  layout->addWidget(preview_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = NamedButton(QStringLiteral("ButtonOk"), QStringLiteral("OK"));
  QPushButton* cancel = NamedButton(QStringLiteral("ButtonCancel"), QStringLiteral("Cancel"));
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  timer_.setObjectName(QStringLiteral("AnimationTimer"));
  connect(&timer_, &QTimer::timeout, this, &TFormBrambleSpritesheet::AnimationTimerTimer);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Every control that affects enabling, the frame range or the timer re-runs UpdateControls.
  for (QSpinBox* box : {across_, down_, number_, speed_}) {
    connect(box, &QSpinBox::valueChanged, this, [this] { UpdateControls(); });
  }
  for (QRadioButton* button : {constant_, byVariable_, animated_, loop_, erase_}) {
    connect(button, &QRadioButton::toggled, this, [this] { UpdateControls(); });
  }
  connect(variableBox_, &QPushButton::clicked, this, [this] {
    auto& pick = PickerServices::Shared().pickVariable;
    bool namesChanged = false;
    int32_t id = variable_;
    // The picker works on a copy; variable_ and the button caption change only when it reports a
    // choice.
    if (pick && database_ && pick(this, *database_, id, namesChanged)) {
      variable_ = id;
      variableBox_->setText(VariableCaption(id));
    }
  });
  // Sets the initial enabled states and starts the timer when the loaded mode is animated.
  UpdateControls();
}

int TFormBrambleSpritesheet::FrameCount() const {
  // Both spin boxes have a minimum of 1, so the count is at least 1 and the modulo and the "- 1"
  // bounds built on it stay valid.
  return across_->value() * down_->value();
}

void TFormBrambleSpritesheet::UpdateControls() {
  number_->setMaximum(FrameCount() - 1);
  number_->setEnabled(constant_->isChecked());
  variableBox_->setEnabled(byVariable_->isChecked() && database_ && PickerServices::Shared().pickVariable);
  speed_->setEnabled(animated_->isChecked());
  loop_->setEnabled(animated_->isChecked());
  erase_->setEnabled(animated_->isChecked());
  if (animated_->isChecked()) {
    // start() restarts the timer with the current interval, so a changed speed applies at once,
    // while frame_ keeps its value and the animation continues from the current frame.
    timer_.start(speed_->value() * kTickMilliseconds);
  } else {
    timer_.stop();
    // Outside animation the preview shows the chosen constant frame, or frame 0 in the variable
    // mode.
    frame_ = constant_->isChecked() ? number_->value() : 0;
  }
  // Shrinking the sheet can leave an animated frame_ past the last sprite; frame 7 of 4×2 sprites
  // becomes 3 when the sheet shrinks to 2×2.
  frame_ = std::min(frame_, FrameCount() - 1);
  preview_->setTitle(QStringLiteral("Preview (Frame #%1)").arg(frame_));
  area_->update();
}

void TFormBrambleSpritesheet::AnimationTimerTimer() {
  // Wraps to 0 after the last sprite: with 3×2 sprites, frame 5 is followed by 0.
  frame_ = (frame_ + 1) % FrameCount();
  preview_->setTitle(QStringLiteral("Preview (Frame #%1)").arg(frame_));
  area_->update();
}

bool TFormBrambleSpritesheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Paint) {
    PaintPreview();
    // Returning true marks the paint as handled, so area_'s own paint handling does not run
    // afterwards.
    return true;
  }
  return TFormLcfBase::eventFilter(watched, event);
}

void TFormBrambleSpritesheet::PaintPreview() {
  // Painting on area_ works here because this runs inside area_'s own paint event.
  QPainter painter(area_);
  painter.fillRect(area_->rect(), palette().color(QPalette::Base));
  // With no picture only the background is drawn.
  if (picture_.isNull()) return;
  // Cells split the picture evenly by the counts, at least one pixel each; a 480×256 picture with
  // 4 across and 2 down gives 120×128 cells, and frame 5 (column 1, row 1) is taken from (120,
  // 128).
  const int cellWidth = std::max(1, picture_.width() / across_->value());
  const int cellHeight = std::max(1, picture_.height() / down_->value());
  const QRect source((frame_ % across_->value()) * cellWidth, (frame_ / across_->value()) * cellHeight,
                     cellWidth, cellHeight);
  // The cell is scaled to fit area_ with its aspect ratio kept, then centred; the margins keep the
  // base colour filled above.
  const QSize shown = QSize(cellWidth, cellHeight).scaled(area_->size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((area_->width() - shown.width()) / 2, (area_->height() - shown.height()) / 2),
                     shown);
  painter.drawImage(target, picture_, source);
}

kestrel::SpritesheetSettings TFormBrambleSpritesheet::Settings() const {
  kestrel::SpritesheetSettings settings;
  settings.across = across_->value();
  settings.down = down_->value();
  // 1 is the variable mode, 2 the animated mode and 0 the constant frame, matching how the
  // constructor reads frameKind.
  settings.frameKind = byVariable_->isChecked() ? 1 : animated_->isChecked() ? 2 : 0;
  settings.value = settings.frameKind == 0   ? number_->value()
                   : settings.frameKind == 1 ? variable_
                                             : speed_->value();
  // The erase flag is stored only for the animated mode; otherwise it is saved as 0 whatever the
  // radio buttons show.
  settings.eraseAfterAnimation = settings.frameKind == 2 && erase_->isChecked() ? 1 : 0;
  return settings;
}

}  // namespace tessaly
