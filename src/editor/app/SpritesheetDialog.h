// The spritesheet dialog of Show Picture: how many sprites across and down
// the picture holds, which frame is shown (a constant, a variable's value, or
// animated with an interval, looping or erased after one run), and a preview
// of the frame.
#pragma once

#include <QImage>
#include <QTimer>

#include "editor/app/FormLcfBase.h"
#include "extension/PictureText.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessaly {

class TLcfDataBase;

class TFormBrambleSpritesheet : public TFormLcfBase {
  Q_OBJECT

 public:
  // `database` lets the variable button pick a variable (disabled without one).
  TFormBrambleSpritesheet(QWidget* owner, const kestrel::SpritesheetSettings& settings, QImage picture,
                          TLcfDataBase* database = nullptr);

  kestrel::SpritesheetSettings Settings() const;
  // The frame the preview shows now (0 for the first sprite).
  int PreviewFrame() const { return frame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateControls();
  void AnimationTimerTimer();
  void PaintPreview();
  int FrameCount() const;

  QImage picture_;
  TLcfDataBase* database_;
  int32_t variable_ = 1;
  int frame_ = 0;
  QSpinBox* across_;
  QSpinBox* down_;
  QRadioButton* constant_;
  QRadioButton* byVariable_;
  QRadioButton* animated_;
  QSpinBox* number_;
  QPushButton* variableBox_;
  QSpinBox* speed_;
  QRadioButton* loop_;
  QRadioButton* erase_;
  QGroupBox* preview_;
  QWidget* area_;
  QTimer timer_;
};

}  // namespace tessaly
