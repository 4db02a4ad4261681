#include "editor/mapedit/MapTileSource.h"

#include "core/database/DataBaseObj.h"
#include "core/database/LD_ChipSet.h"
#include "core/graphics/RecordAdapters.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

TFormMapViewer::TileSetLookup TileSetLookupOf(const TLcfDataBase* database) {
  return [database](int32_t id) -> std::optional<ChipSetSettings> {
    const TLcfChipSetItem* chipSet = database ? database->tileSets.FindById(id) : nullptr;
    return chipSet ? std::optional(ChipSetSettingsOf(*chipSet)) : std::nullopt;
  };
}

MaterialResolver ProjectMaterialResolver(TRuntimeData& data) {
  return [&data](std::string_view folder, const ByteString& name) {
    return FolderMaterialResolver({data.ProjectFolder(), data.ResolveRtpFolder()})(folder, name);
  };
}

}  // namespace tessaly
