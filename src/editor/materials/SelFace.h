// The pickers that choose a cell of a sheet: "Faceset" (TFormSelFace),
// "Walking Graphics" (TFormSelChar) and "Graphic" (TFormSelEvChar, a walking
// graphic with direction and pattern, or an upper-layer tile of the map's tile set).
#pragma once

#include <QButtonGroup>
#include <QStackedWidget>
#include <functional>

#include "editor/materials/SelCommon.h"

namespace tessaly {

// The face sheet at 1:1, four faces of 48 × 48 per row.
QImage FaceSheetPicture(const QImage& sheet);
// The eight characters of a walking graphic sheet in one direction and
// pattern, four per row, each frame at twice its size over kSheetBackdrop
// (a sheet loaded with its transparent colour lets it through).
QImage CharacterPicture(const QImage& sheet, int direction, int pattern);
// Upper-layer tiles line × 48 to line × 48 + 47 of a tile set sheet as 6 × 8
// tiles of 32 × 32 over kSheetBackdrop, like CharacterPicture.
QImage UpperTilePicture(const QImage& tileSet, int line);

// A picker of one cell of a sheet shown in a TSheetPreview.
class TFormSelCell : public TFormSelMaterial {
  Q_OBJECT

 public:
  int Index() const { return preview_->Selected(); }
  void SetIndex(int index) { preview_->SetSelected(index); }
  TSheetPreview* Preview() const { return preview_; }

 protected:
  // `transparentSheet`: the sheet's transparent colour shows the backdrop.
  TFormSelCell(QWidget* owner, TRuntimeData& data, Setup setup, QSize previewSize, QSize cell,
               bool transparentSheet = false);
  void NameChanged() override;
  // The preview picture of the sheet (null when there is none).
  virtual QImage PictureOf(const QImage& sheet) const = 0;

 private:
  TSheetPreview* preview_;
  bool transparentSheet_;
};

class TFormSelFace : public TFormSelCell {
  Q_OBJECT

 public:
  TFormSelFace(QWidget* owner, TRuntimeData& data);

 protected:
  QImage PictureOf(const QImage& sheet) const override { return FaceSheetPicture(sheet); }
};

class TFormSelChar : public TFormSelCell {
  Q_OBJECT

 public:
  TFormSelChar(QWidget* owner, TRuntimeData& data);

 protected:
  QImage PictureOf(const QImage& sheet) const override { return CharacterPicture(sheet, 2, 1); }
};

// The image name of the current map's tile set (empty without a map).
using TileSetImageSource = std::function<std::string()>;

class TFormSelEvChar : public TFormSelMaterial {
  Q_OBJECT

 public:
  // Without a tile set source the three tile lines are not offered.
  TFormSelEvChar(QWidget* owner, TRuntimeData& data, TileSetImageSource tileSet);

  struct Graphic {
    QString name;  // empty: the upper-layer tile `tileIndex`
    int index = 0;
    int direction = 2;
    int pattern = 1;
    int tileIndex = 0;
  };
  void SetGraphic(const Graphic& graphic);
  Graphic Value() const;
  TSheetPreview* CharacterPanel() const { return characters_; }
  TSheetPreview* TilePanel() const { return tiles_; }

 protected:
  void NameChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int TileLine() const;  // 0..2, or -1 on a walking graphic
  void ShowCharacters();

  TileSetImageSource tileSet_;
  QButtonGroup* directions_;
  QButtonGroup* patterns_;
  QStackedWidget* panels_;
  QWidget* characterBox_;
  TSheetPreview* characters_;
  TSheetPreview* tiles_;
  QImage sheet_;
  int tileInPage_ = 0;
};

}  // namespace tessaly
