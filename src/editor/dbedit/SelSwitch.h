// "Switch": picks a switch and edits switch names.
#pragma once

#include "core/database/DataBaseObj.h"
#include "editor/dbedit/SelNamedId.h"

namespace tessaly {

class TFormSelSwitch : public TFormSelNamedId {
  Q_OBJECT

 public:
  TFormSelSwitch(TLcfDataBase& database, CodePage codePage, IPrompter& prompter, QWidget* owner = nullptr)
      : TFormSelNamedId({"Switch", &TDataBaseMemory::lastSwitchId}, database.switches, codePage, prompter,
                        owner) {
    setObjectName(QStringLiteral("FormSelSwitch"));
  }
};

}  // namespace tessaly
