/*
 * Provides what the material pickers share. TFormSelMaterial lists the Setup's front lines
 * followed by the folder's materials. SelectName picks the opening row through PickerRowFor and
 * then calls the virtual NameChanged so a subclass can refresh its preview; Name strips the RTP
 * mark again. Names move between stored bytes and shown text through the code page of the current
 * project folder. TSheetPreview keeps a picture and a selected cell, maps points to a grid of
 * fixed-size cells, and frames the selection only on a rendered copy.
 */
#include "editor/materials/SelCommon.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "core/graphics/ImageFile.h"
#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"
#include "editor/materials/MaterialFolders.h"

namespace tessaly {

int PickerRowFor(const QStringList& lines, const QString& name) {
  if (lines.isEmpty()) return -1;
  // Example: with lines {"A", "B" plus the mark}, name "B" gives row 1 through the second lookup,
  // and name "C" gives row 0.
  int row = int(lines.indexOf(name));
  if (row < 0)
    row = int(lines.indexOf(name + QString::fromUtf8(kRtpMark.data(), qsizetype(kRtpMark.size()))));
  return row < 0 ? 0 : row;
}

QString PickerNameOf(const QString& line) {
  return QString::fromStdString(StripRtpMark(line.toStdString()));
}

QString MaterialNameText(TRuntimeData& data, const std::string& bytes) {
  // The code page is looked up from the project folder on every call, so names always follow the
  // current project.
  return ProjectText(bytes, ProjectCodePage(data.ProjectFolder()));
}

std::string MaterialNameBytes(TRuntimeData& data, const QString& text) {
  return ProjectBytes(text, ProjectCodePage(data.ProjectFolder()));
}

QImage ImageOfBitmap(const ImageBitmap& bitmap, bool transparent) {
  // Only indexed bitmaps have a palette index 0 to key on; true-colour pictures stay opaque even
  // when transparent is set.
  const bool keyed = transparent && bitmap.Indexed();
  QImage image(bitmap.Width(), bitmap.Height(), keyed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) {
      const RgbColor c = bitmap.ColorAt(x, y);
      // The test is on the raw index in the row, not on the colour, so another palette entry with
      // the same colour stays opaque.
      line[x] = keyed && bitmap.Row(y)[x] == 0 ? qRgba(0, 0, 0, 0) : qRgb(c.red, c.green, c.blue);
    }
  }
  return image;
}

QImage LoadMaterialImage(TRuntimeData& data, const QString& name, std::string_view folder, bool transparent) {
  // Searched in both the project folder and the RTP folder; an empty path means neither holds the
  // file.
  const std::filesystem::path file = FindMaterialFileSafely(name.toStdString(), folder, kPictureExtensionList,
                                                            data.ProjectFolder(), data.ResolveRtpFolder());
  if (file.empty()) return {};
  try {
    return ImageOfBitmap(LoadImageFile(file), transparent);
  } catch (const std::exception&) {
    return {};  // a damaged picture previews as nothing
  }
}

void DrawSelectionFrame(QImage& image, const QRect& cell) {
  QPainter painter(&image);
  painter.setBrush(Qt::NoBrush);
  const QColor colours[] = {Qt::black, Qt::white, Qt::white, Qt::black};
  // Rectangles 0 to 3 pixels inside the cell's edge; a pen of one pixel draws
  // a rectangle one pixel wider than asked, hence the adjustments.
  for (int inset = 0; inset < 4; ++inset) {
    painter.setPen(QPen(colours[inset], 1));
    // Example: for cell (0,0,48,48) with inset 1, the rectangle becomes (1,1,45,45), and the
    // one-pixel pen outlines pixels 1 to 46.
    painter.drawRect(cell.adjusted(inset, inset, -inset, -inset).adjusted(0, 0, -1, -1));
  }
}

TSheetPreview::TSheetPreview(const QString& objectName, QSize size, QSize cell, QWidget* parent)
    : QWidget(parent), cell_(cell) {
  setObjectName(objectName);
  setFixedSize(size);
}

