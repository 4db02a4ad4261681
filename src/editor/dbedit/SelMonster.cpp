#include "editor/dbedit/SelMonster.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/graphics/PrismSheet.h"
#include "core/project/MaterialLookup.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

TFormSelMonster::TFormSelMonster(TDataBaseContext& context, const MonsterGraphicChoice& initial,
                                 QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FormSelMonster"));
  setWindowTitle(QStringLiteral("Enemy Graphic"));
  names_.push_back(ByteString());
  for (std::string& name : ListMaterials(context.projectFolder, {}, "Monster", kPictureExtensionList))
    names_.push_back(std::move(name));
  // A stored name the folder lacks stays choosable, so OK does not lose it.
  if (std::find(names_.begin(), names_.end(), initial.name) == names_.end()) names_.push_back(initial.name);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  for (const ByteString& name : names_)
    list_->addItem(name.empty() ? QStringLiteral("(None)") : ProjectText(name, context.codePage));
  list_->setCurrentRow(
      static_cast<int>(std::find(names_.begin(), names_.end(), initial.name) - names_.begin()));

  hue_ = new QSlider(Qt::Horizontal, this);
  hue_->setObjectName(QStringLiteral("TrackBarHue"));
  hue_->setRange(0, kMaxHue);
  hue_->setValue(std::clamp(initial.hue, 0, kMaxHue));
  hueValue_ = new QLabel(this);
  hueValue_->setObjectName(QStringLiteral("LabelHue"));
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("Image1"));
  preview_->setMinimumSize(320, 240);
  preview_->setAlignment(Qt::AlignCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(list_, 0, 0, 2, 1);
  grid->addWidget(preview_, 0, 1);
  auto* hueRow = new QHBoxLayout;
  hueRow->addWidget(new QLabel(QStringLiteral("Change Hue"), this));
  hueRow->addWidget(hue_, 1);
  hueRow->addWidget(hueValue_);
  grid->addLayout(hueRow, 1, 1);
  grid->addWidget(buttons, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelMonster::ShowPreview);
  connect(hue_, &QSlider::valueChanged, this, &TFormSelMonster::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowPreview();
}

MonsterGraphicChoice TFormSelMonster::Choice() const {
  const int row = list_->currentRow();
  return {row < 0 ? ByteString() : names_[static_cast<size_t>(row)], hue_->value()};
}

void TFormSelMonster::ShowPreview() {
  hueValue_->setText(QString::number(hue_->value()));
  image_ = QImage();
  const MonsterGraphicChoice choice = Choice();
  if (!choice.name.empty() && context_.resolver) {
    TPrismSheet sheet;
    sheet.SetAutoSize(true);
    sheet.LoadFromFile(context_.resolver("Monster", choice.name), false);
    if (sheet.Width() > 0 && sheet.Height() > 0) {
      sheet.RotateHue(choice.hue);
      image_ = SheetCell(sheet, RectXYWH(0, 0, sheet.Width(), sheet.Height()), false);
    }
  }
  preview_->setPixmap(image_.isNull() ? QPixmap() : QPixmap::fromImage(image_));
}

bool RunSelMonster(TDataBaseContext& context, MonsterGraphicChoice& choice, QWidget* parent) {
  TFormSelMonster dialog(context, choice, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

}  // namespace tessaly
