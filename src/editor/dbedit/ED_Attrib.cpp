/*
 * Builds the "Elements" database page, which edits TLcfAttribItem records. A table of field rows
 * ties each widget name to a record member and its limits. The constructor binds that table, fills
 * the type combo and places the bound widgets in two groups stacked in one column, then calls
 * Start().
 */
#include "editor/dbedit/ED_Attrib.h"

#include <QVBoxLayout>

#include "editor/dbedit/PageForms.h"

namespace tessaly {

namespace {

using A = TLcfAttribItem;

// Each row's first string is the key the constructor later uses to look up or group that widget,
// so renaming a row means renaming those references too.
std::vector<FieldBinding> AttribFields() {
  return {
      TextRow<A>("OverEdit1", "Name", &A::name, 8, true),
      ByteComboRow<A>("ComboBox1", "Attribute Type", &A::type, A::kPhysical),
      DialRow<A>("DialEdit1", "A", &A::multiplierA, -9999, 99999),
      DialRow<A>("DialEdit2", "B", &A::multiplierB, -9999, 99999),
      DialRow<A>("DialEdit3", "C", &A::multiplierC, -9999, 99999),
      DialRow<A>("DialEdit4", "D", &A::multiplierD, -9999, 99999),
      DialRow<A>("DialEdit5", "E", &A::multiplierE, -9999, 99999),
  };
}

}  // namespace

TFormEDAttrib::TFormEDAttrib(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Elements", clipformat::kAttributes}, context.database.attributes,
                        owner) {
  setObjectName(QStringLiteral("FormEDAttrib"));
  TFieldBinder& b = Bind(AttribFields());
  // The combo is reached through the binder by its row name, so its lines can only be filled after
  // Bind.
  FillComboLines(b.As<QComboBox>("ComboBox1"), {"Physical", "Magical"});
  auto* column = new QVBoxLayout(Body());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BoundGroup(b, Body(), QString(), {"OverEdit1", "ComboBox1"}));
  column->addWidget(BoundGroup(b, Body(), QStringLiteral("Damage Multiplier (%)"),
                               {"DialEdit1", "DialEdit2", "DialEdit3", "DialEdit4", "DialEdit5"}));
  column->addStretch(1);
  // Called last, once every bound widget has been placed in the layout.
  Start();
}

TFormDataBaseBase* CreateAttribPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDAttrib(context, tab, owner);
}

}  // namespace tessaly
