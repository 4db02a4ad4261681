// What the actor and class pages share: the table of the six parameters, the
// small parameter graphs, the experience graph, the learned skill list and the
// rank lists.
#pragma once

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/database/LD_PlayerBase.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/MarkListBox.h"

namespace tessaly {

struct ParameterInfo {
  const char* caption;
  int min;
  int max;
  int pageDivisor;
  int dialogDivisor;
  QRgb colour;
};
const std::array<ParameterInfo, kParameterCount>& ParameterTable();

// A parameter curve of a page (99 by 54): column L - 1 in the parameter's colour
// below value ÷ divisor, and a caption in white at (2, 2). A double click, Enter
// or Space asks to open the curve dialog.
class TParameterGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 99;
  static constexpr int kHeight = 54;

  TParameterGraph(int parameter, QWidget* parent = nullptr);
  void SetCurve(std::span<const uint16_t> values, const QString& caption);
  QImage Render() const;
  int ParameterIndex() const { return parameter_; }

 signals:
  void Open(int parameter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int parameter_;
  std::array<uint16_t, kMaxLevel> values_{};
  QString caption_;
};

// The experience bars on black: level L as a bar `barWidth` wide at
// (L - 1) × barStep, up to (h - 1) × EXP(L) ÷ 10,000,000; off the scale a full
// bar in a darker red.
QImage RenderExperienceGraph(QSize size, int32_t basic, int32_t extra, int32_t acceleration, int barWidth,
                             int barStep);

// The class page's experience graph; a double click, Enter or Space opens the dialog.
class TExperienceGraph : public QWidget {
  Q_OBJECT

 public:
  explicit TExperienceGraph(QWidget* parent = nullptr);
  void SetValues(int32_t basic, int32_t extra, int32_t acceleration);

 signals:
  void Open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int32_t basic_ = 300, extra_ = 300, acceleration_ = 0;
};

// Fills a combo box with the names of a catalog, after "(None)" when asked.
void FillNameCombo(QComboBox* combo, const TCatalog& catalog, CodePage codePage, bool withNone);
// Keeps a combo box of many lines from measuring them all for its width.
void LimitComboWidth(QComboBox* combo);

// Adds "&Help" to the dialog's last button row (after AddOkCancelRow); it opens
// the manual at `topic` and stays disabled while no help window is installed.
void AddHelpButton(QWidget* dialog, QBoxLayout* layout, int topic);

// "Basic=%d; Extra=%d; Acceleration=%d"
QString ExperienceSummary(const TLcfPlayerBaseItem& record);

// "L%2d " and the skill's name ("?" for a missing skill).
QString LearnedSkillLine(int level, const TCatalog& skills, int32_t skillId, CodePage codePage);

// The learned skills of the shown record, with an empty line for adding.
// Edit (Enter, double click, "&Edit...") opens the learned skill dialog;
// Delete ("&Delete", Del) removes the entry.
class TLearnedSkillList : public QTreeWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxEntries = 500;

  TLearnedSkillList(TDataBaseContext& context, QWidget* parent = nullptr);
  void ShowRecord(TLcfPlayerBaseItem* record);
  void EditSelected();
  void DeleteSelected();
  std::function<void()> changed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void UpdateActions();

  TDataBaseContext& context_;
  TLcfPlayerBaseItem* record_ = nullptr;
  QAction* edit_;
  QAction* delete_;
};

// Gives the record a rank entry for every state and element, so that a mark set
// on any line is stored (saving trims them again).
void PrepareRanks(TLcfPlayerBaseItem& record, const TLcfDataBase& database);

// The "Experience Curve" and "Parameter Curves" dialogs over the record of an
// actor or a class; true when OK wrote their values into it.
bool EditExperienceCurve(QWidget* owner, TLcfPlayerBaseItem& record);
bool EditParameterCurves(QWidget* owner, TLcfPlayerBaseItem& record, int parameter);

// One line per record of `names`, marks off.
void FillMarkList(TMarkListBox* list, const TCatalog& names, CodePage codePage);

// The state and element rank lists of the actor, class and enemy pages, under
// their captions. A click reports the list (true: states), the ID the line
// stands for and the new rank.
class TRankLists {
 public:
  using Marked = std::function<void(bool state, int32_t id, uint8_t rank)>;
  TRankLists(QWidget* body, QBoxLayout* column, const TDataBaseContext& context,
             const QString& elementCaption, Marked marked);

  // Shows a record's ranks (any record with ConditionRank and AttributeRank).
  template <class Record>
  void Load(const Record& record) {
    for (int line = 0; line < states_->count(); ++line)
      states_->SetMark(line, record.ConditionRank(line + 1));
    for (int line = 0; line < elements_->count(); ++line)
      elements_->SetMark(line, record.AttributeRank(line + 1));
    states_->viewport()->update();
    elements_->viewport()->update();
  }

 private:
  TMarkListBox* states_;
  TMarkListBox* elements_;
};

// The "Parameters" group of the Actors and Classes pages: one curve per
// parameter, two by two; `open` runs when a curve asks for its dialog.
QGroupBox* ParameterGraphGroup(QWidget* body, std::array<TParameterGraph*, kParameterCount>& graphs,
                               const std::function<void(int parameter)>& open);

// The right column of the Actors and Classes pages: "Skills" over the state
// and element rank lists.
struct TSkillRankColumn {
  TSkillRankColumn(QWidget* body, TDataBaseContext& context, const QString& elementCaption,
                   std::function<void()> changed, TRankLists::Marked marked);

  QVBoxLayout* layout;
  TLearnedSkillList* skills;
  std::unique_ptr<TRankLists> ranks;
};

}  // namespace tessaly
