// "Variable": picks a variable and edits variable names.
#pragma once

#include "core/database/DataBaseObj.h"
#include "editor/dbedit/SelNamedId.h"

namespace tessaly {

// Binds the shared picker to the database's variables and to TDataBaseMemory::lastVariableId,
// which the picker reads when it opens and sets on OK.
class TFormSelVariable : public TFormSelNamedId {
  Q_OBJECT

 public:
  TFormSelVariable(TLcfDataBase& database, CodePage codePage, IPrompter& prompter, QWidget* owner = nullptr)
      : TFormSelNamedId({"Variable", &TDataBaseMemory::lastVariableId}, database.variables, codePage,
                        prompter, owner) {
    setObjectName(QStringLiteral("FormSelVariable"));
  }
};

}  // namespace tessaly
