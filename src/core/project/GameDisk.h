// Game installer creation: packing a project (and on request the run-time
// package) into one LHA archive, and writing that archive with the setup
// program, its "Setup.ini" and the archiver library into a target folder; on
// a floppy drive the archive is cut into pieces, one per disk.
//
// The sequence is GUI-free; what it needs from the outside world (the
// archiver, ini files, folders, drives, questions) comes through
// IGameDiskHost and IPrompter, so the editor and tessaly-cli run the same code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/Prompter.h"

namespace tessaly {

inline constexpr std::string_view kSetupIniFileName = "Setup.ini";
inline constexpr std::string_view kSetupIniSection = "Setup";
inline constexpr std::string_view kSetupProgramName = "Setup.exe";
inline constexpr std::string_view kSetupTemplateName = "Setup.exe.dat";
inline constexpr std::string_view kArchiverLibraryName = "UNLHA32.DLL";
inline constexpr std::string_view kArchiverTextName = "UNLHA32.TXT";
inline constexpr std::string_view kResponseListName = "Response.lst";
inline constexpr std::string_view kGameDiskFolderName = "GameDisk";
inline constexpr uint64_t kFirstPieceSize = 480000;
inline constexpr uint64_t kNextPieceSize = 1440000;

inline constexpr std::string_view kDiskCompleteText = "Game disk creation is complete.";
inline constexpr std::string_view kDiskInterruptedText = "Game disk creation was interrupted.";
inline constexpr std::string_view kFloppiesRequiredText = "%d 1.44MB floppy disks are required.";
inline constexpr std::string_view kInsertDiskText = "Please insert formatted disk %d.";

// A packing step that cannot go on; the message says why.
class GameDiskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "MyGame.lzh", 3 -> "MyGame.003": the extension replaced by "." and k as three digits.
std::string PieceFileName(const std::string& archiveName, int k);

// Cuts `file` into pieces in `folder`: the first of at most `firstSize` bytes,
// every later one of at most `nextSize`. Returns the number of pieces (0 for
// an empty file). Throws FileError when a file cannot be read or written.
int SplitFile(const std::filesystem::path& file, const std::filesystem::path& folder, uint64_t firstSize,
              uint64_t nextSize);

// Appends `parts` in order to a new `target` (replacing an old one).
void JoinFiles(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& target);

// Whether `name` (UTF-8) can serve as one file-name component on every
// system a game is installed on: not empty, at most 40 characters, no path
// separator, not ".", no "..", no control character, nothing undecodable.
bool IsSafeNameComponent(std::string_view name);

// The response list handed to the archiver (CRLF line ends). With an RTP
// folder its material folders come first, so that the project's files, packed
// later, take their place on extraction. The project's "HEARTH.ini" is taken
// from `iniFolder`, where the packing step keeps the copy that goes into the
// archive.
std::string MakeResponseList(const std::filesystem::path& projectFolder,
                             const std::filesystem::path& rtpFolder, const std::filesystem::path& iniFolder);

// The symbolic links below the packed entries of `base` that lead outside it
// (or nowhere); packing them would copy files from elsewhere into the game.
std::vector<std::filesystem::path> FindLinksLeadingOut(const std::filesystem::path& base,
                                                       const std::vector<std::string>& entries);

// Copies each source to its destination in order. `progress` gets the bytes
// done and the total and returns false to abort. Returns false when aborted;
// a destination being written when the copy stops is removed. Copies keep
// the source's permissions (the setup program stays executable). Throws
// FileError when a file cannot be read or written.
struct CopyPair {
  std::filesystem::path source;
  std::filesystem::path destination;
};
using CopyProgress = std::function<bool(uint64_t done, uint64_t total)>;
bool CopyFileList(const std::vector<CopyPair>& pairs, const CopyProgress& progress = {});

class IGameDiskHost {
 public:
  virtual ~IGameDiskHost() = default;
  // Runs one archiver command line; 0 on success.
  virtual int RunArchiver(const std::string& commandLine) = 0;
  // Writes a value to an ini file (created when missing); nullopt deletes the key.
  virtual void WriteIniValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::optional<std::string_view> value) = 0;
  // Reads a value of an ini file; `fallback` when missing.
  virtual std::string ReadIniValue(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key, std::string_view fallback) = 0;
  // Deletes `folder` with everything in it; nothing when it is missing.
  virtual void DeleteFolder(const std::filesystem::path& folder) = 0;
  // Whether the drive holding `folder` is ready and holds no file or folder.
  virtual bool IsDriveEmpty(const std::filesystem::path& folder) = 0;
  // Copies with progress; false when the user aborted.
  virtual bool CopyFiles(const std::vector<CopyPair>& pairs) { return CopyFileList(pairs); }
};

struct GameDiskRequest {
  std::filesystem::path projectFolder;
  std::filesystem::path rtpFolder;  // empty: the RTP is not included
  std::filesystem::path editorFolder;
  std::filesystem::path targetFolder;
  std::filesystem::path workFolder;  // emptied first, deleted at the end
  bool targetIsFloppy = false;
  std::string caption;  // of every message box
};

// The whole packing sequence, from emptying the work folder to its deletion.
// Shows "Game disk creation is complete." on success and "Game disk creation
// was interrupted." otherwise; returns whether it completed. An error other
// than an archiver failure is rethrown after the clean-up and that message.
bool CreateGameDisk(const GameDiskRequest& request, IGameDiskHost& host, IPrompter& prompter);

}  // namespace tessaly
