/*
 * Builds the frame count, timing and cell dialogs of the battle animation page, and the Run
 * functions that show them modally, centred over their owner, and copy the result back only on OK.
 * The timing and cell dialogs edit a private copy of the item through a TFieldBinder built from a
 * field table. The binder's callbacks return that copy, report whether loading is still in
 * progress and, after each edit, refresh the flash controls or the colour bar. Colour channels
 * appear as rows of a slider linked to a dial edit. The swatch and the colour bar are PaintedBox
 * widgets that render their image again on each paint.
 */
#include "editor/dbedit/AnimationDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/graphics/PrismSheet.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/PageBinding.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {

namespace {

// A widget that paints an image made on demand for its size.
class PaintedBox : public QWidget {
 public:
  // render is called with the widget's current size on each paint, so its image must cover that
  // size.
  PaintedBox(const char* objectName, QSize size, std::function<QImage(QSize)> render, QWidget* parent)
      : QWidget(parent), render_(std::move(render)) {
    setObjectName(QString::fromLatin1(objectName));
    setFixedSize(size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, render_(size()));
    painter.setPen(palette().color(QPalette::Dark));
    // The outline is pulled in by one pixel on the right and bottom so it lands inside the widget
    // instead of one pixel past its edge.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  std::function<QImage(QSize)> render_;
};

using ColorNames = std::array<const char*, 4>;

// The four rows of a colour, each a label, a slider and the bound dial edit
// named in `names`; the edit holds the slider's position times `scale`.
std::array<TSlider*, 4> AddSliderRows(QGridLayout* grid, const TFieldBinder& binder, const ColorNames& names,
                                      int sliderMax, int scale) {
  std::array<TSlider*, 4> sliders{};
  // Rows go below whatever the grid already holds, so a heading added first stays above the
  // sliders.
  const int firstRow = grid->rowCount();
  for (size_t i = 0; i < names.size(); ++i) {
    auto* slider = new TSlider(grid->parentWidget());
    slider->setObjectName(QStringLiteral("Slider") +
                          QString::fromLatin1(names[i]).mid(8));  // after "DialEdit"
    slider->SetRange(0, sliderMax);
    slider->setMinimumWidth(120);
    auto* edit = binder.As<TDialEdit>(names[i]);
    // With sliderMax 20 and scale 10 the edit runs 0..200 and slider position 10 stands for 100;
    // the timing dialog passes 31 and 1, a one-to-one match.
    LinkSlider(slider, edit, scale);
    const int row = firstRow + int(i);
    grid->addWidget(binder.Label(names[i]), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(edit, row, 2);
    sliders[i] = slider;
  }
  return sliders;
}

}  // namespace

// ---- frame count ------------------------------------------------------------------

TFormEDAnimationFrameMax::TFormEDAnimationFrameMax(int count, QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDAnimationFrameMax"));
  setWindowTitle(QStringLiteral("Frame Count"));
  count_ = NamedDial("DialEdit1", 1, TLcfAnimationItem::kMaxFrames, 1, this);
  count_->SetValue(count);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBoxWith(QStringLiteral("Frame Count"), count_));
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);
}

int TFormEDAnimationFrameMax::Count() const {
  return count_->Value();
}

bool RunAnimationFrameMax(int& count, QWidget* parent) {
  TFormEDAnimationFrameMax dialog(count, parent);
  CenterOverOwner(&dialog);
  // On cancel `count` keeps its old value.
  if (dialog.exec() != QDialog::Accepted) return false;
  count = dialog.Count();
  return true;
}

// ---- timing -----------------------------------------------------------------------

QColor TimingSwatchColor(const TLcfAnimationTimingItem& timing, const QColor& window) {
  // Without a flash the swatch shows the window colour, so it blends into the dialog.
  if (timing.flashScope == TLcfAnimationTimingItem::kNone) return window;
  // Channels are 5-bit values clamped to 0..31 and scaled by 8: 31 gives 248 and 16 gives 128.
  auto channel = [](int32_t value) { return std::clamp(value, 0, 31) * 8; };
  return QColor(channel(timing.flashRed), channel(timing.flashGreen), channel(timing.flashBlue));
}

