// "Attack Patterns": one action of an enemy, its list texts and the dialog
// that edits a copy of it.
#pragma once

#include <QDialog>
#include <memory>

#include "core/database/DataBaseObj.h"
#include "core/database/LD_Monster.h"
#include "core/services/Prompter.h"
#include "core/text/CodePage.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

inline constexpr std::string_view kInvalidConditionText = "Invalid parameters for movement.";

struct ConditionLimits {
  int firstMin, firstMax;
  int secondMin, secondMax;
  bool range;  // the second value must not lie below the first
};
// The limits of a condition type's two values (all 0 for "Always" and "Switch").
ConditionLimits ConditionLimitsOf(uint8_t conditionType);

// The "Behaviour" and "Condition" column texts of an action.
QString ActionBehaviourText(const TLcfMonsterActItem& act, const TLcfDataBase& database, CodePage codePage);
QString ActionConditionText(const TLcfMonsterActItem& act, const TLcfDataBase& database, CodePage codePage);

// Sets the condition type with its initial values: the first at its minimum,
// the second at its minimum for "Turn Count", else at its maximum.
void ChooseConditionType(TLcfMonsterActItem& act, uint8_t conditionType);
// False for a range condition whose second value lies below the first.
bool ConditionValuesValid(const TLcfMonsterActItem& act);

class TFormEDMonsterAct : public QDialog {
  Q_OBJECT

 public:
  TFormEDMonsterAct(TLcfMonsterActItem& act, TLcfDataBase& database, CodePage codePage, IPrompter& prompter,
                    QWidget* owner = nullptr);
  ~TFormEDMonsterAct() override;

  void ConditionTypeChange();
  void ButtonOkClick();

 private:
  void Load();
  void UpdateView();

  TLcfMonsterActItem& act_;
  IPrompter& prompter_;
  std::unique_ptr<TFieldBinder> binder_;
  bool loading_ = false;
};

}  // namespace tessaly
