/*
 * Carries out the map-side event actions that need a window: opening or creating the event on a
 * tile in the event editor, and building a quick transfer event from the Transfer Player dialog.
 * TLcfEventManager holds references to the map and map tree plus a services bundle. Each write it
 * makes to the map is followed by Changed, which marks the map modified and calls onChanged.
 * ConnectEventManager fills the services from the runtime data and installs the map editor's
 * hooks. Each hook refreshes the code page before acting.
 */
#include "editor/events/EventManager.h"

#include <cstdio>

#include "core/events/EventCode.h"
#include "core/graphics/PrismSheet.h"
#include "core/mapedit/MapEventCells.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/project/MaterialLookup.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/events/ED_Event.h"
#include "editor/events/ScriptListModel.h"
#include "editor/mapedit/MapEditor.h"
#include "editor/mapedit/MapPosSetter.h"
#include "editor/mapedit/MapTileSource.h"

namespace tessaly {

namespace {

constexpr int32_t kEraseScreen = 11010;
constexpr int32_t kShowScreen = 11020;
constexpr uint8_t kTriggerPlayerTouch = 1;

}  // namespace

// The ID is zero-padded to at least four digits, so 7 gives EV0007, while 12345 prints in full as
// EV12345, which still fits the 16-byte buffer.
ByteString NewEventName(int32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "EV%.4d", id);
  return ByteString(text);
}

// The dialog's lines are wrapped between an erase-screen line and a show-screen line. Any
// end-of-script line the dialog produced is dropped, so the show-screen line directly follows the
// transfer and the default-constructed line appended last closes the script.
TLcfEventScriptList QuickTransferScript(const TLcfEventScriptList& transferLines) {
  TLcfEventScriptList script;
  script.Append({kEraseScreen, 0, {}, {-1}});
  for (const TLcfEventScriptLine& line : transferLines) {
    if (line.code != evcode::kEndOfScript) script.Append(line);
  }
  script.Append({kShowScreen, 0, {}, {-1}});
  script.Append({});
  return script;
}

TLcfEventManager::TLcfEventManager(QWidget* owner, TLcfMap& map, TLcfMapTree& mapTree,
                                   EventManagerServices services)
    : owner_(owner), map_(map), mapTree_(mapTree), services_(std::move(services)) {
  // A missing runner falls back to exec, so Edit can call services_.run unconditionally.
  if (!services_.run) services_.run = [](QDialog& dialog) { return dialog.exec(); };
}

const CommandDialogRegistry& TLcfEventManager::Registry() const {
  // Without a registry in the services, the shared one is used.
  return services_.registry ? *services_.registry : CommandDialogRegistry::Shared();
}

// The event grid is rebuilt on every call, so it reflects the map's current events. Negative cell
// values are reported as 0, meaning an empty tile.
int TLcfEventManager::Find(int x, int y) const {
  TLcfEventMap grid;
  grid.Build(mapTree_, map_);
  return std::max(grid.CellAt(x, y), 0);
}

// Scans upward from 1 for the lowest unused ID. It returns 0 when every ID up to the cell limit is
// taken, and both callers treat that as failure.
int TLcfEventManager::FreeEventId() const {
  for (int id = 1; id <= TMapEventCells::kMaxEventId; ++id) {
    if (!map_.events.FindById(id)) return id;
  }
  return 0;
}

void TLcfEventManager::Changed() {
  map_.SetModified();
  if (onChanged) onChanged();
}

bool TLcfEventManager::Edit(int x, int y, int32_t graphicIndex) {
  const int found = Find(x, y);
  // A tile holding a start position is not an event and is never opened in the event editor.
  if (TLcfEventMap::StartKindOf(found) >= 0) return false;
  TLcfEventItem fresh;
  const TLcfEventItem* event = found > 0 ? map_.events.FindById(found) : nullptr;
  const int32_t id = event ? event->Id() : FreeEventId();
  if (id == 0) return false;
  // A new event is built locally and only reaches the map through store, so cancelling the editor
  // leaves the map untouched.
  if (!event) {
    fresh.SetId(id);
    fresh.name = NewEventName(id);
    fresh.x = x;
    fresh.y = y;
    // The new event's first page takes the graphic index the caller passed.
    fresh.pages.ItemAt(0)->graphicIndex = graphicIndex;
    event = &fresh;
  }
  bool changed = false;
  EventEditorSetup setup;
  setup.eventId = id;
  setup.event = event;
  setup.map = &map_;
  setup.mapTree = &mapTree_;
  setup.database = services_.database;
  setup.codePage = services_.codePage;
  // The editor is told the event is new exactly when event points at the local fresh item, which
  // has to outlive the editor below.
  setup.isNew = event == &fresh;
  setup.prompter = services_.prompter;
  setup.clipboard = services_.clipboard;
  setup.resolver = services_.resolver;
  setup.tileImage = services_.tileImage;
  // Each store writes the edited event back under the opened ID and forces it onto the tile it was
  // opened from. changed records whether any store happened, and it is captured by reference
  // because the editor runs inside this call.
  setup.store = [this, id, x, y, &changed](const TLcfEventItem& edited) {
    TLcfEventItem& target = map_.events.Obtain(id);
    target.Assign(edited);
    target.x = x;
    target.y = y;
    changed = true;
    Changed();
  };
  TFormEDEvent editor(owner_, std::move(setup));
  CenterOverOwner(&editor);
  // The runner's result is ignored; only calls to store decide the return value.
  services_.run(editor);
  return changed;
}

