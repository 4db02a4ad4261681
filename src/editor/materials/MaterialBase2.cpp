/*
 * Runs the transparent colour picker. The constructor copies the 8-bit picture into a QImage that
 * only the dialog recolours, lays out a zoomable scrolling canvas that paints that copy, and
 * starts a timer whose ticks switch the picked palette entry between its colour and its marker
 * colour. Mouse presses reach the dialog through an event filter on the canvas and the scroll
 * viewport: a left click picks an index through PickAt, and a middle click hands scrolling to
 * TWheelMaster. The caller's image stays untouched until OK, which swaps the picked index with
 * index 0.
 */
#include "editor/materials/MaterialBase2.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/mapedit/WheelMaster.h"
#include "editor/materials/MaterialFolders.h"

namespace tessaly {

namespace {

constexpr int kHelpTopic = 177;
constexpr int kBlinkMilliseconds = 500;

QRgb QtColour(RgbColor c) {
  return qRgb(c.red, c.green, c.blue);
}

// Paints the shown picture at the dialog's zoom.
class TZoomedPicture : public QWidget {
 public:
  // Holds references to the dialog's own picture and zoom, so every paint uses their current
  // values; it is only created by the dialog whose members it refers to.
  TZoomedPicture(const QImage& picture, const int& zoom) : picture_(picture), zoom_(zoom) {
    setObjectName(QStringLiteral("PaintBox1"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The target rectangle scales the picture by the zoom: a 160x80 picture at zoom 3 fills
    // 480x240.
    painter.drawImage(QRect(0, 0, picture_.width() * zoom_, picture_.height() * zoom_), picture_);
  }

 private:
  const QImage& picture_;
  const int& zoom_;
};

}  // namespace

TFormMaterialBase2::TFormMaterialBase2(QWidget* owner, ImageBitmap& image)
    : TFormLcfBase(owner), image_(image) {
  setObjectName(QStringLiteral("FormMaterialBase2"));
  setWindowTitle(QStringLiteral("Select Color to be Transparent"));
  // copy() detaches the QImage from the bitmap's pixel buffer, so the colour table changes made
  // while blinking never reach `image`.
  shown_ = QImage(image.Pixels().data(), image.Width(), image.Height(), int(image.RowBytes()),
                  QImage::Format_Indexed8)
               .copy();
  // Runs before canvas_ exists; ShowColours skips the repaint while it is null.
  ShowColours();

  auto* layout = new QVBoxLayout(this);
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("ScrollFrame1"));
  canvas_ = new TZoomedPicture(shown_, zoom_);
  canvas_->installEventFilter(this);
  scroll_->setWidget(canvas_);
  // The viewport is watched too, so a middle click in the margin around a small picture still
  // starts wheel scrolling.
  scroll_->viewport()->installEventFilter(this);
  layout->addWidget(scroll_, 1);

  auto* row = new QHBoxLayout;
  zoomIn_ = NamedButton(QStringLiteral("ButtonZoomIn"), QStringLiteral("Zoom In"));
  zoomOut_ = NamedButton(QStringLiteral("ButtonZoomOut"), QStringLiteral("Zoom Out"));
  connect(zoomIn_, &QPushButton::clicked, this, [this] { SetZoom(zoom_ + 1); });
  connect(zoomOut_, &QPushButton::clicked, this, [this] { SetZoom(zoom_ - 1); });
  row->addWidget(zoomIn_);
  row->addWidget(zoomOut_);
  row->addStretch(1);
  QPushButton* help = NamedButton(QStringLiteral("ButtonHelp"), QStringLiteral("&Help"));
  help->setEnabled(bool(PickerServices::Shared().showHelp));
  connect(help, &QPushButton::clicked, this, [this] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(this, kHelpTopic);
  });
  row->addWidget(help);
  layout->addLayout(row);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &TFormMaterialBase2::ButtonOkClick);

  wheel_ = new TWheelMaster(this);
  // Gives the canvas its size and sets the zoom buttons' state; until this call the canvas has no
  // fixed size.
  SetZoom(1);
  // Fits the window to the picture up to 640x480, plus room for the buttons: an 800x600 picture
  // gives 680x580.
  resize(std::min(image.Width(), 640) + 40, std::min(image.Height(), 480) + 100);
  connect(&blink_, &QTimer::timeout, this, &TFormMaterialBase2::Blink);
  blink_.start(kBlinkMilliseconds);
}

TFormMaterialBase2::~TFormMaterialBase2() = default;

void TFormMaterialBase2::SetZoom(int zoom) {
  // Keeps the zoom within 1 to 4, so Zoom In at 4 stays at 4.
  zoom_ = std::clamp(zoom, 1, 4);
  canvas_->setFixedSize(image_.Width() * zoom_, image_.Height() * zoom_);
  canvas_->update();
  zoomIn_->setEnabled(zoom_ < 4);
  zoomOut_->setEnabled(zoom_ > 1);
}

void TFormMaterialBase2::PickAt(int x, int y) {
  if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height()) return;
  picked_ = image_.Row(y)[x];
  // Restarts the blink with the true colour, so a new pick is first seen unmarked.
  markerShown_ = false;
  ShowColours();
}

void TFormMaterialBase2::Blink() {
  markerShown_ = !markerShown_;
  ShowColours();
}

void TFormMaterialBase2::ShowColours() {
  QList<QRgb> table(256);
  // Rebuilds all 256 entries each time, so an earlier pick's marker colour goes back to its real
  // colour.
  for (int i = 0; i < 256; ++i) table[i] = QtColour(image_.Colors()[size_t(i)]);
  if (markerShown_) table[picked_] = QtColour(BlinkMarkerColor(image_.Colors()[size_t(picked_)]));
  shown_.setColorTable(table);
  if (canvas_) canvas_->update();
}

bool TFormMaterialBase2::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == canvas_ || watched == scroll_->viewport()) && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::MiddleButton) {
      wheel_->Start(scroll_, mouse->globalPosition().toPoint());
      return true;
    }
    if (mouse->button() == Qt::LeftButton && watched == canvas_) {
      const QPoint at = mouse->position().toPoint();
      // Canvas coordinates divided by the zoom give the picture pixel: (65, 31) at zoom 2 picks
      // (32, 15).
      PickAt(at.x() / zoom_, at.y() / zoom_);
      return true;
    }
  }
  return TFormLcfBase::eventFilter(watched, event);
}

void TFormMaterialBase2::ButtonOkClick() {
  // Without a pick, picked_ stays 0 and MakeIndexTransparent leaves the image as it is.
  MakeIndexTransparent(image_, uint8_t(picked_));
  accept();
}

bool PickTransparentColour(QWidget* owner, ImageBitmap& image) {
  TFormMaterialBase2 dialog(owner, image);
  CenterOverOwner(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
