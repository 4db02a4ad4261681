// "Shift Map": a direction and a tile count; the choice made last is offered
// again for the rest of the run.
#pragma once

#include <QRadioButton>
#include <QSpinBox>

#include "core/maps/MapOps.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TFormMapShift : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormMapShift(QWidget* owner, int mapWidth, int mapHeight);
  ShiftDirection Direction() const;
  int Count() const;

 private:
  void LimitCount();
  void Remember();

  int mapWidth_, mapHeight_;
  QRadioButton* directions_[4] = {};
  QSpinBox* count_;
};

}  // namespace tessaly