bool TLcfEventManager::CanQuickTransfer() const {
  return Registry().Has(kTransferCode);
}

bool TLcfEventManager::QuickTransfer(int x, int y) {
  // Works only on a tile with neither an event nor a start position, and only while the transfer
  // dialog is registered.
  if (!CanQuickTransfer() || Find(x, y) != 0) return false;
  const int32_t id = FreeEventId();
  if (id == 0) return false;
  TLcfEventItem event(id);
  event.name = NewEventName(id);
  event.x = x;
  event.y = y;
  EvCmdContext context{id, &event, &map_, &mapTree_, nullptr, services_.database};
  TLcfEventScriptList lines;
  // Cancelling the dialog, or getting no lines from it, abandons the local event before anything
  // is written to the map.
  if (!Registry().Run(kTransferCode, owner_, context, lines).accepted || lines.Count() == 0) return false;
  TLcfEventPageItem& page = *event.pages.ItemAt(0);
  page.script = QuickTransferScript(lines);
  page.trigger = kTriggerPlayerTouch;
  // The event reaches the map only once its first page script and trigger are complete, and
  // Changed follows.
  map_.events.Obtain(id).Assign(event);
  Changed();
  return true;
}

}  // namespace tessaly

namespace tessaly {

std::unique_ptr<TLcfEventManager> ConnectEventManager(TFormMapEditor& mapEditor, TLcfMap& map,
                                                      TLcfMapTree& mapTree, TLcfDataBase& database,
                                                      TRuntimeData& data, std::function<void()> changed) {
  EventManagerServices services;
  services.database = &database;
  services.prompter = &data.Prompter();
  services.resolver = ProjectMaterialResolver(data);
  // Draws one tile into a 32x32 board pre-filled with grey, then wraps its pixels as 16-bit RGB
  // with a 64-byte row stride (2 bytes per pixel). copy() detaches the image from the board, which
  // is destroyed when the lambda returns. mapEditor is held by reference, so it must outlive this
  // hook.
  services.tileImage = [&mapEditor](int32_t tileId) {
    constexpr int kTile = 32;
    TPrismBoard board(kTile, kTile);
    board.FillRect({0, 0, kTile, kTile}, Rgb565(192, 192, 192));
    mapEditor.Graphic().DrawTile(board, 0, 0, 0, tileId, false, kTile);
    QImage image(reinterpret_cast<const uchar*>(board.Row(0)), kTile, kTile, kTile * 2, QImage::Format_RGB16);
    return image.copy();
  };
  auto manager = std::make_unique<TLcfEventManager>(&mapEditor, map, mapTree, std::move(services));
  manager->onChanged = std::move(changed);
  TLcfEventManager* events = manager.get();
  // The project, and with it the code page, may change between two calls.
  auto withCodePage = [events, &data] { events->SetCodePage(ProjectCodePage(data.ProjectFolder())); };
  // The hooks hold the raw manager pointer, so the returned unique_ptr must stay alive as long as
  // the map editor can call them.
  mapEditor.onEditEvent = [events, withCodePage](CellPoint cell, bool) {
    withCodePage();
    events->Edit(cell.x, cell.y);
  };
  // The transfer hook is installed only when the dialog is registered at connect time; otherwise
  // the map editor's hook is left as it was.
  if (events->CanQuickTransfer()) {
    mapEditor.onCreateTransferEvent = [events, withCodePage](CellPoint cell) {
      withCodePage();
      events->QuickTransfer(cell.x, cell.y);
    };
  }
  return manager;
}

}  // namespace tessaly
