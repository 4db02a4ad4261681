/*
 * A dialog for choosing a shift direction with four radio buttons and a tile count with a spin
 * box, for a map of the given width and height. Whenever a button is toggled, LimitCount caps the
 * count at MaxShiftCount for the checked direction and the map size. The last accepted choice
 * lives in the two file-level variables, so every dialog opened later in the same run starts from
 * it. OK stores the choice through Remember before accept.
 */
#include "editor/mapedit/MapShift.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"

namespace tessaly {

namespace {
// Shared by every dialog instance and held only in memory. It is cast to an index into
// directions_, so ShiftDirection value i must be the direction captioned captions[i].
ShiftDirection lastDirection = ShiftDirection::kUp;
int lastCount = 1;
}  // namespace

TFormMapShift::TFormMapShift(QWidget* owner, int mapWidth, int mapHeight)
    : TFormLcfBase(owner), mapWidth_(mapWidth), mapHeight_(mapHeight) {
  setObjectName(QStringLiteral("FormMapShift"));
  setWindowTitle(QStringLiteral("Shift Map"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox;
  auto* grid = new QGridLayout(group);
  const char* captions[4] = {"Up", "Left", "Right", "Down"};
  // Row and column of each button in a 3×3 grid, forming a cross: for example Up sits at (0,1) and
  // Down at (2,1).
  const int cells[4][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
  for (int i = 0; i < 4; ++i) {
    directions_[i] = new QRadioButton(QString::fromUtf8(captions[i]));
    directions_[i]->setObjectName(QStringLiteral("Radio%1").arg(QString::fromUtf8(captions[i])));
    grid->addWidget(directions_[i], cells[i][0], cells[i][1]);
    connect(directions_[i], &QRadioButton::toggled, this, &TFormMapShift::LimitCount);
  }
  layout->addWidget(group);
  count_ = new QSpinBox;
  count_->setObjectName(QStringLiteral("SpinCount"));
  count_->setMinimum(1);
  layout->addWidget(GroupBoxWith(QStringLiteral("Tile Count"), count_));
  directions_[static_cast<int>(lastDirection)]->setChecked(true);
  LimitCount();
  // The maximum is set before the value because QSpinBox clamps a value to its range. A remembered
  // count larger than this map allows ends up at the cap.
  count_->setValue(lastCount);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, [this] {
    Remember();
    accept();
  });
}

ShiftDirection TFormMapShift::Direction() const {
  for (int i = 0; i < 4; ++i) {
    if (directions_[i]->isChecked()) return static_cast<ShiftDirection>(i);
  }
  // Reached only when no button is checked.
  return ShiftDirection::kUp;
}

int TFormMapShift::Count() const {
  return count_->value();
}

void TFormMapShift::LimitCount() {
  count_->setMaximum(MaxShiftCount(Direction(), mapWidth_, mapHeight_));
}

void TFormMapShift::Remember() {
  lastDirection = Direction();
  lastCount = Count();
}

}  // namespace tessaly
