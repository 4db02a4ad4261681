// "System 2": menu commands, screen frame, battle interface skin and the
// battler flip option of the system record.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <array>

#include "core/database/LD_System.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

inline constexpr int kMenuCommandSlots = 8;

class TFormEDSystem2 : public TFormDataBaseBase {
  Q_OBJECT

 public:
  TFormEDSystem2(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfSystem& System() const { return context_.database.system; }
  void MenuCommandChange(int slot);
  // The hidden "&Expert Settings..." button: asks the extension whether the
  // user may go on (false without it).
  bool ButtonExpertClick();

 private:
  void Load();

  bool loading_ = false;
  std::array<QComboBox*, kMenuCommandSlots> commands_{};
  QCheckBox* frameShown_;
  QCheckBox* flip_;
  TPickBox* frame_;
  TPickBox* skin_;
};

TFormDataBaseBase* CreateSystem2Page(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
