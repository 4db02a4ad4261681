/*
 * Lists the pictures of one material folder, preselects the row whose stored name matches
 * `current`, and on each row change loads that file and draws it into a fixed 320 × 240 preview
 * with a black background. List rows keep the RTP mark, while comparisons and Name() use the name
 * with it stripped. FitInto supplies the scaled, centred rectangle, which never enlarges a
 * picture. Any load or conversion error leaves the preview black.
 */
#include "editor/mapedit/SelPicture.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/graphics/ImageFile.h"
#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

namespace {
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 240;

// Copies pixel by pixel through ColorAt into an opaque 32-bit image; alpha is not carried over.
QImage ToQImage(const ImageBitmap& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const RgbColor c = bitmap.ColorAt(x, y);
      image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
    }
  }
  return image;
}
}  // namespace

QRect FitInto(const QRect& box, int w, int h) {
  // A zero or negative size gives an empty rectangle at the box's centre and avoids dividing by
  // zero below.
  if (w <= 0 || h <= 0) return {box.center(), QSize(0, 0)};
  if (w > box.width() || h > box.height()) {
    // The side that overflows most decides the scale.
    if (static_cast<int64_t>(w) * box.height() > static_cast<int64_t>(h) * box.width()) {
      h = static_cast<int>(static_cast<int64_t>(h) * box.width() / w);
      w = box.width();
    } else {
      w = static_cast<int>(static_cast<int64_t>(w) * box.height() / h);
      h = box.height();
    }
  }
  return {box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h};
}

TFormSelPicture::TFormSelPicture(QWidget* owner, TRuntimeData& data, const QString& caption,
                                 const char* folder, const QString& current)
    : TFormLcfBase(owner), data_(data), folder_(folder) {
  setObjectName(QStringLiteral("FormSelPicture"));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("ListPicture"));
  for (const std::string& name : data.ListMaterials(folder, kPictureExtensionList)) {
    list_->addItem(QString::fromStdString(name));
  }
  // When no row matches, row 0 is chosen; when several match, the last one wins.
  int at = 0;
  for (int i = 0; i < list_->count(); ++i) {
    if (QString::fromStdString(StripRtpMark(list_->item(i)->text().toStdString())) == current) at = i;
  }
  row->addWidget(list_);
  preview_ = new QLabel;
  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_->setFrameStyle(QFrame::Box);
  row->addWidget(preview_);
  layout->addLayout(row, 1);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelPicture::ShowPreview);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // This runs after the connections, so the first selection draws its preview through
  // currentRowChanged. An empty list gets -1.
  list_->setCurrentRow(list_->count() > 0 ? at : -1);
}

QString TFormSelPicture::Name() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? QString::fromStdString(StripRtpMark(item->text().toStdString())) : QString();
}

// The canvas always starts black. An empty name or a file that is not found leaves it black.
void TFormSelPicture::ShowPreview() {
  QPixmap canvas(preview_->size());
  canvas.fill(Qt::black);
  const std::string name = Name().toStdString();
  const std::filesystem::path file = data_.FindMaterialFile(name, folder_, kPictureExtensionList);
  if (!name.empty() && !file.empty()) {
    try {
      const QImage image = ToQImage(LoadImageFile(file));
      QPainter painter(&canvas);
      painter.drawImage(FitInto(canvas.rect(), image.width(), image.height()), image);
    } catch (const std::exception&) {
      // A damaged picture shows no preview.
    }
  }
  preview_->setPixmap(canvas);
}

}  // namespace tessaly
