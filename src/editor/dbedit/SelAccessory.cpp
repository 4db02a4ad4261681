/*
 * Lets the user pick one sheet from the "Frame" folder and shows it over the game screen. The
 * constructor fills the list through TPickerNames and places it beside a fixed 320 × 240 preview
 * and the OK and Cancel buttons. Each change of the current row calls ShowPreview, which repaints
 * the whole screen image. ShowPreview and the caller both read the name through Choice, so the
 * preview shows the same frame that OK returns. RunSelAccessory centres the dialog over its owner
 * and writes the name back only on OK.
 */
#include "editor/dbedit/SelAccessory.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

namespace {

// The neutral grey the frame's transparent parts show.
const QColor kScreenBackdrop(128, 128, 128);

}  // namespace

TFormSelAccessory::TFormSelAccessory(TDataBaseContext& context, const ByteString& initial, QWidget* parent)
    : QDialog(parent), context_(context), names_(context, "Frame", initial) {
  setObjectName(QStringLiteral("FormSelAccessory"));
  setWindowTitle(QStringLiteral("Graphic Frames"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  names_.Fill(list_);
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("Image1"));
  preview_->setFixedSize(kScreenWidth, kScreenHeight);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOk"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addWidget(preview_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row, 1);
  column->addWidget(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelAccessory::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fill ran before the row signal was connected, so the opening frame has to be drawn by this
  // direct call.
  ShowPreview();
}

ByteString TFormSelAccessory::Choice() const {
  return names_.NameAt(list_->currentRow());
}

void TFormSelAccessory::ShowPreview() {
  // A new image on every call means nothing from the previous frame is left where the new one is
  // smaller or transparent.
  image_ = QImage(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  image_.fill(kScreenBackdrop);
  const QImage frame = WholeSheet(context_.resolver, "Frame", Choice());
  // A null sheet leaves only the grey backdrop. A loaded sheet is drawn from the top-left corner
  // at its own size.
  if (!frame.isNull()) QPainter(&image_).drawImage(0, 0, frame);
  preview_->setPixmap(QPixmap::fromImage(image_));
}

bool RunSelAccessory(TDataBaseContext& context, ByteString& name, QWidget* parent) {
  TFormSelAccessory dialog(context, name, parent);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Only OK writes `name`. Cancel or closing the window leaves the caller's value as it was.
  name = dialog.Choice();
  return true;
}

}  // namespace tessaly