namespace {

constexpr ColorNames kFlashColorNames = {"DialEditRed", "DialEditGreen", "DialEditBlue", "DialEditValue"};

std::vector<FieldBinding> TimingFields(int frameCount) {
  using R = TLcfAnimationTimingItem;
  // The frame's upper bound is at least 1, so an animation with no frames still gets the range
  // 1..1; the four colour rows use the names in kFlashColorNames, which AddSliderRows and
  // UpdateFlash look up.
  return {
      DialRow<R>("DialEditFrame", "Frame", &R::frame, 1, std::max(frameCount, 1)),
      ByteComboRow<R>("ComboBoxFlash", "Range", &R::flashScope, 0),
      DialRow<R>(kFlashColorNames[0], "Red(R)", &R::flashRed, 0, 31),
      DialRow<R>(kFlashColorNames[1], "Green(G)", &R::flashGreen, 0, 31),
      DialRow<R>(kFlashColorNames[2], "Blue(B)", &R::flashBlue, 0, 31),
      DialRow<R>(kFlashColorNames[3], "Value(V)", &R::flashStrength, 0, 31),
      ComboRow<R>("ComboBoxShake", "", &R::shakeScope, 0),
  };
}

}  // namespace

TFormEDAnimationTiming::TFormEDAnimationTiming(TDataBaseContext& context,
                                               const TLcfAnimationTimingItem& timing, int frameCount,
                                               QWidget* owner)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDAnimationTiming"));
  setWindowTitle(QStringLiteral("SE and Flash Timing"));
  // The dialog edits this copy; the caller's item changes only through RunAnimationTiming on OK.
  timing_.Assign(timing);
  binder_ = std::make_unique<TFieldBinder>(TimingFields(frameCount), context.codePage, context.prompter);
  // The binder reaches the working copy through the first callback, reads loading_ through the
  // second, and calls the third after a field changes, which keeps the flash controls and the
  // swatch current.
  binder_->Build(this, {[this] { return &timing_; }, [this] { return loading_; },
                        [this](const FieldBinding&) { UpdateFlash(); }});
  // Both combo boxes take the same three lines, in the order None, Target, Screen.
  for (const char* name : {"ComboBoxFlash", "ComboBoxShake"})
    FillComboLines(binder_->As<QComboBox>(name), {"None", "Target", "Screen"});

  // The sound box reads and writes timing_.sound directly.
  sound_ = new TSoundBox(
      context.codePage, [this] { return &timing_.sound; }, [] {}, this);
  sound_->setObjectName(QStringLiteral("DashBoxSound"));
  swatch_ = new PaintedBox(
      "PanelColor", QSize(48, 48),
      [this](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(SwatchColor());
        return image;
      },
      this);

  auto* frameRow = new QHBoxLayout;
  frameRow->addWidget(binder_->Label("DialEditFrame"));
  frameRow->addWidget(binder_->Control("DialEditFrame"));
  frameRow->addStretch(1);
  auto* flash = new QGroupBox(QStringLiteral("Flash"), this);
  auto* flashGrid = new QGridLayout(flash);
  flashGrid->addWidget(binder_->Label("ComboBoxFlash"), 0, 0);
  flashGrid->addWidget(binder_->Control("ComboBoxFlash"), 0, 1, 1, 2);
  flashGrid->addWidget(new QLabel(QStringLiteral("Color"), flash), 1, 0, 1, 3);
  sliders_ = AddSliderRows(flashGrid, *binder_, kFlashColorNames, 31, 1);
  // The swatch sits in column 3 across rows 0 to 5, beside the scope row, the Color heading and
  // the four slider rows.
  flashGrid->addWidget(swatch_, 0, 3, 6, 1, Qt::AlignCenter);
  flashGrid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frameRow);
  layout->addWidget(GroupBoxWith(QStringLiteral("Sound Effect"), sound_));
  layout->addWidget(flash);
  layout->addWidget(BoundGroup(*binder_, this, QStringLiteral("Shake"), {"ComboBoxShake"}));
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);

  // Controls are filled first, then loading_ is cleared, and UpdateFlash runs once by hand to set
  // enabled states for the loaded flash scope.
  binder_->Load(timing_);
  sound_->Refresh();
  loading_ = false;
  UpdateFlash();
}

