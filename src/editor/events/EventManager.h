// `TLcfEventManager`: the map-side operations on the event layer that open a
// window: open or create the event on a tile in the event editor, the quick
// transfer event and the vehicle start positions. Copy, cut, paste, delete and
// the player start need no window and are the map editor's event cells.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics/MaterialSource.h"
#include "core/services/Prompter.h"
#include "core/text/CodePage.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

class IClipboard;
class TFormEDEvent;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;

struct EventManagerServices {
  TLcfDataBase* database = nullptr;
  CodePage codePage = CodePage::Cp932;
  IPrompter* prompter = nullptr;
  IClipboard* clipboard = nullptr;  // null: the system clipboard
  MaterialResolver resolver;
  std::function<QImage(int32_t tileId)> tileImage;  // the preview of a tile page
  const CommandDialogRegistry* registry = nullptr;  // null: the shared one
  // Runs a window modally; tests replace it to drive the window.
  std::function<int(QDialog&)> run;
};

inline constexpr int kTransferCode = 10810;

class TLcfEventManager {
 public:
  TLcfEventManager(QWidget* owner, TLcfMap& map, TLcfMapTree& mapTree, EventManagerServices services);

  // The event ID on the tile, 60001 + k for start position k, else 0.
  int Find(int x, int y) const;
  // Opens the event on the tile in the event editor; on an empty tile a new
  // event with the lowest free ID (none when all 5000 are used). True when
  // the map changed.
  bool Edit(int x, int y, int32_t graphicIndex = 0);
  // Whether the quick transfer event can be made (its dialog exists).
  bool CanQuickTransfer() const;
  // On an empty tile: a player-touch event that hides the screen, transfers
  // the player as the Transfer Player dialog says and shows the screen again.
  bool QuickTransfer(int x, int y);

  void SetCodePage(CodePage codePage) { services_.codePage = codePage; }

  // Called after every change of the map.
  std::function<void()> onChanged;

 private:
  int FreeEventId() const;
  void Changed();
  const CommandDialogRegistry& Registry() const;

  QWidget* owner_;
  TLcfMap& map_;
  TLcfMapTree& mapTree_;
  EventManagerServices services_;
};

// The name "EV%.4d" of a new event.
ByteString NewEventName(int32_t id);

// The page 1 script of a quick transfer event around the dialog's lines.
TLcfEventScriptList QuickTransferScript(const TLcfEventScriptList& transferLines);

}  // namespace tessaly

namespace tessaly {

class TFormMapEditor;
class TRuntimeData;

// The editor's event manager over the shared map and map tree, with the
// project's pickers, texts and materials, wired to the map editor's event
// layer hooks (double click, Enter, "Create Event...", "Edit Event...", the
// transfer event and the vehicle start). `changed` follows every change.
std::unique_ptr<TLcfEventManager> ConnectEventManager(TFormMapEditor& mapEditor, TLcfMap& map,
                                                      TLcfMapTree& mapTree, TLcfDataBase& database,
                                                      TRuntimeData& data, std::function<void()> changed);

}  // namespace tessaly
