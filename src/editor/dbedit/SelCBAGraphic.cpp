/*
 * A base dialog shared by two battle sheet pickers. They differ only in the folder, cell size and
 * caption that their constructors pass up. The dialog lists the folder's names through
 * TPickerNames next to a combo of kRows row numbers and a preview. A change of either the list row
 * or the combo calls ShowPreview, which loads the chosen sheet through the resolver and cuts out
 * one row of kFrames cells. Choice pairs the name with the combo index. RunGraphicPicker,
 * instantiated once for each subclass, shows a dialog and copies that choice back on OK.
 */
#include "editor/dbedit/SelCBAGraphic.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "core/graphics/PrismSheet.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

TFormSelCBAGraphic::TFormSelCBAGraphic(TDataBaseContext& context, const char* folder, int cellSize,
                                       const QString& caption, const BattleGraphicChoice& initial,
                                       QWidget* parent)
    : QDialog(parent),
      context_(context),
      folder_(folder),
      cellSize_(cellSize),
      names_(context, folder, initial.name) {
  setWindowTitle(caption);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  names_.Fill(list_);
  position_ = new QComboBox(this);
  position_->setObjectName(QStringLiteral("ComboBox1"));
  // The lines read 1 to 8, while the stored position is the 0-based combo index.
  for (int row = 1; row <= kRows; ++row) position_->addItem(QString::number(row));
  // A stored position outside 0..7 opens on the first row.
  position_->setCurrentIndex(initial.position >= 0 && initial.position < kRows ? initial.position : 0);
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("Image1"));
  // Leaves room for the frames at twice the cell size, while the image is shown unscaled and
  // centred. For example, 48-pixel cells give a 288 × 96 minimum around a 144 × 48 image.
  preview_->setMinimumSize(kFrames * cellSize_ * 2, cellSize_ * 2);
  preview_->setAlignment(Qt::AlignCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  auto* grid = new QGridLayout(this);
  // The list spans grid rows 0 to 2. Stretching row 2 keeps the position combo and the preview at
  // the top. The buttons span all three columns below.
  grid->addWidget(list_, 0, 0, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("Position"), this), 0, 1);
  grid->addWidget(position_, 0, 2);
  grid->addWidget(preview_, 1, 1, 1, 2);
  grid->addWidget(buttons, 3, 0, 1, 3);
  grid->setRowStretch(2, 1);

  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelCBAGraphic::ShowPreview);
  connect(position_, &QComboBox::currentIndexChanged, this, &TFormSelCBAGraphic::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fill ran before either signal was connected, so the first preview is drawn here.
  ShowPreview();
}

BattleGraphicChoice TFormSelCBAGraphic::Choice() const {
  // An empty combo reports -1, which is clamped so the returned position is never negative.
  return {names_.NameAt(list_->currentRow()), std::max(position_->currentIndex(), 0)};
}

void TFormSelCBAGraphic::ShowPreview() {
  image_ = QImage();
  const BattleGraphicChoice choice = Choice();
  if (!choice.name.empty() && context_.resolver) {
    TPrismSheet sheet;
    sheet.SetAutoSize(true);
    sheet.LoadFromFile(context_.resolver(folder_, choice.name), false);
    if (sheet.Width() > 0 && sheet.Height() > 0)
      image_ =
          SheetCell(sheet, RectXYWH(0, choice.position * cellSize_, kFrames * cellSize_, cellSize_), false);
  }
  preview_->setPixmap(image_.isNull() ? QPixmap() : QPixmap::fromImage(image_));
}

TFormSelCBAStandard::TFormSelCBAStandard(TDataBaseContext& context, const BattleGraphicChoice& initial,
                                         QWidget* parent)
    : TFormSelCBAGraphic(context, "BattleCharSet", 48, QStringLiteral("Battle Graphics"), initial, parent) {
  setObjectName(QStringLiteral("FormSelCBAStandard"));
}

TFormSelCBAWeapon::TFormSelCBAWeapon(TDataBaseContext& context, const BattleGraphicChoice& initial,
                                     QWidget* parent)
    : TFormSelCBAGraphic(context, "BattleWeapon", 64, QStringLiteral("Battle Weapon Graphics"), initial,
                         parent) {
  setObjectName(QStringLiteral("FormSelCBAWeapon"));
}

namespace {

// Dialog must take (context, choice, parent) and provide Choice(). The dialog lives on the stack
// for the duration of exec.
template <class Dialog>
bool RunGraphicPicker(TDataBaseContext& context, BattleGraphicChoice& choice, QWidget* parent) {
  Dialog dialog(context, choice, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

}  // namespace

bool RunSelCBAStandard(TDataBaseContext& context, BattleGraphicChoice& choice, QWidget* parent) {
  return RunGraphicPicker<TFormSelCBAStandard>(context, choice, parent);
}

bool RunSelCBAWeapon(TDataBaseContext& context, BattleGraphicChoice& choice, QWidget* parent) {
  return RunGraphicPicker<TFormSelCBAWeapon>(context, choice, parent);
}

}  // namespace tessaly
