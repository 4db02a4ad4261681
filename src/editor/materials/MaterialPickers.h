// Installs the material pickers into the shared picker services, so that the
// command dialogs, database pages and map properties open them, and opens the
// shell's two material tools.
#pragma once

#include "editor/app/PickerServices.h"
#include "editor/materials/SelFace.h"

namespace tessaly {

class TRuntimeData;
class TLcfDataBase;
class TLcfMap;

// The image of the tile set that `map` uses, as `database` names it.
TileSetImageSource MapTileSetImage(const TLcfDataBase& database, const TLcfMap& map);

// The pickers find materials in `data`'s project folder and RTP folder as they
// are at each use. `tileSet` names the current map's tile set image for the
// event graphic picker's upper-layer tiles; without it only walking graphics
// are offered there.
void InstallMaterialPickers(PickerServices& services, TRuntimeData& data, TileSetImageSource tileSet = {});

// The shell's "BGM Test...": the music picker in test mode.
void OpenBgmTest(QWidget* owner, TRuntimeData& data);

}  // namespace tessaly
