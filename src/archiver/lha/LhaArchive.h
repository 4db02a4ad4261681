// Whole archives: the entry directory, verified entry data, writing an
// archive from a list of files and extracting one safely below a folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archiver/lha/ByteStreams.h"
#include "archiver/lha/LhaHeader.h"

namespace tessaly::lha {

struct ArchiveEntry {
  EntryHeader header;
  uint64_t dataOffset = 0;
};

// Every entry header of the archive. Throws LhaError when a header is damaged
// or an entry's data would reach past the end of the archive.
std::vector<ArchiveEntry> ReadArchiveDirectory(SeekableSource& archive);

// Decodes one entry into `out` and checks its size and CRC.
void ReadEntryData(SeekableSource& archive, const ArchiveEntry& entry, ByteSink& out);

// One thing to pack: a file or a folder (without its contents) and the
// '/'-separated name it gets in the archive.
struct PackItem {
  std::filesystem::path source;
  std::string archiveName;
};

// Writes a level-2 archive, each file "-lh5-" compressed (stored "-lh0-" when
// that is not smaller), with Unix permissions and times. Only regular files
// and folders are packed; a link is left out, never followed. The archive
// appears only when complete.
void WriteArchive(const std::filesystem::path& archivePath, const std::vector<PackItem>& items);

// The folder names an entry extracts to, checked: no absolute name, no "..",
// no link or device file. Throws LhaError (unsafe) otherwise.
std::vector<std::string> SafeEntryParts(const EntryHeader& header);

// Recreates the archive below `target`, creating missing folders. The whole
// directory is checked before anything is written (unsafe names, a name that
// is both a file and a folder, paths too long or too deep, declared sizes
// beyond the target's free space). Every folder and file is then made and
// opened relative to the handle of the folder above it, never through a
// link; each file is decoded into a temporary file and renamed into place
// only after its CRC matched. Messages name the archive entry, not the
// temporary file.
void ExtractArchive(const std::filesystem::path& archivePath, const std::filesystem::path& target);

}  // namespace tessaly::lha
