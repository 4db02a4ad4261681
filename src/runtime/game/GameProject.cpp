/*
 * Reads a game for the runtime. It picks the project and run-time package folders, reads
 * HEARTH.ini, loads the database and, on request, the map tree. It then serves materials,
 * pictures, maps, decoded text and the player's start. Load must run first: it sets the folders,
 * the code page and the material resolver that the other methods use. Read failures are rethrown
 * as GameProjectError naming the file, so callers catch that one type. MapTree and
 * LoadStartLocation need DatabaseAndMaps; otherwise the tree stays the empty default.
 */
#include "runtime/game/GameProject.h"

#include "platform/FileUtils.h"
#include "platform/IniFile.h"

namespace tessaly::runtime {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  // The error_code overload turns an unreadable path into false instead of an exception. An empty
  // candidate is rejected before the check.
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

GameIniSettings ReadGameIni(const fs::path& projectFolder) {
  const fs::path path =
      ResolvePathIgnoringCase(projectFolder / kGameIniFileName).value_or(projectFolder / kGameIniFileName);
  IniFile ini(path);
  GameIniSettings settings;
  // Each key keeps its default when absent, and the full package flag counts only when it is
  // nonzero.
  settings.gameTitle = ini.ReadString(kGameIniSection, "GameTitle", settings.gameTitle);
  settings.fullPackage = ini.ReadInteger(kGameIniSection, "FullPackageFlag", 0) != 0;
  settings.codePage = CodePageFromIniValue(ini.ReadString(kGameIniSection, "CodePage", ""));
  return settings;
}

fs::path ChooseProjectFolder(const fs::path& currentFolder, const fs::path& programFolder) {
  // The current folder wins only when it holds the database file. The program folder is not
  // checked.
  if (ResolvePathIgnoringCase(currentFolder / kDataBaseFileName)) return currentFolder;
  return programFolder;
}

fs::path ResolveRuntimeRtpFolder(const RtpCandidates& candidates) {
  const fs::path tried[] = {
      candidates.environment,
      candidates.runtimePackagePath,
      candidates.applicationPath.empty() ? fs::path() : fs::path(candidates.applicationPath) / "RTP",
  };
  for (const fs::path& folder : tried) {
    if (IsFolder(folder)) return folder;
  }
  return {};
}

std::unique_ptr<GameProject> GameProject::Load(const fs::path& folder, const fs::path& rtpFolder,
                                               Parts parts) {
  // Uses new rather than make_unique, because the constructor is private.
  std::unique_ptr<GameProject> project(new GameProject);
  project->folder_ = folder;
  project->ini_ = ReadGameIni(folder);
  // A full package game uses no run-time package, so the folder passed in is ignored.
  if (!project->ini_.fullPackage) project->rtpFolder_ = rtpFolder;
  std::vector<fs::path> roots{folder};
  if (!project->rtpFolder_.empty()) roots.push_back(project->rtpFolder_);
  project->materials_ = FolderMaterialResolver(std::move(roots));

  project->LoadDatabase();
  // Without maps, mapTree_ keeps the empty tree it was initialised with.
  if (parts == Parts::DatabaseAndMaps) project->LoadMapTree();
  return project;
}

fs::path GameProject::ProjectFile(const std::string& name) const {
  const fs::path path = folder_ / name;
  if (auto found = ResolvePathIgnoringCase(path)) return *found;
  throw GameProjectError("The file " + name + " is missing from the game folder " + folder_.string() + ".");
}

void GameProject::LoadDatabase() {
  const fs::path path = ProjectFile(kDataBaseFileName);
  try {
    // Any std::exception from the reader becomes a GameProjectError that names the file.
    database_.LoadFile(path);
  } catch (const std::exception& error) {
    throw GameProjectError(std::string("The database ") + kDataBaseFileName +
                           " cannot be read: " + error.what());
  }
}

void GameProject::LoadMapTree() {
  const fs::path path = ProjectFile(kMapTreeFileName);
  try {
    mapTree_ = LoadMapTreeFile(path);
  } catch (const std::exception& error) {
    throw GameProjectError(std::string("The map tree ") + kMapTreeFileName +
                           " cannot be read: " + error.what());
  }
  // Node 0 is the root. A tree without it is refused even when the file read without error.
  if (!mapTree_->FindItem(0)) {
    throw GameProjectError(std::string("The map tree ") + kMapTreeFileName +
                           " has no root node; the game cannot be read.");
  }
}

fs::path GameProject::RequireMaterial(std::string_view folder, const ByteString& name) const {
  // A resolver that was never set yields an empty path, and so the same missing-graphic error.
  fs::path path = materials_ ? materials_(folder, name) : fs::path();
  if (path.empty()) {
    // The package is named in the message only when one is in use.
    std::string where = rtpFolder_.empty() ? "the game folder" : "the game folder or the run-time package";
    throw GameProjectError("The graphic " + Quoted(Text(name)) + " cannot be found in the folder " +
                           Quoted(std::string(folder)) + " of " + where + ".");
  }
  return path;
}

void GameProject::LoadSheet(std::string_view folder, const ByteString& name, TPrismSheet& sheet) const {
  const fs::path path = RequireMaterial(folder, name);
  sheet.SetAutoSize(true);
  try {
    sheet.LoadFromFile(path, true);
  } catch (const std::exception& error) {
    throw GameProjectError("The graphic " + Quoted(Text(name)) + " in the folder " +
                           Quoted(std::string(folder)) + " cannot be read: " + error.what());
  }
}

std::string GameProject::Text(const ByteString& bytes) const {
  // Decoded with the code page read from HEARTH.ini during Load.
  return DecodeToUtf8(bytes, ini_.codePage);
}

std::unique_ptr<TLcfMap> GameProject::LoadMap(int32_t mapId) const {
  const std::string name = MapUnitFileName(mapId);
  const fs::path path = ProjectFile(name);
  auto map = std::make_unique<TLcfMap>(mapId);
  try {
    map->LoadFromFile(path, ReadPolicy::Strict);
  } catch (const std::exception& error) {
    throw GameProjectError("The map " + name + " cannot be read: " + error.what());
  }
  return map;
}

StartLocation LoadStartLocation(const GameProject& project) {
  const TLcfMapStartPosition& start = project.MapTree().startPositions;
  const int32_t mapId = start.MapId(TLcfMapStartPosition::kPlayer);
  // Map id 0 means no start position was placed.
  if (mapId == 0) {
    throw GameProjectError("The player's start position is not set. Place it on a map in the editor.");
  }
  const TLcfMapTreeItem* node = project.MapTree().FindItem(mapId);
  // The id must name a map node of the tree, not just any node.
  if (!node || !node->IsMap()) {
    throw GameProjectError("The player starts on map " + std::to_string(mapId) +
                           ", which the map tree does not hold.");
  }
  StartLocation location{project.LoadMap(mapId), start.X(TLcfMapStartPosition::kPlayer),
                         start.Y(TLcfMapStartPosition::kPlayer)};
  // Checked against the lower layer: a start of (25, 3) on a 20 x 15 map fails, and the message
  // gives the map's size.
  if (!location.map->Lower().Contains(location.x, location.y)) {
    throw GameProjectError("The player's start position (" + std::to_string(location.x) + ", " +
                           std::to_string(location.y) + ") lies outside map " + std::to_string(mapId) + " (" +
                           std::to_string(location.map->Width()) + " x " +
                           std::to_string(location.map->Height()) + ").");
  }
  return location;
}

}  // namespace tessaly::runtime
