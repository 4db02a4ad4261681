// A game as the runtime reads it: the project folder, HEARTH.ini, the
// database, the map tree and the materials of the project and the run-time
// package. Reading never writes anything into the project.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/database/DataBaseObj.h"
#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/text/CodePage.h"

namespace tessaly::runtime {

inline constexpr const char* kGameIniFileName = "HEARTH.ini";
inline constexpr const char* kGameIniSection = "HEARTH";
// Overrides where the run-time package is looked for.
inline constexpr const char* kRtpEnvironmentVariable = "HEARTH_RTP_PATH";

// A project the runtime cannot play; the message tells the player what is wrong.
class GameProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys of HEARTH.ini the runtime reads.
struct GameIniSettings {
  std::string gameTitle = "Untitled";  // bytes in the project's code page
  bool fullPackage = false;            // the game carries the run-time package materials itself
  CodePage codePage = CodePage::Cp932;
};
GameIniSettings ReadGameIni(const std::filesystem::path& projectFolder);

// The project folder: the current folder when it holds the database (the editor
// starts the runtime there), otherwise the program's own folder (a game started
// from a shortcut or a file manager).
std::filesystem::path ChooseProjectFolder(const std::filesystem::path& currentFolder,
                                          const std::filesystem::path& programFolder);

// Where the run-time package may be named, in the order they are tried: the
// environment variable, the editor's "RuntimePackagePath" setting, and the
// "RTP" folder beside the editor named by its "ApplicationPath" setting.
struct RtpCandidates {
  std::string environment;
  std::string runtimePackagePath;
  std::string applicationPath;
};
// The first candidate that is an existing folder; empty when none is.
std::filesystem::path ResolveRuntimeRtpFolder(const RtpCandidates& candidates);

class GameProject {
 public:
  enum class Parts { DatabaseOnly, DatabaseAndMaps };

  // Reads HEARTH.ini, the database and (with maps) the map tree. Raises
  // GameProjectError naming the file and the fault.
  static std::unique_ptr<GameProject> Load(const std::filesystem::path& folder,
                                           const std::filesystem::path& rtpFolder, Parts parts);

  const std::filesystem::path& Folder() const { return folder_; }
  const GameIniSettings& Ini() const { return ini_; }
  TLcfDataBase& Database() { return database_; }
  const TLcfDataBase& Database() const { return database_; }
  // Empty unless the maps were loaded.
  const TLcfMapTree& MapTree() const { return *mapTree_; }
  // The run-time package folder in use; empty when there is none or the game
  // carries its materials itself.
  const std::filesystem::path& RtpFolder() const { return rtpFolder_; }

  // Finds materials in the project, then in the run-time package.
  const MaterialResolver& Materials() const { return materials_; }
  // The file of a material; GameProjectError when neither place has it.
  std::filesystem::path RequireMaterial(std::string_view folder, const ByteString& name) const;
  // Loads a material picture into `sheet`, which takes the picture's size;
  // GameProjectError when it is missing or cannot be read.
  void LoadSheet(std::string_view folder, const ByteString& name, TPrismSheet& sheet) const;

  // Game text (project bytes) as UTF-8.
  std::string Text(const ByteString& bytes) const;
  std::string Title() const { return Text(ini_.gameTitle); }

  // The map unit of a map of the tree, read strictly.
  std::unique_ptr<TLcfMap> LoadMap(int32_t mapId) const;

 private:
  GameProject() = default;
  std::filesystem::path ProjectFile(const std::string& name) const;
  void LoadDatabase();
  void LoadMapTree();

  std::filesystem::path folder_;
  std::filesystem::path rtpFolder_;
  GameIniSettings ini_;
  TLcfDataBase database_;
  std::unique_ptr<TLcfMapTree> mapTree_ = std::make_unique<TLcfMapTree>();
  MaterialResolver materials_;
};

// The player's start: map, cell and the loaded map unit. Raises
// GameProjectError when no start position is set, the start map is missing or
// damaged, or the position lies off the map.
struct StartLocation {
  std::unique_ptr<TLcfMap> map;
  int x = 0;
  int y = 0;
};
StartLocation LoadStartLocation(const GameProject& project);

}  // namespace tessaly::runtime
