#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/evcmd/EvCmdModel.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

// Every declared dialog and every command that builds its line without one.
void RegisterBuiltCommandDialogs(CommandDialogRegistry& registry) {
  for (const auto& [code, decl] : EvCmdDecls()) {
    registry.Register(code,
                      [code = code](QWidget* owner, const EvCmdContext& context, TLcfEventScriptList& lines) {
                        return TFormEvCmdBase::Run(code, owner, context, lines);
                      });
  }
  for (const EventCodeInfo& info : EventCodes()) {
    if (info.Dialog() != DialogKind::Direct) continue;
    const int32_t code = info.code;
    registry.Register(code, [code](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
      lines = BuildDirectCommand(code, lines);
      return EvCmdResult{true, false};
    });
  }
}

}  // namespace tessaly
