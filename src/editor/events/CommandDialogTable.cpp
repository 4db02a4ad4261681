#include "core/events/EventCode.h"
#include "editor/app/RuntimeData.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/evcmd/EvCmdModel.h"
#include "editor/events/CommandDialogRegistry.h"
#include "editor/events/MoveRouteEditor.h"

namespace tessaly {

namespace {

constexpr int kRouteFirstParam = 4;  // target, frequency, repeat, skip, then the route bytes

CodePage CommandCodePage() {
  const EvCmdServices& services = EvCmdServices::Shared();
  if (services.runtime != nullptr && !services.runtime->ProjectFolder().empty())
    return ProjectCodePage(services.runtime->ProjectFolder());
  return services.codePage;
}

// Set Move Route in the Event Editor's "Move Route" editor, with its target and
// frequency. A route that does not decode whole opens the command's own dialog,
// which shows what decoded and keeps the rest untouched.
EvCmdResult RunSetMoveRoute(QWidget* owner, const EvCmdContext& context, TLcfEventScriptList& lines) {
  const bool editing = lines.Count() > 0 && lines.Line(0).code == evcode::kMoveEvent;
  std::vector<int32_t> params = editing ? lines.Line(0).params : std::vector<int32_t>{};
  params.resize(std::max<size_t>(params.size(), kRouteFirstParam), 0);
  const DecodedRoute decoded =
      DecodeRouteParams(std::vector<int32_t>(params.begin() + kRouteFirstParam, params.end()));
  if (!decoded.complete) return TFormEvCmdBase::Run(evcode::kMoveEvent, owner, context, lines);

  TLcfMoveRoute route;
  route.commands = decoded.commands;
  route.repeat = editing ? params[2] != 0 : false;
  route.skipIfBlocked = editing && params[3] != 0;
  MoveRouteSetup setup;
  setup.route = &route;
  setup.newCommand = !editing;
  if (editing) {
    setup.target = params[0];
    setup.frequency = params[1];
  }
  setup.map = context.map;
  setup.eventId = context.eventId;
  if (context.event != nullptr) setup.eventName = context.event->name;
  setup.database = context.database;
  setup.codePage = CommandCodePage();
  if (!RunMoveRouteEditor(owner, setup)) return {};

  TLcfEventScriptLine line{
      evcode::kMoveEvent,
      0,
      {},
      {setup.target, setup.frequency, route.repeat ? 1 : 0, route.skipIfBlocked ? 1 : 0}};
  const std::vector<int32_t> bytes = EncodeRouteParams(route.commands);
  line.params.insert(line.params.end(), bytes.begin(), bytes.end());
  lines.Clear();
  lines.Append(std::move(line));
  return {true, false};
}

}  // namespace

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
  registry.Register(evcode::kMoveEvent, &RunSetMoveRoute);
}

}  // namespace tessaly
