// "Select Color to be Transparent" (TFormMaterialBase2): the imported picture
// at zoom 1 to 4 on a scrolling area; a left click picks the palette index
// under the mouse, the picked colour blinks every 500 ms, and OK makes it
// palette index 0.
#pragma once

#include <QImage>
#include <QScrollArea>
#include <QTimer>

#include "core/graphics/ImageBitmap.h"
#include "editor/app/FormLcfBase.h"

class QPushButton;

namespace tessaly {

class TWheelMaster;

class TFormMaterialBase2 : public TFormLcfBase {
  Q_OBJECT

 public:
  // `image` must be an 8-bit palette image; it is changed only on OK.
  TFormMaterialBase2(QWidget* owner, ImageBitmap& image);
  ~TFormMaterialBase2() override;

  int Zoom() const { return zoom_; }
  int Picked() const { return picked_; }
  // Picks the index of the picture's pixel at (x, y) (unzoomed); outside nothing.
  void PickAt(int x, int y);
  // One blink step: the picked colour turns to its marker colour or back.
  void Blink();
  bool MarkerShown() const { return markerShown_; }
  // The picture as shown now, at zoom 1.
  const QImage& Shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetZoom(int zoom);
  void ShowColours();
  void ButtonOkClick();

  ImageBitmap& image_;
  QImage shown_;
  int zoom_ = 1;
  int picked_ = 0;
  bool markerShown_ = false;
  QScrollArea* scroll_ = nullptr;
  QWidget* canvas_ = nullptr;
  QPushButton* zoomIn_ = nullptr;
  QPushButton* zoomOut_ = nullptr;
  QTimer blink_;
  TWheelMaster* wheel_ = nullptr;
};

// Runs the dialog; true after OK with `image` remapped.
bool PickTransparentColour(QWidget* owner, ImageBitmap& image);

}  // namespace tessaly
