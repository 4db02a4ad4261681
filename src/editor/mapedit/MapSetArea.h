// "Set Boundaries" (TFormMapSetArea): the parent map at 16 pixels per cell
// (buttons for 32, 16 and 8) in which the area's rectangle is drawn.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "editor/app/FormLcfBase.h"
#include "editor/mapedit/AreaMaker.h"

namespace tessaly {

class TFormMapSetArea : public TFormLcfBase {
  Q_OBJECT

 public:
  // Shows `map` (the area's parent) of `tree`; the node whose stored scroll
  // position the view uses is restored when the window closes.
  TFormMapSetArea(QWidget* owner, TLcfMapTree& tree, TLcfMap& map, TFormMapViewer::TileSetLookup lookup,
                  MaterialResolver resolver, std::optional<TFormAreaMaker::Rect> rect);
  ~TFormMapSetArea() override;
  std::optional<TFormAreaMaker::Rect> Area() const { return maker_->Area(); }
  TFormAreaMaker* Maker() const { return maker_; }

 private:
  void UpdateLabel();

  TLcfMapTree& tree_;
  int32_t nodeId_;
  int32_t savedScrollX_ = 0;
  int32_t savedScrollY_ = 0;
  TFormAreaMaker* maker_;
  QLabel* label_;
  QPushButton* ok_;
};

}  // namespace tessaly
