// The splash window shown while the editor starts, and the about box that
// shows the same picture.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TFormSplash : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMilliseconds = 2500;

  TFormSplash();
  const QPixmap& Picture() const { return picture_; }
  // Shows and paints it at once, centred on the screen; hides it after 2500 ms.
  void ShowForAWhile();

 private:
  QPixmap picture_;
};

class TFormAboutBox : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormAboutBox(QWidget* owner, const QPixmap& picture);
};

}  // namespace tessaly
