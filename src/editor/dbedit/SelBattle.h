// "Animation Graphic": the sheet of a battle animation, from "Battle"
// (480 × 480, cells of 96) or "Battle2" (640 × 640, cells of 128).
#pragma once

#include <QImage>
#include <vector>

#include "core/storage/StreamUtils.h"
#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/DataBaseBase.h"

class QLabel;
class QListWidget;
class QTabBar;
class QWidget;

namespace tessaly {

struct AnimationGraphicChoice {
  ByteString name;     // empty for none
  bool large = false;  // from "Battle2"
};

class TFormSelBattle : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormSelBattle(TDataBaseContext& context, const AnimationGraphicChoice& initial, QWidget* owner);

  // The selected line's name (without the RTP mark) and its tab; the initial
  // choice while no line is selected.
  AnimationGraphicChoice Choice() const;
  // The sheet at half size; null without a readable sheet.
  const QImage& PreviewImage() const { return image_; }
  // The preview's size on the current tab: half the sheet's.
  static QSize PreviewSize(bool large) { return large ? QSize(320, 320) : QSize(240, 240); }

 private:
  void FillList();
  void ShowPreview();

  TDataBaseContext& context_;
  AnimationGraphicChoice initial_;
  std::vector<ByteString> lines_;  // the list's lines as bytes, RTP marks included
  QTabBar* tabs_;
  QListWidget* list_;
  QLabel* preview_;
  QImage image_;
};

// Shows the picker modally; true and `choice` updated on OK.
bool RunSelBattle(TDataBaseContext& context, AnimationGraphicChoice& choice, QWidget* parent);

}  // namespace tessaly
