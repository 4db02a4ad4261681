// What the map views of the panel's windows share: where they find their tile
// sets (the database's tile set records, the materials of the open project and
// the RTP) and their zoom buttons.
#pragma once

#include "editor/mapedit/MapViewer.h"

class QBoxLayout;
class QLabel;

namespace tessaly {

class TLcfDataBase;
class TRuntimeData;

// The tile set settings of a database tile set ID (none without a database).
TFormMapViewer::TileSetLookup TileSetLookupOf(const TLcfDataBase* database);
// Materials of the project folder, then the RTP, as they are at each lookup.
MaterialResolver ProjectMaterialResolver(TRuntimeData& data);
// A row of buttons "1:1", "1:2", "1:4" (cell sizes 32, 16, 8) for `view` and a
// label named `labelName`, added to `layout`; returns the label.
QLabel* AddZoomRow(QBoxLayout* layout, TFormMapViewer* view, const QString& labelName);

}  // namespace tessaly
