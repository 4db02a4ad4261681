// The picture pickers of the map properties: "Parallax" (TFormSelPanorama,
// folder "Panorama") and "Battle Background Graphic" (TFormSelBackdrop, folder
// "Backdrop"): a list of the folder's pictures and a preview.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QRect>

#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TRuntimeData;

// The rectangle a w × h picture takes in `box`: scaled down to fit with its
// aspect ratio kept (never enlarged) and centred.
QRect FitInto(const QRect& box, int w, int h);

class TFormSelPicture : public TFormLcfBase {
  Q_OBJECT

 public:
  // `current` is a stored name (without the RTP mark).
  TFormSelPicture(QWidget* owner, TRuntimeData& data, const QString& caption, const char* folder,
                  const QString& current);
  // The chosen name without the RTP mark.
  QString Name() const;

 private:
  void ShowPreview();

  TRuntimeData& data_;
  const char* folder_;
  QListWidget* list_;
  QLabel* preview_;
};

class TFormSelPanorama : public TFormSelPicture {
  Q_OBJECT

 public:
  TFormSelPanorama(QWidget* owner, TRuntimeData& data, const QString& current)
      : TFormSelPicture(owner, data, QStringLiteral("Parallax"), "Panorama", current) {}
};

class TFormSelBackdrop : public TFormSelPicture {
  Q_OBJECT

 public:
  TFormSelBackdrop(QWidget* owner, TRuntimeData& data, const QString& current)
      : TFormSelPicture(owner, data, QStringLiteral("Battle Background Graphic"), "Backdrop", current) {}
};

}  // namespace tessaly
