// The dialogs of the battle animation page: frame count, one timing, one cell,
// and the three tools that rewrite frames (tweening, cell batch, copy/clear).
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <memory>

#include "core/database/LD_Animation.h"
#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/DataBaseBase.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace tessaly {

class TDialEdit;
class TFieldBinder;
class TMarkListBox;
class TSlider;
class TSoundBox;

// "Frame Count": true and `count` (1..500) set on OK.
bool RunAnimationFrameMax(int& count, QWidget* parent);

// "SE and Flash Timing": edits `timing` in place on OK; its frame ranges over
// 1..frameCount. The sound effect is chosen through the shared sound picker.
bool RunAnimationTiming(TDataBaseContext& context, TLcfAnimationTimingItem& timing, int frameCount,
                        QWidget* parent);

// "Cell Settings": edits `cell` in place on OK.
bool RunAnimationCell(TLcfAnimationCellItem& cell, QWidget* parent);

// "Tweening", "Cell Batch Setting" and "Copy/Clear Cells": true on OK; the
// tool then works on a copy of the animation, which replaces the animation
// when the tool changed it. The dialogs remember their last values (on OK)
// while the editor runs.
bool RunAnimationTweening(TLcfAnimationItem& animation, QWidget* parent);
bool RunAnimationCellBatch(TLcfAnimationItem& animation, QWidget* parent);
bool RunAnimationFrameTool(TLcfAnimationItem& animation, QWidget* parent);

class TFormEDAnimationFrameMax : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationFrameMax(int count, QWidget* owner);
  int Count() const;

 private:
  TDialEdit* count_;
};

// The colour a timing's swatch shows: `window` without a flash, else the flash
// colour with each 5-bit channel times 8.
QColor TimingSwatchColor(const TLcfAnimationTimingItem& timing, const QColor& window);

class TFormEDAnimationTiming : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationTiming(TDataBaseContext& context, const TLcfAnimationTimingItem& timing, int frameCount,
                         QWidget* owner);
  ~TFormEDAnimationTiming() override;

  // The working copy that OK hands back.
  const TLcfAnimationTimingItem& Timing() const { return timing_; }
  QColor SwatchColor() const;

 private:
  void UpdateFlash();

  TLcfAnimationTimingItem timing_;
  std::unique_ptr<TFieldBinder> binder_;
  bool loading_ = true;
  std::array<TSlider*, 4> sliders_{};
  TSoundBox* sound_;
  QWidget* swatch_;
};

// The colour bar of the cell dialog: a hue ramp drawn through the colour
// adjustment a cell with these values gets (percentages, neutral 100).
QImage CellColorBar(QSize size, int red, int green, int blue, int saturation);

class TFormEDAnimationCell : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationCell(const TLcfAnimationCellItem& cell, QWidget* owner);
  ~TFormEDAnimationCell() override;

  const TLcfAnimationCellItem& Cell() const { return cell_; }
  QImage ColorBar(QSize size) const;

 private:
  TLcfAnimationCellItem cell_;
  std::unique_ptr<TFieldBinder> binder_;
  bool loading_ = true;
  TDialEdit* pattern_;
  QWidget* colorBar_;
};

// What the tweening dialog hands to TLcfAnimationItem::Tween.
struct TweeningChoice {
  int fromFrame = 1;
  int toFrame = 1;
  int fromCell = 1;
  int toCell = 8;
  TweenObjects objects;
};

class TFormEDAnimationComplement : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationComplement(int frameCount, QWidget* owner);
  TweeningChoice Choice() const;
  // OK remembers the values for the next run.
  void done(int result) override;

 private:
  int frameCount_;
  TDialEdit* fromFrame_;
  TDialEdit* toFrame_;
  TDialEdit* fromCell_;
  TDialEdit* toCell_;
  QCheckBox* pattern_;
  QCheckBox* positionZoom_;
  QCheckBox* transparency_;
};

class TFormEDAnimationManyCell : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationManyCell(int frameCount, QWidget* owner);
  // The batch as TLcfAnimationItem::ApplyCellBatch takes it (pattern 0-based).
  CellBatchSettings Settings() const;
  void done(int result) override;

  // "< %.3d >" of a frame number.
  static QString FrameLine(int frame);

 private:
  TMarkListBox* frames_;
  std::array<QCheckBox*, 8> cells_{};
  QGroupBox* patternGroup_;
  QGroupBox* zoomGroup_;
  QGroupBox* transparencyGroup_;
  QGroupBox* colorGroup_;
  TDialEdit* pattern_;
  TDialEdit* zoom_;
  TDialEdit* transparency_;
  std::array<TDialEdit*, 4> color_{};
};

// What the copy/clear dialog asks for.
struct FrameToolChoice {
  int fromFrame = 1;
  int toFrame = 1;
  int target = 1;
  bool clear = false;
};

class TFormEDAnimationFrameTool : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDAnimationFrameTool(int frameCount, QWidget* owner);
  FrameToolChoice Choice() const;
  void done(int result) override;

 private:
  int frameCount_;
  TDialEdit* fromFrame_;
  TDialEdit* toFrame_;
  TDialEdit* target_;
  QRadioButton* copy_;
  QRadioButton* clear_;
};

}  // namespace tessaly
