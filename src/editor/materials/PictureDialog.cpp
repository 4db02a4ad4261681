/*
 * Builds the Resource Manager's import and export file dialogs and the preview pane shown when
 * importing pictures. Standard() fills MaterialFileDialogs with lambdas that create a dialog on
 * the stack, configure it from the Request through Prepare, and run it through Run, which turns
 * Cancel into an empty path. The picture dialog uses Qt's own dialog so it can add a pane to the
 * dialog's grid layout, and refreshes that pane on each currentChanged signal.
 */
#include "editor/materials/PictureDialog.h"

#include <QGridLayout>
#include <QImageReader>
#include <QPainter>
#include <QVBoxLayout>

#include "core/graphics/ImageFile.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/mapedit/SelPicture.h"
#include "editor/materials/MaterialBase2.h"
#include "editor/materials/SelCommon.h"

namespace tessaly {

namespace {

// Size of the preview area in pixels; ShowPicture scales each image to fit inside it.
constexpr QSize kPaneSize{160, 160};

void Prepare(QFileDialog& dialog, const MaterialFileDialogs::Request& request, bool save) {
  dialog.setWindowTitle(save ? QStringLiteral("Export") : QStringLiteral("Import"));
  dialog.setNameFilters(QtNameFilters(request.filter));
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setDirectory(PathText(request.folder));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Only save dialogs propose a file name; open dialogs start with no file selected.
  if (save) dialog.selectFile(request.proposedName);
  dialog.adjustSize();
  // Fixed at the size adjustSize gives it, so the dialog cannot be resized.
  dialog.setFixedSize(dialog.size());
  CenterOverOwner(&dialog);
}

std::filesystem::path Run(QFileDialog& dialog) {
  // An accepted dialog with no selected file is treated like Cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return PathFromText(dialog.selectedFiles().front());
}

}  // namespace

QStringList QtNameFilters(std::string_view pairs) {
  const QStringList parts = QString::fromUtf8(pairs.data(), qsizetype(pairs.size())).split(u'|');
  QStringList filters;
  // Works through pairs, so a trailing empty part after a final '|' has no partner and is dropped.
  // Example: "Pictures (*.png)|*.png;*.bmp|" splits into three parts, and the single pair yields
  // "Pictures (*.png *.bmp)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const qsizetype bracket = description.indexOf(u'(');
    // Pattern text already in the description is cut off, so the patterns do not appear twice.
    if (bracket >= 0) description = description.left(bracket).trimmed();
    QString patterns = parts[i + 1];
    filters << description + QStringLiteral(" (") + patterns.replace(u';', u' ') + u')';
  }
  return filters;
}

QString PicturePaneCaption(const QString& file, QImage* picture) {
  QImage image;
  std::error_code ec;
  // The error_code overload makes a failed check read as "not a file" instead of throwing.
  if (std::filesystem::is_regular_file(PathFromText(file), ec)) {  // never wait on a pipe or device
    try {
      image = ImageOfBitmap(LoadImageFile(PathFromText(file)));
    } catch (const std::exception&) {
      // When the project's loader throws, Qt's reader gets a try; if it also fails, the image
      // stays null and the caption reads "Image".
      image = QImageReader(file).read();  // what else the class library can show
    }
  }
  if (picture) *picture = image;
  return image.isNull() ? QStringLiteral("Image")
                        : QStringLiteral("Image (%1x%2)").arg(image.width()).arg(image.height());
}

TOpenPictureDialogEx::TOpenPictureDialogEx(QWidget* owner) : QFileDialog(owner) {
  // A native dialog has no Qt layout to extend, so the pane could not be added.
  setOption(QFileDialog::DontUseNativeDialog, true);
  auto* pane = new QWidget;
  auto* layout = new QVBoxLayout(pane);
  caption_ = new QLabel(QStringLiteral("Image"));
  caption_->setObjectName(QStringLiteral("PictureLabel"));
  picture_ = new QLabel(QStringLiteral("(None)"));
  picture_->setObjectName(QStringLiteral("ImageCtrl"));
  picture_->setFixedSize(kPaneSize);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFrameStyle(QFrame::Box);
  layout->addWidget(caption_);
  layout->addWidget(picture_);
  layout->addStretch(1);
  // The pane goes into a new column right of the existing ones, spanning every row. If the layout
  // is not a grid, no pane is shown.
  if (auto* grid = qobject_cast<QGridLayout*>(this->layout())) {
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  connect(this, &QFileDialog::currentChanged, this, &TOpenPictureDialogEx::ShowPicture);
}

void TOpenPictureDialogEx::ShowPicture(const QString& file) {
  QImage image;
  caption_->setText(PicturePaneCaption(file, &image));
  if (image.isNull()) {
    picture_->setPixmap({});
    picture_->setText(QStringLiteral("(None)"));
    return;
  }
  // The image is drawn into a pane-sized pixmap filled with the window colour, so a picture of
  // another size or aspect is placed by FitInto with plain borders around it.
  QPixmap pane(kPaneSize);
  pane.fill(palette().color(QPalette::Window));
  {
    QPainter painter(&pane);
    painter.drawImage(FitInto(pane.rect(), image.width(), image.height()), image);
  }
  picture_->setPixmap(pane);
}

MaterialFileDialogs MaterialFileDialogs::Standard() {
  MaterialFileDialogs dialogs;
  dialogs.open = [](QWidget* owner, const Request& request) {
    // Only requests with pictures set get the preview pane.
    if (request.pictures) {
      TOpenPictureDialogEx dialog(owner);
      Prepare(dialog, request, false);
      return Run(dialog);
    }
    QFileDialog dialog(owner);
    Prepare(dialog, request, false);
    return Run(dialog);
  };
  dialogs.save = [](QWidget* owner, const Request& request) {
    QFileDialog dialog(owner);
    Prepare(dialog, request, true);
    return Run(dialog);
  };
  dialogs.pickTransparent = PickTransparentColour;
  return dialogs;
}

}  // namespace tessaly
