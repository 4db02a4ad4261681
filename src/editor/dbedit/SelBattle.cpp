/*
 * Picks an animation sheet from one of two folders, chosen by a tab: tab 0 lists "Battle" and tab
 * 1 lists "Battle2". FillList rebuilds the list whenever the tab changes. It keeps the raw byte
 * names, with their RTP marks, in lines_ while the list shows them as text, and it selects the row
 * that matches the initial name. ShowPreview loads the selected sheet through the resolver and
 * halves a top-left square of it. Choice strips the RTP mark and pairs the name with the current
 * tab. RunSelBattle writes that choice back only on OK.
 */
#include "editor/dbedit/SelBattle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/graphics/PrismSheet.h"
#include "core/project/MaterialLookup.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPreviews.h"
#include "editor/materials/SelCommon.h"

namespace tessaly {

namespace {

// FillList passes the tab's size flag. ShowPreview passes the flag of the choice.
const char* FolderOf(bool large) {
  return large ? "Battle2" : "Battle";
}

// The opening line stands this many lines below the top of the list.
constexpr int kLinesAbove = 6;

}  // namespace

TFormSelBattle::TFormSelBattle(TDataBaseContext& context, const AnimationGraphicChoice& initial,
                               QWidget* owner)
    : TFormLcfBase(owner), context_(context), initial_(initial) {
  setObjectName(QStringLiteral("FormSelBattle"));
  setWindowTitle(QStringLiteral("Animation Graphic"));
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabControl1"));
  tabs_->addTab(QStringLiteral("480x480 Graphics"));
  tabs_->addTab(QStringLiteral("640x640 Graphics"));
  // This runs before list_ exists and before currentChanged is connected, so it only picks the
  // opening tab, without filling anything.
  tabs_->setCurrentIndex(initial.large ? 1 : 0);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  // Per-item scrolling makes the scroll bar value count lines. FillList relies on that when it
  // scrolls to a row.
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setMinimumWidth(160);
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("Image1"));
  preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  preview_->setFrameShape(QFrame::Panel);
  preview_->setFrameShadow(QFrame::Sunken);

  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addWidget(preview_, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(row, 1);
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);

  // FillList fills the list once before any signal is connected. Later tab changes refill it.
  FillList();
  connect(tabs_, &QTabBar::currentChanged, this, &TFormSelBattle::FillList);
  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelBattle::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TFormSelBattle::FillList() {
  const bool large = tabs_->currentIndex() == 1;
  lines_.clear();
  for (std::string& name :
       ListMaterials(context_.projectFolder, context_.rtpFolder, FolderOf(large), kPictureExtensionList))
    lines_.push_back(std::move(name));
  // A stored name the folder lacks stays choosable, so OK does not lose it.
  const bool listed = std::any_of(lines_.begin(), lines_.end(), [this](const ByteString& line) {
    return StripRtpMark(line) == initial_.name;
  });
  // The missing name is added only on the tab of the initial choice, so the other folder never
  // lists a name it does not hold.
  if (large == initial_.large && !initial_.name.empty() && !listed) lines_.push_back(initial_.name);

  QStringList texts;
  for (const ByteString& line : lines_) texts << ProjectText(line, context_.codePage);
  QSignalBlocker block(list_);
  list_->clear();
  list_->addItems(texts);
  // The label is the preview size plus the panel frame on each side. For example, tab 0 with a
  // frame width of 2 gives 244 × 244.
  preview_->setFixedSize(PreviewSize(large) + QSize(2 * preview_->frameWidth(), 2 * preview_->frameWidth()));
  const int row = PickerRowFor(texts, ProjectText(initial_.name, context_.codePage));
  list_->setCurrentRow(row);
  if (row >= 0) list_->verticalScrollBar()->setValue(std::max(0, row - kLinesAbove));
  ShowPreview();
}

AnimationGraphicChoice TFormSelBattle::Choice() const {
  const int row = list_->currentRow();
  // With no selection, the initial choice is returned, including its tab, even while the other tab
  // is shown.
  if (row < 0) return initial_;
  // lines_ mirrors the list row for row, so the row indexes it directly.
  return {StripRtpMark(lines_[size_t(row)]), tabs_->currentIndex() == 1};
}

void TFormSelBattle::ShowPreview() {
  image_ = QImage();
  const AnimationGraphicChoice choice = Choice();
  // The row check matters because Choice falls back to the initial choice. Without it, an empty
  // selection would still preview a sheet.
  if (list_->currentRow() >= 0 && !choice.name.empty() && context_.resolver) {
    TPrismSheet sheet;
    sheet.SetAutoSize(true);
    sheet.LoadFromFile(context_.resolver(FolderOf(choice.large), choice.name), false);
    if (sheet.Width() > 0 && sheet.Height() > 0) {
      const QSize half = PreviewSize(choice.large);
      // Cuts a square twice the preview size from the top-left, for example 480 × 480 on tab 0,
      // and scales it to 240 × 240 with nearest-pixel sampling.
      image_ = SheetCell(sheet, RectXYWH(0, 0, half.width() * 2, half.height() * 2), false)
                   .scaled(half, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
  }
  // A null image clears the label instead of keeping the previous sheet.
  preview_->setPixmap(image_.isNull() ? QPixmap() : QPixmap::fromImage(image_));
}

bool RunSelBattle(TDataBaseContext& context, AnimationGraphicChoice& choice, QWidget* parent) {
  TFormSelBattle dialog(context, choice, parent);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

}  // namespace tessaly
