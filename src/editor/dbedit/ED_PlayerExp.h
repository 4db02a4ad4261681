// "Experience Curve": basic, extra and acceleration values with the table of
// experience per level and its graph.
#pragma once

#include <QTabBar>
#include <QWidget>
#include <string>

#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TDialEdit;
class TSlider;

enum class ExpListMode { kCumulative = 0, kToNextLevel = 1 };

// "L%2d: %7d" with the cumulative experience of the level or the experience to
// the next one; "L%2d: -------" off the scale (and for level 99 to the next).
std::string ExpListLine(int level, ExpListMode mode, int32_t basic, int32_t extra, int32_t acceleration);

class TFormEDPlayerExp : public TFormLcfBase {
  Q_OBJECT

 public:
  explicit TFormEDPlayerExp(QWidget* owner = nullptr);
  void SetValues(int32_t basic, int32_t extra, int32_t acceleration);
  int32_t Basic() const;
  int32_t Extra() const;
  int32_t Acceleration() const;
  ExpListMode Mode() const;

  // The table as drawn: four columns of 25 lines.
  QImage RenderList(QSize size) const;

 private:
  void Redraw();

  TDialEdit* edits_[3];
  TSlider* sliders_[3];
  QTabBar* tabs_;
  QWidget* list_;
  QWidget* graph_;
};

}  // namespace tessaly
