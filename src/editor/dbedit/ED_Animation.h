// "Animations": the battle animation page of the database window. A frame
// editor: the record list, the animation's settings, the frame list, the
// drawing view where cells are placed and dragged, the pattern strip, the
// tools that rewrite frames, Play and the list of timed sounds, flashes and
// shakes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "core/database/LD_Animation.h"
#include "core/graphics/GR_Animation.h"
#include "editor/dbedit/AnimationRules.h"
#include "editor/dbedit/AnimationView.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

class TFormEDAnimation : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDAnimation(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfAnimationItem* Animation() const { return static_cast<TLcfAnimationItem*>(CurrentRecord()); }
  int CurrentFrame() const { return frame_; }  // 1-based
  int SelectedCell() const { return selected_; }
  int SelectedPattern() const { return pattern_; }
  CellOffset PastePoint() const { return pastePoint_; }
  TAnimationView* View() const { return view_; }
  QMenu* TimingMenu() const { return timingMenu_; }
  QMenu* FrameMenu() const { return frameMenu_; }
  QMenu* CellMenu() const { return cellMenu_; }
  // Play runs on this clock (the machine's by default).
  void SetPlayClock(IPlayClock& clock) { clock_ = &clock; }

  void DoModified() override;
  void UpdateView() override;

  void SelectFrame(int number);
  void SelectPattern(int pattern);
  void FrameBack();
  void FrameNext();
  // Sets the enabled state of every menu entry from the page's state.
  void UpdateMenus();

  void FrameCopy();
  void FramePaste();
  void FrameClear();
  void FrameCut();
  void FrameInsert();
  void FrameDelete();
  void CloneLastFrameClick();
  void FrameToolClick();
  void TweeningClick();
  void CellBatchClick();
  void PlayClick();

  void CellProperties();
  void CellCopy();
  void CellCut();
  void CellPaste();
  void CellDelete();
  void CellRaise();
  void CellLower();
  // Moves the selected cell (or, with `all`, every cell of the frame) by
  // (dx, dy) steps of the grid and snaps it.
  void MoveCellsByKey(int dx, int dy, bool all);

  void TimingEdit();
  void TimingCopy();
  void TimingCut();
  void TimingPaste();
  void TimingDelete();

 protected:
  void PrepareRecord() override;
  void LoadControls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildSettings(QWidget* body);
  QWidget* BuildFrameColumn(QWidget* body);
  QWidget* BuildToolColumn(QWidget* body);
  QWidget* BuildTimingList(QWidget* body);
  void BuildMenus();

  TLcfAnimationPatternItem* Frame() const;
  TLcfAnimationCellItem* Cell() const;
  bool Grid() const;
  int TargetHeight() const;
  void LoadTarget();
  void ChangeScope(int scope);
  void ChangeYPosition(int yPosition);
  void ChangeTarget(int line);
  void ChangeGrid(bool on);
  bool PickGraphic(QWidget* parent);
  bool PickFrameCount(QWidget* parent);
  // After a tool dialog's OK: the record changed as a whole.
  void ToolDone(bool accepted);

  void RefreshFrameList();
  void RefreshTimingList(const TLcfAnimationTimingItem* select = nullptr);
  void RefreshPicture();
  void AfterTimingChange(const TLcfAnimationTimingItem* select);

  void ViewPressed(QMouseEvent* event);
  void ViewMoved(QMouseEvent* event);
  void ViewReleased(QMouseEvent* event);
  // Ends a running drag, keeping what it moved.
  void EndDrag();

  bool PasteBlock(TCatalogBaseItem& scratch, int format);

  TLcfAnimationGraphic graphic_;
  TPrismSheet target_;
  IPlayClock* clock_;
  int frame_ = 1;
  int selected_ = -1;
  int pattern_ = 0;
  CellOffset pastePoint_;

  TCellDrag drag_;
  bool rightPressed_ = false;

  TPickBox* graphicBox_ = nullptr;
  TPickBox* maxBox_ = nullptr;
  QComboBox* targetCombo_ = nullptr;
  QComboBox* scope_ = nullptr;
  QComboBox* yPosition_ = nullptr;
  QListWidget* frameList_ = nullptr;
  QPushButton* buttonBack_ = nullptr;
  QPushButton* buttonNext_ = nullptr;
  TAnimationView* view_ = nullptr;
  TAnimationPatternStrip* strip_ = nullptr;
  QCheckBox* grid_ = nullptr;
  QPushButton* buttonClone_ = nullptr;
  QTreeWidget* timings_ = nullptr;
  QMenu* timingMenu_ = nullptr;
  QMenu* frameMenu_ = nullptr;
  QMenu* cellMenu_ = nullptr;
};

TFormDataBaseBase* CreateAnimationPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
