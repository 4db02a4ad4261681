/*
 * Backs the render-map and convert commands. RenderMap loads the project database and one map,
 * picks its tile set, and draws the map's lower and upper layers with materials looked up in the
 * project folder, then in the run-time package folder.
 */
#include "ImageCommands.h"

#include <stdexcept>

#include "core/database/DataBaseObj.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/MapRender.h"
#include "core/graphics/MaterialSource.h"
#include "core/graphics/RecordAdapters.h"
#include "core/maps/LD_Map.h"

namespace tessaly::cli {

namespace fs = std::filesystem;

void RenderMap(const fs::path& project, int mapId, const fs::path& out, int cellSize,
               const fs::path& rtpFolder) {
  TLcfDataBase database;
  database.LoadDataBase(project);
  TLcfMap map;
  map.LoadFromProject(project, mapId, ReadPolicy::Strict);
  const TLcfChipSetItem* chipSet = database.tileSets.FindById(map.tileSetId);
  // A tile set id missing from the database falls back to set 1. For example, a map using set 7
  // with only set 1 present renders with set 1. Only when set 1 is missing too does it throw, and
  // the message names the map's id.
  if (!chipSet) chipSet = database.tileSets.FindById(1);
  if (!chipSet) throw std::runtime_error("the database has no tile set " + std::to_string(map.tileSetId));
  MapTiles tiles{map.Width(), map.Height(), map.Lower().Tiles(), map.Upper().Tiles()};
  std::vector<fs::path> roots{project};
  // The project is searched first, so its materials take precedence over those of the run-time
  // package.
  if (!rtpFolder.empty()) roots.push_back(rtpFolder);
  SaveImageFile(RenderMapImage(tiles, ChipSetSettingsOf(*chipSet), FolderMaterialResolver(roots), cellSize),
                out);
}

void ConvertImage(const fs::path& in, const fs::path& out) {
  ConvertImageFile(in, out);
}

}  // namespace tessaly::cli