void TSheetPreview::SetPicture(const QImage& picture, int cells) {
  picture_ = picture;
  cells_ = cells;
  update();
}

void TSheetPreview::SetSelected(int cell) {
  selected_ = cell;
  update();
}

int TSheetPreview::CellAt(QPoint point) const {
  // Columns come from the widget width. Example: a 192x128 preview with 48x64 cells has 4 columns,
  // so point (100,70) falls in row 1, column 2, which is cell 6.
  const int columns = width() / cell_.width();
  if (point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height()) return -1;
  const int cell = (point.y() / cell_.height()) * columns + point.x() / cell_.width();
  // Cells beyond the selectable count give -1, like points outside the widget.
  return cell < cells_ ? cell : -1;
}

QRect TSheetPreview::CellRect(int cell) const {
  const int columns = width() / cell_.width();
  // The inverse of CellAt: in that example cell 6 starts at (96,64).
  return {QPoint((cell % columns) * cell_.width(), (cell / columns) * cell_.height()), cell_};
}

QImage TSheetPreview::Rendered() const {
  // Black shows wherever the picture does not cover the widget.
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  if (picture_.isNull()) return image;
  {
    QPainter painter(&image);
    painter.drawImage(0, 0, picture_);
  }
  // A selection outside 0..cells_-1 draws no frame.
  if (selected_ >= 0 && selected_ < cells_) DrawSelectionFrame(image, CellRect(selected_));
  return image;
}

void TSheetPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Rendered());
}

void TSheetPreview::mousePressEvent(QMouseEvent* event) {
  // Clicks are ignored while no picture is loaded, so an empty sheet gets no selection and emits
  // no signal.
  if (event->button() != Qt::LeftButton || picture_.isNull()) return;
  const int cell = CellAt(event->position().toPoint());
  if (cell < 0) return;
  SetSelected(cell);
  emit CellClicked(cell);
}

void TSheetPreview::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || picture_.isNull()) return;
  const int cell = CellAt(event->position().toPoint());
  if (cell >= 0) emit CellDoubleClicked(cell);
}

TFormSelMaterial::TFormSelMaterial(QWidget* owner, TRuntimeData& data, Setup setup)
    : TFormLcfBase(owner), data_(data), setup_(std::move(setup)) {
  setWindowTitle(setup_.caption);
  main_ = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->addItems(setup_.frontLines);
  // Front lines come first, so subclasses can treat rows 0 to frontLines.size()-1 as those lines.
  for (const std::string& name : data.ListMaterials(setup_.folder, setup_.extensions)) {
    list_->addItem(QString::fromStdString(name));
  }
  // Wide enough for the longest name with its " <RTP>" mark, within reason.
  constexpr int kWidestList = 320;
  // Room for the frame, the vertical scroll bar and 4 spare pixels, capped at 320.
  const int needed = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                     list_->verticalScrollBar()->sizeHint().width() + 4;
  list_->setMinimumWidth(std::min(needed, kWidestList));
  row->addWidget(list_, 1);
  side_ = new QVBoxLayout;
  row->addLayout(side_);
  main_->addLayout(row, 1);
  ok_ = AddOkCancelRow(this, main_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Called through a lambda, so the subclass override of NameChanged runs.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { NameChanged(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { LineActivated(); });
}

void TFormSelMaterial::SelectName(const QString& name) {
  QStringList lines;
  for (int i = 0; i < list_->count(); ++i) lines << list_->item(i)->text();
  const int row = PickerRowFor(lines, name);
  list_->setCurrentRow(row);
  // Scrolls so the chosen row stands linesAbove lines below the top; rows nearer the top than that
  // leave the list at its top.
  if (row >= 0) list_->verticalScrollBar()->setValue(std::max(0, row - setup_.linesAbove));
  // Called directly so the preview loads even when the row was already current and no change
  // signal fires.
  NameChanged();
}

QString TFormSelMaterial::Name() const {
  const QListWidgetItem* item = list_->currentItem();
  // Without a current item the name is empty.
  return item ? PickerNameOf(item->text()) : QString();
}

}  // namespace tessaly
