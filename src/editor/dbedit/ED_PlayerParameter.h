// "Parameter Curves": the six curves of levels 1 to 99, drawn with the mouse,
// generated from two end values ("Generate Curve") or rolled from four presets.
#pragma once

#include <QGroupBox>
#include <QTabBar>
#include <QWidget>
#include <optional>

#include "core/database/LD_PlayerBase.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TDialEdit;
class TSlider;

// A stroke of the mouse over a curve: each move to a new level sets every level
// between the previous and the new one on the straight line between their
// values (clamped to [min, max], levels outside 1 to 99 ignored). The first move
// only records where the stroke starts.
class TCurveStroke {
 public:
  TCurveStroke(int min, int max) : min_(min), max_(max) {}
  void MoveTo(ParameterCurve curve, int level, int value);

 private:
  int min_;
  int max_;
  bool started_ = false;
  int lastLevel_ = 0;
  int lastValue_ = 0;
};

class TFormEDPlayerParameter : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kGraphHeight = 250;
  static constexpr int kBarWidth = 5;

  explicit TFormEDPlayerParameter(QWidget* owner = nullptr);

  void SetCurves(const ParameterCurves& curves) {
    curves_ = curves;
    Redraw();
  }
  const ParameterCurves& Curves() const { return curves_; }
  void SelectParameter(int parameter);
  int CurrentParameter() const;
  int SelectedLevel() const;
  void SelectLevel(int level);

  // The level under x ((x + 5) div 5) and the value at y for the current tab.
  static int LevelAt(int x) { return (x + kBarWidth) / kBarWidth; }
  int ValueAt(int y) const;
  QImage RenderGraph() const;

  // Sets the current curve from a preset at random.
  void ApplyPreset(CurvePreset preset, const RandomSource& random);
  void GenerateCurveClick();

  // The graph's mouse input.
  void GraphPress(Qt::MouseButton button);
  void GraphMove(QPoint at);
  void GraphRelease();

 private:
  ParameterCurve Current() {
    return ParameterCurve(curves_.data() + CurrentParameter() * kMaxLevel, kMaxLevel);
  }
  void TabChanged();
  void LevelChanged();
  void ValueChanged();
  void Redraw();

  ParameterCurves curves_{};
  QTabBar* tabs_;
  QWidget* graph_;
  TDialEdit* levelEdit_;
  TDialEdit* valueEdit_;
  QGroupBox* valueGroup_;
  Qt::MouseButton held_ = Qt::NoButton;
  std::optional<TCurveStroke> stroke_;
  bool showing_ = false;
};

// "Generate Curve": the level-1 and level-99 values and the growth type.
class TFormEDPlayerParamGen : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kMinBend = -2;
  static constexpr int kMaxBend = 8;
  static constexpr int kDefaultBend = 3;

  TFormEDPlayerParamGen(int min, int max, int first, int last, QWidget* owner = nullptr);
  int First() const;
  int Last() const;
  int Bend() const;

 private:
  TDialEdit* first_;
  TDialEdit* last_;
  TSlider* growth_;
};

}  // namespace tessaly
