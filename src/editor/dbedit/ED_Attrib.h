// "Elements": the attribute page of the database window.
#pragma once

#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

class TFormEDAttrib : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDAttrib(TDataBaseContext& context, int tab, QWidget* owner);
};

TFormDataBaseBase* CreateAttribPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
