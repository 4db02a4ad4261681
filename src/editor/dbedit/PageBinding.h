// Database pages declare their plain fields once, as binding rows: the
// control's object name, its label, its range and the record field it edits.
// One generic binder creates the controls, loads them from a record and writes
// every user change back, so pages keep hand-written code only for what draws
// or joins fields. A page without a record list (a single record such as the
// system settings) builds a binder itself and gives it its record in the hooks.
#pragma once

#include <QLabel>
#include <functional>
#include <map>
#include <vector>

#include "core/services/Prompter.h"
#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"

class QCheckBox;
class QComboBox;

namespace tessaly {

class TDashBox;
class TDialEdit;
class TOverEdit;

enum class BindKind { kDial, kText, kCheck, kCombo, kPick };

// A reference to a record of another list, shown in a dash box and chosen in a
// picker dialog: the box's text for a stored ID, and the picker, which gets
// the box's window as owner and returns true on OK with the ID it chose.
struct IdPicker {
  std::function<QString(int32_t id)> text;
  std::function<bool(QWidget* owner, int32_t& id)> pick;
};

struct FieldBinding {
  const char* objectName = "";
  const char* label = "";
  BindKind kind = BindKind::kDial;
  // Dial: the range. Text: max is the length. Combo: min is the value stored for
  // the first line (stored value = line + min).
  int min = 0;
  int max = 0;
  int increment = 1;         // dial: the step of its buttons, keys and wheel
  bool namesRecord = false;  // the list line shows this field
  std::function<int32_t*(TCatalogBaseItem&)> intField;
  std::function<uint8_t*(TCatalogBaseItem&)> byteField;  // instead of intField for one-byte fields
  std::function<bool*(TCatalogBaseItem&)> boolField;
  std::function<ByteString*(TCatalogBaseItem&)> textField;
  IdPicker picker;  // pick rows
};

template <class Rec, class Base, class T>
auto FieldOf(T Base::*field) {
  return [field](TCatalogBaseItem& record) { return &(static_cast<Rec&>(record).*field); };
}

// A row's name, label and kind; the binding functions below add the field.
inline FieldBinding RowOf(const char* name, const char* label, BindKind kind) {
  FieldBinding row;
  row.objectName = name;
  row.label = label;
  row.kind = kind;
  return row;
}

template <class Rec, class Base>
FieldBinding DialRow(const char* name, const char* label, int32_t Base::*field, int min, int max) {
  FieldBinding row = RowOf(name, label, BindKind::kDial);
  row.min = min;
  row.max = max;
  row.intField = FieldOf<Rec>(field);
  return row;
}

// A dial row whose buttons, keys and wheel move by `increment`.
template <class Rec, class Base>
FieldBinding SteppedDialRow(const char* name, const char* label, int32_t Base::*field, int min, int max,
                            int increment) {
  FieldBinding row = DialRow<Rec>(name, label, field, min, max);
  row.increment = increment;
  return row;
}

template <class Rec, class Base>
FieldBinding TextRow(const char* name, const char* label, ByteString Base::*field, int maxLength,
                     bool namesRecord = false) {
  FieldBinding row = RowOf(name, label, BindKind::kText);
  row.max = maxLength;
  row.namesRecord = namesRecord;
  row.textField = FieldOf<Rec>(field);
  return row;
}

template <class Rec, class Base>
FieldBinding CheckRow(const char* name, const char* label, bool Base::*field) {
  FieldBinding row = RowOf(name, label, BindKind::kCheck);
  row.boolField = FieldOf<Rec>(field);
  return row;
}

template <class Rec, class Base>
FieldBinding ComboRow(const char* name, const char* label, int32_t Base::*field, int firstValue) {
  FieldBinding row = RowOf(name, label, BindKind::kCombo);
  row.min = firstValue;
  row.intField = FieldOf<Rec>(field);
  return row;
}

// A combo box over a one-byte field.
template <class Rec, class Base>
FieldBinding ByteComboRow(const char* name, const char* label, uint8_t Base::*field, int firstValue) {
  FieldBinding row = RowOf(name, label, BindKind::kCombo);
  row.min = firstValue;
  row.byteField = FieldOf<Rec>(field);
  return row;
}

// A dash box over an ID field; a pick that keeps the ID changes nothing.
template <class Rec, class Base>
FieldBinding PickRow(const char* name, const char* label, int32_t Base::*field, IdPicker picker) {
  FieldBinding row = RowOf(name, label, BindKind::kPick);
  row.intField = FieldOf<Rec>(field);
  row.picker = std::move(picker);
  return row;
}

class TFieldBinder {
 public:
  struct Hooks {
    std::function<TCatalogBaseItem*()> record;  // the record edited, or null
    std::function<bool()> loading;              // true while the page loads a record
    std::function<void(const FieldBinding&)> written;
  };

  TFieldBinder(std::vector<FieldBinding> rows, CodePage codePage, IPrompter& prompter);

  // Creates every control as a child of `parent` (with its label where it has
  // one) and connects its changes.
  void Build(QWidget* parent, Hooks hooks);
  // Sets every control from the record; the caller holds its loading flag.
  void Load(TCatalogBaseItem& record);

  const std::vector<FieldBinding>& Rows() const { return rows_; }
  QWidget* Control(const char* objectName) const;
  QLabel* Label(const char* objectName) const;
  template <class T>
  T* As(const char* objectName) const {
    return static_cast<T*>(Control(objectName));
  }

 private:
  QWidget* Create(const FieldBinding& row, QWidget* parent);
  void Write(const FieldBinding& row, QWidget* control);
  // Runs a pick row's picker on the shown record and stores a changed ID.
  void Pick(const FieldBinding& row, TDashBox* box);

  std::vector<FieldBinding> rows_;
  CodePage codePage_;
  IPrompter& prompter_;
  Hooks hooks_;
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QLabel*> labels_;
};

}  // namespace tessaly
