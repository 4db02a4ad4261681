// Building blocks of the simpler database pages: groups of bound controls laid
// out as label and control rows, combo boxes filled from fixed captions, and
// the boxes that show and pick a sound or a material file of a record.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "core/database/IdByteArray.h"
#include "core/database/LD_Sound.h"
#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

class TLcfDataBase;

// A group box holding the named bound controls, one row each: the label left of
// its control, a check box across both columns. A null name leaves its row
// free for a control the page adds itself.
QGroupBox* BoundGroup(const TFieldBinder& binder, QWidget* parent, const QString& title,
                      std::initializer_list<const char*> names);

void FillComboLines(QComboBox* combo, std::initializer_list<const char*> captions);

// The text of a sound or material reference; "(OFF)" or "(None)" for nothing.
QString SoundText(const TLcfSound& sound, CodePage codePage);
QString MaterialText(const ByteString& name, CodePage codePage);

// A dash box over a sound of the current record. Its button opens the installed
// sound picker and stays disabled without one. `sound` gives the record's
// sound (null without a record); `changed` runs after a pick.
class TSoundBox : public TDashBox {
  Q_OBJECT

 public:
  TSoundBox(CodePage codePage, std::function<TLcfSound*()> sound, std::function<void()> changed,
            QWidget* parent);
  void Refresh();
  void Pick();

 private:
  CodePage codePage_;
  std::function<TLcfSound*()> sound_;
  std::function<void()> changed_;
};

// A dash box over a material file name of the current record, picked from
// `folder` through the installed material picker.
class TMaterialBox : public TDashBox {
  Q_OBJECT

 public:
  TMaterialBox(const char* folder, CodePage codePage, std::function<ByteString*()> name,
               std::function<void()> changed, QWidget* parent);
  void Refresh();
  void Pick();

 private:
  std::string folder_;
  CodePage codePage_;
  std::function<ByteString*()> name_;
  std::function<void()> changed_;
};

// A dash box whose text and pick are given by its page; `pick` is called only
// while `available` held at construction (else the button stays disabled) and
// returns true after a change.
class TPickBox : public TDashBox {
  Q_OBJECT

 public:
  TPickBox(bool available, std::function<QString()> text, std::function<bool(QWidget*)> pick,
           std::function<void()> changed, QWidget* parent);
  void Refresh() { SetText(text_()); }

 private:
  std::function<QString()> text_;
  std::function<bool(QWidget*)> pick_;
  std::function<void()> changed_;
};

// Combo boxes over a counted list (party members, menu commands) whose line
// is the entry's value, 0 "(None)". A combo shows its entry; those after the
// first empty one are closed and show "(None)".
void ShowCountedChain(std::span<QComboBox* const> combos, const std::function<int(int slot)>& entry);

// The list's count, reading and writing entries (writing 0 cuts the list).
struct CountedList {
  std::function<int()> count;
  std::function<void(int count)> setCount;
  std::function<void(int slot, int value)> setEntry;
};
// Stores the choice of `slot`: a value in the first empty slot lengthens the
// list by one, (None) cuts it there.
void ChooseCountedEntry(const CountedList& list, int slot, int value);

// The text of a reference to a record of `catalog`: "0001:name", or "?" after
// the number for an ID the catalog does not hold.
QString ReferenceText(const TCatalog& catalog, int32_t id, CodePage codePage);
// The text of a switch reference (see ReferenceText).
QString SwitchReferenceText(const TLcfDataBase& database, int32_t id, CodePage codePage);

// A dash box over a switch ID of the current record, picked through the
// installed switch picker (its button stays disabled without one).
class TSwitchBox : public TDashBox {
  Q_OBJECT

 public:
  TSwitchBox(TLcfDataBase& database, CodePage codePage, std::function<int32_t*()> id,
             std::function<void()> changed, QWidget* parent);
  void Refresh();
  void Pick();

 private:
  TLcfDataBase& database_;
  CodePage codePage_;
  std::function<int32_t*()> id_;
  std::function<void()> changed_;
};

// Opens a record's per-state and per-element flags for every state and element
// of the database, so that each can be set (saving trims them again).
void PrepareEffectFlags(EffectFlags& record, const TLcfDataBase& database);

// One line per record of `names`, each with a check box over one flag of the
// current record; `get` and `set` reach the flag by ID (get is called only with
// a record shown).
class TFlagList : public QListWidget {
  Q_OBJECT

 public:
  TFlagList(const TCatalog& names, CodePage codePage, std::function<uint8_t(int32_t id)> get,
            std::function<void(int32_t id, uint8_t flag)> set, QWidget* parent);
  // Shows the flags of the current record.
  void Refresh();

 signals:
  void Changed();

 private:
  std::function<uint8_t(int32_t)> get_;
  std::function<void(int32_t, uint8_t)> set_;
};

}  // namespace tessaly
