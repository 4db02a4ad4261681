// "Graphic Frames": the screen frame picker of the System 2 page, a picture of
// the "Frame" folder shown as it covers the 320 × 240 game screen.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "core/storage/StreamUtils.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PickerNames.h"

namespace tessaly {

class TFormSelAccessory : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kScreenWidth = 320;
  static constexpr int kScreenHeight = 240;

  TFormSelAccessory(TDataBaseContext& context, const ByteString& initial, QWidget* parent);

  // The chosen frame; empty for none.
  ByteString Choice() const;
  // The screen with the frame drawn over the backdrop (its transparent colour
  // lets the backdrop through).
  const QImage& PreviewImage() const { return image_; }

 private:
  void ShowPreview();

  TDataBaseContext& context_;
  TPickerNames names_;
  QListWidget* list_;
  QLabel* preview_;
  QImage image_;
};

// Shows the picker modally; true and `name` updated on OK.
bool RunSelAccessory(TDataBaseContext& context, ByteString& name, QWidget* parent);

}  // namespace tessaly
