/*
 * Maps each command code to the runner that edits it. The shared registry is a function-local
 * static filled by RegisterBuiltCommandDialogs on the first call to Shared().
 */
#include "editor/events/CommandDialogRegistry.h"

#include <utility>

namespace tessaly {

// Every field except commonEvent is carried over.
EventScriptContext EvCmdContext::ForText() const {
  EventScriptContext text;
  text.eventId = eventId;
  text.event = event;
  text.map = map;
  text.mapTree = mapTree;
  text.troop = troop;
  text.database = database;
  return text;
}

CommandDialogRegistry& CommandDialogRegistry::Shared() {
  static CommandDialogRegistry registry = [] {
    CommandDialogRegistry filled;
    RegisterBuiltCommandDialogs(filled);
    return filled;
  }();
  return registry;
}

void CommandDialogRegistry::Register(int32_t code, CommandDialogRunner runner) {
  // Registering a code again replaces its earlier runner, so the last registration wins.
  runners_[code] = std::move(runner);
}

bool CommandDialogRegistry::Has(int32_t code) const {
  return runners_.count(code) != 0;
}

EvCmdResult CommandDialogRegistry::Run(int32_t code, QWidget* owner, const EvCmdContext& context,
                                       TLcfEventScriptList& lines) const {
  auto found = runners_.find(code);
  // An unknown code gives a default result, not accepted and database unchanged, and leaves the
  // lines untouched.
  if (found == runners_.end()) return {};
  return found->second(owner, context, lines);
}

}  // namespace tessaly
