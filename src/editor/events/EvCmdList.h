// The command pickers: the map and common event picker `TFormEvCmdList` (four
// tabs of up to 30 buttons) and the troop page picker `TFormEvCmdList2` (one
// panel of 40 buttons), both built from the command table. A button opens its
// command's dialog through the dialog registry; commands without a dialog of
// their own are made at once; a button whose dialog is not there is disabled.
#pragma once

#include <QPushButton>
#include <QTabWidget>
#include <map>

#include "editor/app/FormLcfBase.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

// The lines a command that needs no dialog makes: one line with its
// parameters at 0, or for a loop the whole block with an empty body.
TLcfEventScriptList DirectCommandLines(int32_t code);

class TFormEvCmdPicker : public TFormLcfBase {
  Q_OBJECT

 public:
  const TLcfEventScriptList& Lines() const { return lines_; }
  // The button of a code, or null when the picker does not offer it.
  QPushButton* ButtonOf(int32_t code) const;
  // What a click on the code's button does; true when the picker closed with lines.
  bool Choose(int32_t code);

 protected:
  TFormEvCmdPicker(QWidget* owner, const EvCmdContext& context, const CommandDialogRegistry& registry);
  QPushButton* AddButton(int32_t code, QWidget* parent);
  virtual void Chosen(int32_t code) { (void)code; }

 private:
  EvCmdContext context_;
  const CommandDialogRegistry& registry_;
  TLcfEventScriptList lines_;
  std::map<int32_t, QPushButton*> buttons_;
};

class TFormEvCmdList : public TFormEvCmdPicker {
  Q_OBJECT

 public:
  TFormEvCmdList(QWidget* owner, const EvCmdContext& context,
                 const CommandDialogRegistry& registry = CommandDialogRegistry::Shared());
  QTabWidget* Tabs() const { return tabs_; }

 protected:
  void Chosen(int32_t code) override;

 private:
  QTabWidget* tabs_ = nullptr;
};

class TFormEvCmdList2 : public TFormEvCmdPicker {
  Q_OBJECT

 public:
  TFormEvCmdList2(QWidget* owner, const EvCmdContext& context,
                  const CommandDialogRegistry& registry = CommandDialogRegistry::Shared());
};

// Runs the picker that fits the context (battle for a troop page) and gives
// its lines; false when cancelled.
bool PickEventCommand(QWidget* owner, const EvCmdContext& context, TLcfEventScriptList& lines);

}  // namespace tessaly