TFormEDAnimationTiming::~TFormEDAnimationTiming() = default;

QColor TFormEDAnimationTiming::SwatchColor() const {
  return TimingSwatchColor(timing_, palette().color(QPalette::Window));
}

void TFormEDAnimationTiming::UpdateFlash() {
  // Without a flash scope the four colour rows are disabled, while their values stay in timing_.
  const bool flash = timing_.flashScope != TLcfAnimationTimingItem::kNone;
  for (size_t i = 0; i < sliders_.size(); ++i) {
    sliders_[i]->setEnabled(flash);
    binder_->Control(kFlashColorNames[i])->setEnabled(flash);
    binder_->Label(kFlashColorNames[i])->setEnabled(flash);
  }
  swatch_->update();
}

bool RunAnimationTiming(TDataBaseContext& context, TLcfAnimationTimingItem& timing, int frameCount,
                        QWidget* parent) {
  TFormEDAnimationTiming dialog(context, timing, frameCount, parent);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Assign copies the dialog's working copy, so nothing changes on cancel.
  timing.Assign(dialog.Timing());
  return true;
}

// ---- cell -------------------------------------------------------------------------

QImage CellColorBar(QSize size, int red, int green, int blue, int saturation) {
  // An empty size gives a null image.
  if (size.isEmpty()) return {};
  const int width = size.width();
  // One palette entry per column (up to 255 of them), running once round the hues.
  const int entries = std::min(width, 255);
  TPrismSheet sheet;
  sheet.SetSize(entries, 1);
  for (int i = 0; i < entries; ++i) {
    // Hues spread from 0 to 359 across the entries: with 200 columns entry 199 gets hue 359, and a
    // single entry gets hue 0 without dividing by zero.
    const QColor hue = QColor::fromHsv(i * 359 / std::max(entries - 1, 1), 255, 255);
    // Entries are stored from index 1, so entry 0 is not part of the ramp.
    sheet.Colors()[size_t(i + 1)] = RgbColor{uint8_t(hue.red()), uint8_t(hue.green()), uint8_t(hue.blue())};
  }
  // The cell's red, green, blue and saturation percentages become the sheet's colour adjustment,
  // and RefreshColors recomputes the colour table from them.
  sheet.ColorControl1().SetChannels(red, green, blue, saturation, false);
  sheet.RefreshColors();
  QImage image(size, QImage::Format_RGB32);
  for (int x = 0; x < width; ++x) {
    // Columns map back onto entries 1..entries; with width 400 and 255 entries, column 399 reads
    // entry 1 + 399*255/400 = 255. The table's 565 colours are turned back into 8-bit channels.
    const RgbColor c = ColorOf565(sheet.ColorTable()[size_t(1 + x * entries / width)]);
    const QRgb pixel = qRgb(c.red, c.green, c.blue);
    for (int y = 0; y < size.height(); ++y) image.setPixel(x, y, pixel);
  }
  return image;
}

