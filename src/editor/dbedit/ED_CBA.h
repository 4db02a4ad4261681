// "Animations 2": the battler animation page of the database window, with its
// weapon, pose and animation type sub-pages and the battler preview.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/database/LD_Animation2.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

class TBattlerPreview;
struct BattleGraphicChoice;

// The stored speeds of the "Slow", "Medium" and "Fast" lines.
inline constexpr std::array<int32_t, 3> kBattlerSpeeds = {
    TLcfAnimation2Item::kSlow, TLcfAnimation2Item::kMedium, TLcfAnimation2Item::kFast};
// The line of a stored speed, -1 for a speed no line stands for.
int BattlerSpeedLine(int32_t speed);

// Eight entries of a nested list at a time, each a row of bound controls. The
// pager chooses which eight; `entry` gives the record of an entry ID (null
// when the animation or the entry is missing). With `graphic` each row also
// shows the entry's sheet and a "&Set" button that runs `pick` on the entry
// (true after a change).
class TCBAEntryRows : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowsShown = 8;
  using RowFields = std::function<std::vector<FieldBinding>(int row)>;

  TCBAEntryRows(TFormDataListPage& page, TDataBaseContext& context, int entryCount, RowFields fields,
                std::function<TCatalogBaseItem*(int id)> entry,
                std::function<const ByteString*(int id)> graphic,
                std::function<bool(int id, QWidget* parent)> pick, std::function<void()> changed,
                QWidget* parent);
  // Loads the shown rows from the current animation.
  void Load();
  QComboBox* Pager() const { return pager_; }
  const TFieldBinder& Row(int row) const { return *rows_[row]; }

 private:
  int FirstId() const { return pager_->currentIndex() * kRowsShown + 1; }

  TFormDataListPage& page_;
  CodePage codePage_;
  std::function<TCatalogBaseItem*(int id)> entry_;
  std::function<const ByteString*(int id)> graphic_;
  QComboBox* pager_;
  std::array<QLabel*, kRowsShown> numbers_{};
  std::function<bool(int id, QWidget* parent)> pick_;
  std::function<void()> changed_;
  std::array<QLabel*, kRowsShown> graphics_{};
  std::array<QPushButton*, kRowsShown> sets_{};
  std::array<std::unique_ptr<TFieldBinder>, kRowsShown> rows_;
  bool loading_ = false;
};

class TFormEDCBA : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDCBA(TDataBaseContext& context, int tab, QWidget* owner);
  ~TFormEDCBA() override;

  TLcfAnimation2Item* Animation() const { return static_cast<TLcfAnimation2Item*>(CurrentRecord()); }
  TBattlerPreview* Preview() const { return preview_; }
  TCBAEntryRows* Weapons() const { return weapons_; }
  TCBAEntryRows* Poses() const { return poses_; }
  TCBAEntryRows* AnimationTypes() const { return types_; }

 protected:
  void LoadControls() override;

 private:
  void BuildLayout();
  void SpeedChange();
  void EntryChanged();
  using GraphicPicker = bool (*)(TDataBaseContext&, BattleGraphicChoice&, QWidget*);
  // Runs a sheet picker on an entry's sheet and row; true after OK.
  bool PickGraphic(GraphicPicker picker, ByteString& graphic, int32_t& position, QWidget* parent);

  QComboBox* speed_;
  QTabWidget* subPages_;
  TCBAEntryRows* weapons_;
  TCBAEntryRows* poses_;
  TCBAEntryRows* types_;
  TBattlerPreview* preview_;
};

TFormDataBaseBase* CreateCBAPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
