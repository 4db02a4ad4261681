/*
 * A modal picker that lists sheet names from the "Monster" folder through TPickerNames, with a hue
 * slider from 0 to kMaxHue and a preview label. Every change of list row or slider value goes
 * through ShowPreview. ShowPreview rebuilds the pair with Choice, renders the whole sheet at that
 * hue into image_, and shows it. RunSelMonster copies the dialog's pair back to the caller only
 * when the dialog is accepted.
 */
#include "editor/dbedit/SelMonster.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

TFormSelMonster::TFormSelMonster(TDataBaseContext& context, const MonsterGraphicChoice& initial,
                                 QWidget* parent)
    : QDialog(parent), context_(context), names_(context, "Monster", initial.name) {
  setObjectName(QStringLiteral("FormSelMonster"));
  setWindowTitle(QStringLiteral("Enemy Graphic"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  names_.Fill(list_);

  hue_ = new QSlider(Qt::Horizontal, this);
  hue_->setObjectName(QStringLiteral("TrackBarHue"));
  hue_->setRange(0, kMaxHue);
  // The stored hue is clamped before the slider sees it, so a stored 400 opens at 359 and -5 opens
  // at 0.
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
  // The list was filled and the slider value set before the connections above existed, so no
  // signal has drawn the first preview yet; this call does.
  ShowPreview();
}

MonsterGraphicChoice TFormSelMonster::Choice() const {
  // Choice pairs the name at the current list row with the slider's value, the same pair the
  // preview was last drawn from.
  return {names_.NameAt(list_->currentRow()), hue_->value()};
}

void TFormSelMonster::ShowPreview() {
  hueValue_->setText(QString::number(hue_->value()));
  const MonsterGraphicChoice choice = Choice();
  // image_ is kept as a member so PreviewImage can return it. A null image, when there is no
  // readable sheet, clears the label instead of being converted.
  image_ = WholeSheet(context_.resolver, "Monster", choice.name, choice.hue);
  preview_->setPixmap(image_.isNull() ? QPixmap() : QPixmap::fromImage(image_));
}

bool RunSelMonster(TDataBaseContext& context, MonsterGraphicChoice& choice, QWidget* parent) {
  TFormSelMonster dialog(context, choice, parent);
  // On Cancel or close, `choice` keeps the caller's value.
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

}  // namespace tessaly