namespace {

// The cell dialog binds no text, so its binder never asks anything.
IPrompter& UnusedPrompter() {
  class NoQuestions : public IPrompter {
    int ShowMessageBox(std::string_view, std::string_view, unsigned flags) override {
      // Every question gets the default answer for its flags.
      return DefaultAnswer(flags);
    }
  };
  // One static instance serves every cell dialog.
  static NoQuestions prompter;
  return prompter;
}

constexpr ColorNames kCellColorNames = {"DialEditRed", "DialEditGreen", "DialEditBlue", "DialEditSat"};

std::vector<FieldBinding> CellFields() {
  using R = TLcfAnimationCellItem;
  // Zoom steps by 5 from 20 to 800, transparency by 5 up to 100, and the colour channels by 10 up
  // to 200.
  return {
      SteppedDialRow<R>("DialEditZoom", "Zoom", &R::zoom, 20, 800, 5),
      SteppedDialRow<R>("DialEditTransparency", "Transparency", &R::transparency, 0, 100, 5),
      SteppedDialRow<R>(kCellColorNames[0], "Red(R)", &R::red, 0, 200, 10),
      SteppedDialRow<R>(kCellColorNames[1], "Green(G)", &R::green, 0, 200, 10),
      SteppedDialRow<R>(kCellColorNames[2], "Blue(B)", &R::blue, 0, 200, 10),
      SteppedDialRow<R>(kCellColorNames[3], "Sat(S)", &R::saturation, 0, 200, 10),
  };
}

}  // namespace

TFormEDAnimationCell::TFormEDAnimationCell(const TLcfAnimationCellItem& cell, QWidget* owner)
    : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDAnimationCell"));
  setWindowTitle(QStringLiteral("Cell Settings"));
  cell_.Assign(cell);
  // The code page and prompter are fixed because no text field is bound.
  binder_ = std::make_unique<TFieldBinder>(CellFields(), CodePage::Cp932, UnusedPrompter());
  // After any bound field changes, the colour bar repaints from the new values.
  binder_->Build(this, {[this] { return &cell_; }, [this] { return loading_; },
                        [this](const FieldBinding&) { colorBar_->update(); }});
  // The pattern is stored 0..24 and shown 1..25.
  pattern_ = NamedDial("DialEditPattern", 1, 25, 1, this);
  pattern_->SetValue(cell_.pattern + 1);
  // The pattern dial is outside the binder, so it writes cell_.pattern itself.
  connect(pattern_, &TDialEdit::Changed, this, [this] { cell_.pattern = pattern_->Value() - 1; });
  colorBar_ = new PaintedBox(
      "ColorBar", QSize(200, 16), [this](QSize size) { return ColorBar(size); }, this);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Frame:"), this), 0, 0);
  top->addWidget(pattern_, 0, 1);
  int row = 1;
  for (const char* name : {"DialEditZoom", "DialEditTransparency"}) {
    top->addWidget(binder_->Label(name), row, 0);
    top->addWidget(binder_->Control(name), row, 1);
    top->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
    ++row;
  }
  top->setColumnStretch(3, 1);
  auto* color = new QGroupBox(QStringLiteral("Color"), this);
  auto* colorGrid = new QGridLayout(color);
  AddSliderRows(colorGrid, *binder_, kCellColorNames, 20, 10);
  // The bar goes in the first row after the slider rows, spanning the label, slider and edit
  // columns.
  colorGrid->addWidget(colorBar_, colorGrid->rowCount(), 0, 1, 3, Qt::AlignCenter);
  colorGrid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(color);
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);

  binder_->Load(cell_);  // the linked sliders follow their edits
  // Nothing needs refreshing after loading, because the colour bar paints from cell_ each time it
  // is drawn.
  loading_ = false;
}

TFormEDAnimationCell::~TFormEDAnimationCell() = default;

QImage TFormEDAnimationCell::ColorBar(QSize size) const {
  // Paints from the working copy, so the bar follows edits before OK.
  return CellColorBar(size, cell_.red, cell_.green, cell_.blue, cell_.saturation);
}

bool RunAnimationCell(TLcfAnimationCellItem& cell, QWidget* parent) {
  TFormEDAnimationCell dialog(cell, parent);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  // `cell` changes only on OK.
  cell.Assign(dialog.Cell());
  return true;
}

}  // namespace tessaly
