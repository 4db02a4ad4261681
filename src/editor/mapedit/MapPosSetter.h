// The position pickers: the map view that chooses one cell
// (TFormMapPosSetter), the "Transfer Player" window with its locked map tree
// (TFormMapSetPlace) and the vehicle choice (TFormMapShipPos).
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/maps/LD_Map.h"
#include "editor/app/FormLcfBase.h"
#include "editor/mapedit/MapViewer.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {

class TFormMapTree;
class TLcfDataBase;
class TRuntimeData;

// A map view in which a left click chooses a cell, drawn with a marker frame.
class TFormMapPosSetter : public TFormMapViewer {
  Q_OBJECT

 public:
  explicit TFormMapPosSetter(QWidget* parent = nullptr);

  CellPoint Cell() const { return cell_; }
  bool HasCell() const { return cell_.x >= 0 && cell_.y >= 0; }
  // Chooses a cell; one off the map chooses none.
  void SetCell(CellPoint cell);
  void SetChangeCallback(std::function<void()> changed) { changed_ = std::move(changed); }
  void SetDoubleClickCallback(std::function<void()> doubleClicked) {
    doubleClicked_ = std::move(doubleClicked);
  }
  // Opening another map drops the chosen cell.
  void MapChanged() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void PaintOverlays(QPainter& painter) override;

 private:
  void Invalidate(CellPoint cell);

  CellPoint cell_{-1, -1};
  std::function<void()> changed_;
  std::function<void()> doubleClicked_;
  TWheelMaster wheel_;
};

// "Transfer Player": a map and a cell on it, and a direction.
class TFormMapSetPlace : public TFormLcfBase {
  Q_OBJECT

 public:
  struct Params {
    TLcfMapTree& tree;
    const TLcfMap* liveMap;  // the map open in the editor, with its unsaved changes
    TRuntimeData& data;
    const TLcfDataBase* database;
    int32_t mapId = 0;
    int x = -1;
    int y = -1;
    int direction = 0;  // 0 retain, 1 up, 2 right, 3 down, 4 left
    bool areasAllowed = false;
    bool positionRequired = true;
  };
  TFormMapSetPlace(QWidget* owner, const Params& params);
  ~TFormMapSetPlace() override;

  int32_t MapId() const { return mapId_; }
  int X() const { return setter_->Cell().x; }
  int Y() const { return setter_->Cell().y; }
  int Direction() const;
  TFormMapTree* TreePanel() const { return treePanel_; }
  TFormMapPosSetter* PosSetter() const { return setter_; }
  // The embedded tree greyed and disabled as a whole.
  void SetTreeEnabled(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void TargetChanged();
  void UpdateLabelAndOk();

  Params params_;
  TLcfMap displayMap_;
  int32_t mapId_ = 0;
  int32_t savedActiveId_ = 0;
  bool shown_ = false;
  TFormMapTree* treePanel_;
  TFormMapPosSetter* setter_;
  QLabel* label_;
  QButtonGroup* direction_;
  QPushButton* ok_;
};

// "Set Vehicle Starting Position": Boat, Ship or Airship (1, 2, 3).
class TFormMapShipPos : public TFormLcfBase {
  Q_OBJECT

 public:
  explicit TFormMapShipPos(QWidget* owner);
  int Vehicle() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QButtonGroup* vehicles_;
};

// The marker frame around a chosen cell, outside in: dark grey, white, white,
// dark grey.
void DrawPositionMarker(QPainter& painter, const QRect& cell);

}  // namespace tessaly
