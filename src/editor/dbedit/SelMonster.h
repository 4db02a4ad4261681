// The enemy graphic picker: a sheet of the "Monster" folder and its hue, with
// a preview of the sheet at that hue.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QSlider>

#include "core/storage/StreamUtils.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PickerNames.h"

namespace tessaly {

struct MonsterGraphicChoice {
  ByteString name;  // empty for none
  int32_t hue = 0;  // 0..359 degrees
};

class TFormSelMonster : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxHue = 359;

  TFormSelMonster(TDataBaseContext& context, const MonsterGraphicChoice& initial, QWidget* parent);

  MonsterGraphicChoice Choice() const;
  // The sheet shown, hue applied; null without a readable sheet.
  const QImage& PreviewImage() const { return image_; }

 private:
  void ShowPreview();

  TDataBaseContext& context_;
  TPickerNames names_;
  QListWidget* list_;
  QSlider* hue_;
  QLabel* hueValue_;
  QLabel* preview_;
  QImage image_;
};

// Shows the picker modally; true and `choice` updated on OK.
bool RunSelMonster(TDataBaseContext& context, MonsterGraphicChoice& choice, QWidget* parent);

}  // namespace tessaly
