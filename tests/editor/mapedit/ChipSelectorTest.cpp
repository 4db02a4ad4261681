// The tile palette on its own: clicks and drags select tiles per mode, the
// drag is held to 6 × 6 (one cell in the event mode), a right click cancels,
// and without a map nothing happens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>

#include "core/maps/LD_Map.h"
#include "editor/mapedit/ChipSelector.h"

namespace tessaly {
namespace {

void Send(QWidget* target, QEvent::Type type, CellPoint cell, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF at(cell.x * 32 + 10, cell.y * 32 + 10);
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void WaitPastTheDragDelay() {
  QThread::msleep(170);
}

class ChipSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map.SetWidth(20);
    palette.SetMap(&map);
    palette.resize(220, 900);
    palette.SetMode(0);
  }

  // A left drag from one cell to another, waiting past the drag delay.
  void Drag(CellPoint from, CellPoint to, bool cancel = false) {
    QWidget* view = palette.viewport();
    Send(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    WaitPastTheDragDelay();
    Send(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    if (cancel) Send(view, QEvent::MouseButtonPress, to, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Send(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }

  // How often the palette reported a finished selection.
  int Reported() const { return reported_; }

  TLcfMap map{1};
  TFormChipSelector palette;

 private:
  int reported_ = 0;
  QMetaObject::Connection counter_ =
      QObject::connect(&palette, &TFormChipSelector::SelectionChanged, [this] { ++reported_; });
};

TEST_F(ChipSelectorTest, DragsSelectUpToSixBySixTowardsAnyCorner) {
  const int before = Reported();
  Drag({4, 12}, {1, 20});
  EXPECT_EQ(palette.Selection(), (CellRect{1, 12, 5, 18}));  // five rows below the start at most
  EXPECT_EQ(Reported(), before + 1);
  const ChipSelection chip = palette.SelectedChip();
  EXPECT_EQ(chip.width, 4);
  EXPECT_EQ(chip.height, 6);
  EXPECT_EQ(chip.chip.At(0, 0), 5000 + 1 + 6 * 12 - 18);

  Drag({3, 5}, {0, 2});
  EXPECT_EQ(palette.Selection(), (CellRect{0, 2, 4, 6}));
}

TEST_F(ChipSelectorTest, RightClickDuringADragRestoresTheSelection) {
  Drag({2, 2}, {2, 2});
  const int before = Reported();
  Drag({0, 5}, {3, 8}, true);
  EXPECT_EQ(palette.Selection(), (CellRect{2, 2, 3, 3}));
  EXPECT_EQ(Reported(), before);
}

TEST_F(ChipSelectorTest, EachModeKeepsItsSelectionAndTheEventModeSelectsOneCell) {
  Drag({1, 1}, {3, 3});
  palette.SetMode(2);
  Drag({1, 1}, {3, 3});
  EXPECT_EQ(palette.Selection(), (CellRect{1, 1, 2, 2}));
  EXPECT_EQ(palette.SelectedChip().chip.At(0, 0), 10007);
  palette.SetMode(0);
  EXPECT_EQ(palette.Selection(), (CellRect{1, 1, 4, 4}));
}

TEST_F(ChipSelectorTest, WithoutAMapClicksDoNothing) {
  map.SetWidth(0);
  const int before = Reported();
  Drag({3, 3}, {4, 4});
  EXPECT_EQ(palette.Selection(), (CellRect{0, 0, 1, 1}));
  EXPECT_EQ(Reported(), before);
}

TEST_F(ChipSelectorTest, PickedTilesShowOnlyAsSingleCells) {
  ChipSelection chip;
  chip.chip.Set(0, 0, 4049);
  palette.ShowChip(chip);
  EXPECT_EQ(palette.Selection(), (CellRect{0, 1, 1, 2}));
  chip.width = 2;
  chip.chip.Set(1, 0, 4099);
  palette.ShowChip(chip);
  EXPECT_LT(palette.Selection().left, 0);
}

TEST_F(ChipSelectorTest, UpperTilesStandOnANeutralBackdrop) {
  // No tile set picture: the tiles draw nothing, so what shows is what lies behind them.
  TLcfChipSetGraphic graphic;
  palette.SetGraphic(&graphic);
  palette.SetMode(1);
  const uint16_t grey = (16 << 11) | (32 << 5) | 16;
  EXPECT_EQ(palette.Board().PixelAt(5, 5), grey);
  EXPECT_EQ(palette.Board().PixelAt(6 * 32 - 1, 20 * 32), grey);
  palette.SetMode(0);  // lower tiles cover their cells themselves
  EXPECT_EQ(palette.Board().PixelAt(5, 5), 0);
}

}  // namespace
}  // namespace tessaly
