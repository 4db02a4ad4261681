#pragma once
// The one table from a command code to the dialog that edits it. Both command
// pickers (map and battle) ask it whether a code has a dialog and run it through it;
// a picker button whose code has no dialog stays disabled.
#include <cstdint>
#include <functional>
#include <map>

#include "core/events/EventScriptConverter.h"
#include "core/events/LD_Event.h"

class QWidget;

namespace tessaly {

class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
class TLcfEventItem;
class TLcfMonGroupItem;

// What a command dialog works in. A missing map means a troop page, unless the
// script belongs to a common event (which has no map either).
struct EvCmdContext {
  int32_t eventId = 0;
  TLcfEventItem* event = nullptr;  // the event copy being edited, with its current name
  TLcfMap* map = nullptr;
  TLcfMapTree* mapTree = nullptr;
  TLcfMonGroupItem* troop = nullptr;
  TLcfDataBase* database = nullptr;
  bool commonEvent = false;

  bool InTroopPage() const { return map == nullptr && !commonEvent; }
  EventScriptContext ForText() const;
};

// The outcome of one dialog run.
struct EvCmdResult {
  bool accepted = false;         // closed with OK: lines hold the new command
  bool databaseChanged = false;  // a picker renamed switches or variables
};

// lines: on entry the command being edited with its block (empty for a new
// command); on OK the command's new lines, opener at indent 0, bodies at 1.
using CommandDialogRunner =
    std::function<EvCmdResult(QWidget* owner, const EvCmdContext& context, TLcfEventScriptList& lines)>;

class CommandDialogRegistry {
 public:
  // The editor's registry, filled with every built dialog on first use.
  static CommandDialogRegistry& Shared();

  void Register(int32_t code, CommandDialogRunner runner);
  bool Has(int32_t code) const;
  EvCmdResult Run(int32_t code, QWidget* owner, const EvCmdContext& context,
                  TLcfEventScriptList& lines) const;

 private:
  std::map<int32_t, CommandDialogRunner> runners_;
};

// Adds every command dialog that is built; defined beside the dialogs.
void RegisterBuiltCommandDialogs(CommandDialogRegistry& registry);

}  // namespace tessaly
