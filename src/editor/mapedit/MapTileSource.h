// Where map views find their tile sets: the database's tile set records and
// the materials of the open project and the RTP.
#pragma once

#include "editor/mapedit/MapViewer.h"

namespace tessaly {

class TLcfDataBase;
class TRuntimeData;

// The tile set settings of a database tile set ID (none without a database).
TFormMapViewer::TileSetLookup TileSetLookupOf(const TLcfDataBase* database);
// Materials of the project folder, then the RTP, as they are at each lookup.
MaterialResolver ProjectMaterialResolver(TRuntimeData& data);

}  // namespace tessaly
