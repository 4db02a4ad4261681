/*
 * Registers runners for codes 5001 to 5005 that need no dialog. Each replaces the list with one
 * line of that code, with the code's parameter count, or none when FindEventCode does not know the
 * code.
 */
#include "editor/app/DirectCommands.h"

#include "core/events/EventCode.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

void RegisterDirectCommands(CommandDialogRegistry& registry) {
  for (int32_t code = 5001; code <= 5005; ++code) {
    registry.Register(code, [code](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
      const EventCodeInfo* info = FindEventCode(code);
      TLcfEventScriptLine line;
      line.code = code;
      line.SetParamCount(info ? info->paramCount : 0);
      lines.Clear();
      lines.Append(std::move(line));
      return EvCmdResult{true, false};
    });
  }
}

}  // namespace tessaly
