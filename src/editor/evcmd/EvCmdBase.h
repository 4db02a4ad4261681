// TFormEvCmdBase: the one window of every command dialog. It builds its
// controls from the dialog's binding rows, keeps them and the state in step,
// and on OK turns the state into the command's lines. The window object is
// named after the dialog class without its "T" ("FormEvCmd10220").
#pragma once

#include <QPushButton>
#include <functional>
#include <vector>

#include "editor/app/FormLcfBase.h"
#include "editor/evcmd/EvCmdModel.h"

class QVBoxLayout;

namespace tessaly {

class TFormEvCmdBase : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEvCmdBase(QWidget* owner, const EvCmdDecl& decl, const EvCmdContext& context,
                 const TLcfEventScriptList& lines, TEvCmdMemory& memory);

  const EvCmdState& State() const { return state_; }
  // The new lines after OK.
  const TLcfEventScriptList& Lines() const { return lines_; }
  bool DatabaseChanged() const { return databaseChanged_; }

  void ButtonOkClick();

  // The registry's runner for a declared dialog: shows it modally and on OK
  // replaces `lines`.
  static EvCmdResult Run(int32_t code, QWidget* owner, const EvCmdContext& context,
                         TLcfEventScriptList& lines);

 private:
  struct Binding {
    const EvRow* row;
    std::vector<QWidget*> widgets;  // enabled with the row
    std::function<void()> load;     // controls from the state
  };

  // A group box (or the tab control) as built, before it is placed.
  struct Placed {
    QWidget* widget;
    bool across;  // stands alone across the columns
  };

  void BuildControls();
  void PlaceInColumns(QVBoxLayout& target, const std::vector<Placed>& items) const;
  void ShowPageOfTheChoice();
  // The controls of one row, by block.
  Binding Bind(const EvRow& row);
  Binding BindRadio(const EvRow& row);
  Binding BindCheck(const EvRow& row);
  Binding BindNumber(const EvRow& row);  // and Range
  Binding BindSlider(const EvRow& row);
  Binding BindMinSec(const EvRow& row);
  Binding BindList(const EvRow& row);   // Combo, Transition, DataList, EventRef, TroopMember
  Binding BindIdBox(const EvRow& row);  // Switch, Variable
  Binding BindText(const EvRow& row);
  Binding BindMemo(const EvRow& row);
  Binding BindMaterial(const EvRow& row);  // Music, Sound, Face, Character, Material
  Binding BindPosition(const EvRow& row);
  Binding BindRoute(const EvRow& row);
  Binding BindItemList(const EvRow& row);
  // A structural change (a choice): fit the state and reload every control.
  void Changed();
  // A value typed in: only the enabling follows.
  void Edited();
  void LoadControls();
  void UpdateEnabling();

  QString Text(const ByteString& bytes) const;
  ByteString Bytes(const QString& text, const ByteString& original) const;

  const EvCmdDecl& decl_;
  EvCmdContext context_;
  TLcfEventScriptList original_;
  TLcfEventScriptList lines_;
  TEvCmdMemory& memory_;
  EvCmdState state_;
  CodePage codePage_ = CodePage::Cp932;
  bool databaseChanged_ = false;
  bool loading_ = false;
  std::vector<Binding> bindings_;
  QPushButton* buttonOk_ = nullptr;
};

}  // namespace tessaly
