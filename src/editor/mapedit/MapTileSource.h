// What the map views of the panel's windows share: where they find their tile
// sets (the database's tile set records, the materials of the open project and
// the RTP) and their zoom buttons.
#pragma once

#include "editor/mapedit/MapViewer.h"

class QBoxLayout;

namespace tessaly {

class TLcfDataBase;
class TRuntimeData;

// The tile set settings of a database tile set ID (none without a database).
TFormMapViewer::TileSetLookup TileSetLookupOf(const TLcfDataBase* database);
// Materials of the project folder, then the RTP, as they are at each lookup.
MaterialResolver ProjectMaterialResolver(TRuntimeData& data);
// Buttons "1:1", "1:2", "1:4" (cell sizes 32, 16, 8) for `view`, added to `row`.
void AddZoomButtons(QBoxLayout* row, TFormMapViewer* view);

}  // namespace tessaly
