/*
 * Lists every battle animation in the database and keeps a parallel ids_ vector, so a row maps
 * back to its ID without parsing the line text. FillList builds the lines and IDs, appends the
 * opening ID when the database lacks it, selects that row with signals blocked, and then previews
 * it directly. Each later row change makes ShowPreview look up the record for Choice and pass it
 * to the looping TAnimationPreview. RunSelAnimation returns the choice on OK. AnimationPicker
 * packs the ID's text and this dialog into an IdPicker.
 */
#include "editor/dbedit/SelAnimation.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

TFormSelAnimation::TFormSelAnimation(TDataBaseContext& context, int32_t id, QWidget* owner)
    : TFormLcfBase(owner), context_(context), initial_(id) {
  setObjectName(QStringLiteral("FormSelAnimation"));
  setWindowTitle(QStringLiteral("Animation"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setUniformItemSizes(true);
  list_->setMinimumWidth(200);
  preview_ = new TAnimationPreview(context.resolver, QRect(0, 0, kBattlePictureWidth, kBattlePictureHeight),
                                   QSize(kBattlePictureWidth, kBattlePictureHeight), this);
  preview_->setObjectName(QStringLiteral("AnimationPreview"));
  preview_->SetTarget(AnimationTargetSheet(context));
  preview_->SetPlaying(true);

  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addWidget(preview_, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row, 1);
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);

  // FillList runs before currentRowChanged is connected and calls ShowPreview itself, so the
  // opening animation plays at once.
  FillList();
  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelAnimation::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TFormSelAnimation::FillList() {
  const TLcfAnimation& animations = context_.database.animations;
  QStringList lines;
  // The extra slot is for the line of an opening ID that no record has.
  lines.reserve(animations.Count() + 1);
  ids_.clear();
  for (int i = 0; i < animations.Count(); ++i) {
    lines << RecordListLine(animations, i, context_.codePage);
    ids_.push_back(animations.ItemAt(i)->Id());
  }
  // A stored ID the list lacks stays choosable, so OK does not lose it.
  if (!animations.FindById(initial_)) {
    lines << ReferenceText(animations, initial_, context_.codePage);
    ids_.push_back(initial_);
  }
  // Row changes made while filling emit nothing. The preview is shown once, at the end of
  // FillList.
  QSignalBlocker block(list_);
  list_->addItems(lines);
  // The opening ID is in ids_ either as a record or as the appended line. For example, with 20
  // records and an opening ID of 25, the search lands on row 20, the added line.
  const auto at = std::find(ids_.begin(), ids_.end(), initial_);
  list_->setCurrentRow(static_cast<int>(at - ids_.begin()));
  list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
  ShowPreview();
}

int32_t TFormSelAnimation::Choice() const {
  const int row = list_->currentRow();
  // With no selection, or a row outside ids_, the opening ID is returned, so the caller's value
  // survives.
  return row >= 0 && static_cast<size_t>(row) < ids_.size() ? ids_[static_cast<size_t>(row)] : initial_;
}

void TFormSelAnimation::ShowPreview() {
  // For the appended, unlisted ID the lookup finds no record.
  preview_->ShowAnimation(context_.database.animations.FindById(Choice()));
}

bool RunSelAnimation(TDataBaseContext& context, int32_t& id, QWidget* owner) {
  TFormSelAnimation dialog(context, id, owner);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  id = dialog.Choice();
  return true;
}

IdPicker AnimationPicker(TDataBaseContext& context) {
  // Both lambdas capture the context by reference, so it must outlive the returned picker.
  return {[&context](int32_t id) { return ReferenceText(context.database.animations, id, context.codePage); },
          [&context](QWidget* owner, int32_t& id) { return RunSelAnimation(context, id, owner); }};
}

}  // namespace tessaly
