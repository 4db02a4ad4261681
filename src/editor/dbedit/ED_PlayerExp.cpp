/*
 * Builds the experience-curve dialog: three slider and dial pairs for basic, extra and
 * acceleration, a tab bar that picks cumulative or to-next-level mode, and two image widgets.
 * Nothing is cached; a dial change or tab change only calls Redraw, and each paint recomputes its
 * image from Basic, Extra, Acceleration and Mode. The table's lines come from ExpListLine, which
 * uses ExperienceForLevel for each level.
 */
#include "editor/dbedit/ED_PlayerExp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "core/database/LD_PlayerBase.h"
#include "editor/app/DialogParts.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {

// In cumulative mode the line shows ExperienceForLevel(level). In to-next mode it shows the next
// level's value minus this one, and the off-scale test is replaced: dashes appear when level is at
// least kMaxLevel (next is then 0) or when the next level's total reaches kExperienceOffScale,
// whatever the current total is.
std::string ExpListLine(int level, ExpListMode mode, int32_t basic, int32_t extra, int32_t acceleration) {
  char text[32];
  int32_t exp = ExperienceForLevel(level, basic, extra, acceleration);
  int32_t value = exp;
  bool offScale = exp >= kExperienceOffScale;
  if (mode == ExpListMode::kToNextLevel) {
    int32_t next = level < kMaxLevel ? ExperienceForLevel(level + 1, basic, extra, acceleration) : 0;
    offScale = level >= kMaxLevel || next >= kExperienceOffScale;
    value = next - exp;
  }
  if (offScale) {
    std::snprintf(text, sizeof text, "L%2d: -------", level);
  } else {
    std::snprintf(text, sizeof text, "L%2d: %7d", level, value);
  }
  return text;
}

namespace {

// A widget that paints an image made on demand.
class ImageView : public QWidget {
 public:
  // The render function is called on every paint with the widget's current size, so the image
  // always matches the present values and size.
  ImageView(std::function<QImage(QSize)> render, QWidget* parent)
      : QWidget(parent), render_(std::move(render)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, render_(size()));
  }

 private:
  std::function<QImage(QSize)> render_;
};

struct ValueRow {
  const char* caption;
  const char* editName;
  int min;
  int max;
};
// Captions, object names and ranges for the three rows, in the order Basic, Extra, Acceleration;
// Acceleration alone may be 0.
constexpr ValueRow kRows[3] = {
    {"Basic", "DialEdit1", 1, 2000}, {"Extra", "DialEdit2", 1, 2000}, {"Acceleration", "DialEdit3", 0, 2000}};

}  // namespace

TFormEDPlayerExp::TFormEDPlayerExp(QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDPlayerExp"));
  setWindowTitle(QStringLiteral("Experience Curve"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabControl1"));
  tabs_->addTab(QStringLiteral("Cumulative Experience"));
  tabs_->addTab(QStringLiteral("To the Next Level"));
  layout->addWidget(tabs_);
  list_ = new ImageView([this](QSize size) { return RenderList(size); }, this);
  list_->setObjectName(QStringLiteral("ExpList"));
  // 25 lines of 12 px plus a 4 px margin, the same row count and height that RenderList uses for
  // each column.
  list_->setMinimumSize(440, 25 * 12 + 4);
  layout->addWidget(list_);
  graph_ = new ImageView(
      [this](QSize size) { return RenderExperienceGraph(size, Basic(), Extra(), Acceleration(), 2, 3); },
      this);
  graph_->setObjectName(QStringLiteral("ExpGraph"));
  // 3 px per level, so the width grows with kMaxLevel; the size is fixed so the graph does not
  // stretch with the dialog.
  graph_->setFixedSize(3 * kMaxLevel, 80);
  layout->addWidget(graph_, 0, Qt::AlignHCenter);
  auto* values = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    values->addWidget(new QLabel(QString::fromLatin1(kRows[i].caption), this), i, 0);
    sliders_[i] = new TSlider(this);
    sliders_[i]->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
    sliders_[i]->SetRange(kRows[i].min, kRows[i].max);
    sliders_[i]->SetPageSize(10);
    values->addWidget(sliders_[i], i, 1);
    edits_[i] = new TDialEdit(this);
    edits_[i]->setObjectName(QString::fromLatin1(kRows[i].editName));
    edits_[i]->SetRange(kRows[i].min, kRows[i].max);
    values->addWidget(edits_[i], i, 2);
    LinkSlider(sliders_[i], edits_[i]);
    // Only the dial's Changed signal triggers a redraw; a slider move reaches the images through
    // LinkSlider's coupling to the dial.
    connect(edits_[i], &TDialEdit::Changed, this, &TFormEDPlayerExp::Redraw);
  }
  layout->addLayout(values);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  AddHelpButton(this, layout, 17);
  connect(tabs_, &QTabBar::currentChanged, this, &TFormEDPlayerExp::Redraw);
  // Starting values; a caller that has a real actor calls SetValues again after construction.
  SetValues(300, 300, 0);
}

void TFormEDPlayerExp::SetValues(int32_t basic, int32_t extra, int32_t acceleration) {
  edits_[0]->SetValue(basic);
  edits_[1]->SetValue(extra);
  edits_[2]->SetValue(acceleration);
  // Sliders are set from what each dial reports after SetValue rather than from the arguments, so
  // slider and dial always show the same number.
  for (int i = 0; i < 3; ++i) sliders_[i]->SetPosition(edits_[i]->Value());
  Redraw();
}

int32_t TFormEDPlayerExp::Basic() const {
  return edits_[0]->Value();
}
int32_t TFormEDPlayerExp::Extra() const {
  return edits_[1]->Value();
}
int32_t TFormEDPlayerExp::Acceleration() const {
  return edits_[2]->Value();
}
ExpListMode TFormEDPlayerExp::Mode() const {
  // Index 1 is to-next-level; every other index, including -1 when the bar has no current tab,
  // falls back to cumulative.
  return tabs_->currentIndex() == 1 ? ExpListMode::kToNextLevel : ExpListMode::kCumulative;
}

// Lines run down in columns of 25, each a quarter of the width wide: level 1 is at x 2, y 0; level
// 26 starts column 1 at x quarter+6, y 0; level 99 is in column 3 at y (98 % 25) * 12 = 276. Green
// text means cumulative and lilac means to-next.
QImage TFormEDPlayerExp::RenderList(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Mode() == ExpListMode::kCumulative ? QColor(136, 255, 68) : QColor(204, 204, 255));
  const int quarter = size.width() / 4;
  for (int level = 1; level <= kMaxLevel; ++level) {
    const int column = (level - 1) / 25;
    const int x = column == 0 ? 2 : column * quarter + 6;
    const int y = ((level - 1) % 25) * 12;
    painter.drawText(QRect(x, y, quarter, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(ExpListLine(level, Mode(), Basic(), Extra(), Acceleration())));
  }
  return image;
}

// update() only schedules a repaint, so several changes in a row produce one paint of each widget.
void TFormEDPlayerExp::Redraw() {
  list_->update();
  graph_->update();
}

}  // namespace tessaly
