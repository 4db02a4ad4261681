/*
 * Builds a game disk: the project's files (and optionally the RTP folders) are packed into one LZH
 * archive by an external archiver, then copied with a setup program either into a target folder
 * or, split into numbered pieces, onto a series of floppies. CreateGameDisk empties the work
 * folder, runs one GameDiskRun and empties the folder again, showing a completion or interruption
 * message. GameDiskRun checks names and symbolic links before writing anything, writes a packed
 * copy of the game ini and a response list naming what to pack, runs the archiver, splits for
 * floppies, writes the setup ini and copies. The host interface does the ini, archiver, copy and
 * drive work; the prompter shows messages.
 */
#include "core/project/GameDisk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "archiver/UnlhaCommand.h"
#include "core/project/ProjectFiles.h"
#include "core/storage/FileIo.h"
#include "core/text/CodePage.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCopyBlockSize = 1 << 20;
constexpr size_t kMaxNameCharacters = 40;
constexpr std::string_view kPackedIniFolderName = "Packed";

// Only the first "%d" is replaced; e.g. "Disk %d of the set" with 3 gives "Disk 3 of the set".
// Text without "%d" comes back unchanged.
std::string Formatted(std::string_view format, int number) {
  std::string text(format);
  size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

std::ifstream OpenForReading(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Cannot open " + path.string() + " file", path);
  return in;
}

std::ofstream OpenForWriting(const fs::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("Cannot create " + path.string() + " file", path);
  return out;
}

// Copies up to `count` bytes (all when nullopt); returns the bytes copied.
uint64_t CopyBytes(std::istream& in, std::ostream& out, std::optional<uint64_t> count,
                   std::vector<char>& buffer, const fs::path& target,
                   const std::function<bool(uint64_t)>& step = {}) {
  uint64_t copied = 0;
  // Reading stops at end of input even before `count` is reached; a short final read still gets
  // written.
  while (!count || copied < *count) {
    size_t want = buffer.size();
    if (count) want = static_cast<size_t>(std::min<uint64_t>(want, *count - copied));
    in.read(buffer.data(), static_cast<std::streamsize>(want));
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    out.write(buffer.data(), got);
    if (!out) throw FileError("Cannot write " + target.string() + " file", target);
    copied += static_cast<uint64_t>(got);
    // The step callback sees each block's size after it is written; returning false stops copying
    // with the block already kept.
    if (step && !step(static_cast<uint64_t>(got))) break;
  }
  // End of input sets eof and fail, which are expected; only bad marks a real read error.
  if (in.bad()) throw FileError("Cannot read the file copied to " + target.string(), target);
  return copied;
}

void CloseWritten(std::ofstream& out, const fs::path& path) {
  out.close();
  // Buffered data is flushed by close, so a write error may show only here.
  if (!out) throw FileError("Cannot write " + path.string() + " file", path);
}

bool IsControl(char32_t c) {
  // C0 controls, DEL and the C1 range.
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// Decodes UTF-8; nullopt when malformed.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    // The lead byte sets the sequence length; a continuation byte or an invalid lead gives 0 and
    // rejects the text.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  (void)ignored;
  // Paths compare element by element, so /a/bc is not inside /a/b. A folder ending in a separator
  // carries an empty last element, which FindLinksLeadingOut strips first.
  return end == folder.end();
}

// The entries of the project packed from the project folder; "HEARTH.ini" comes
// from the packed copy.
std::vector<std::string> ProjectEntries() {
  std::vector<std::string> entries(kMaterialFolderNames.begin(), kMaterialFolderNames.end());
  entries.emplace_back(kRuntimeLibraryFileName);
  for (std::string_view name : {kRuntimeFileName, std::string_view("HEARTH.ldb"),
                                std::string_view("HEARTH.lmt"), std::string_view("Map????.lmu")}) {
    entries.emplace_back(name);
  }
  return entries;
}

std::vector<std::string> RtpEntries() {
  return {kMaterialFolderNames.begin(), kMaterialFolderNames.end()};
}

std::string AddTrailingSeparator(const fs::path& folder) {
  std::string text = folder.string();
  // Each quoted folder line in the response list ends with "/", whether or not the folder path
  // did.
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string Quoted(const fs::path& folder) {
  return "\"" + AddTrailingSeparator(folder) + "\"";
}

// Whether a directory entry is one of the packed entries: names compare
// without regard to ASCII case, "?" stands for any one character.
bool IsPackedEntry(const std::string& name, const std::vector<std::string>& entries) {
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    return name.size() == entry.size() &&
           std::equal(name.begin(), name.end(), entry.begin(), [](char n, char e) {
             return e == '?' || std::tolower(static_cast<unsigned char>(n)) ==
                                    std::tolower(static_cast<unsigned char>(e));
           });
  });
}

}  // namespace

std::string PieceFileName(const std::string& archiveName, int k) {
  char digits[16];
  std::snprintf(digits, sizeof digits, ".%03d", k);
  // The archive's extension is replaced by a three-digit piece number: "Game.lzh" with 1 gives
  // "Game.001".
  return fs::path(archiveName).replace_extension().string() + digits;
}

int SplitFile(const fs::path& file, const fs::path& folder, uint64_t firstSize, uint64_t nextSize) {
  std::ifstream in = OpenForReading(file);
  std::vector<char> buffer(
      static_cast<size_t>(std::min<uint64_t>(std::max(firstSize, nextSize), kCopyBlockSize)));
  const std::string archiveName = file.filename().string();
  int k = 0;
  // Peeking before each piece stops as soon as input is exhausted, so no empty piece is written.
  // E.g. 3,000,000 bytes with sizes 1,000,000 then 1,400,000 gives pieces of 1,000,000, 1,400,000
  // and 600,000, and returns 3.
  while (in.peek() != std::char_traits<char>::eof()) {
    uint64_t size = k == 0 ? firstSize : nextSize;
    ++k;
    fs::path piece = folder / PieceFileName(archiveName, k);
    std::ofstream out = OpenForWriting(piece);
    CopyBytes(in, out, size, buffer, piece);
    CloseWritten(out, piece);
  }
  if (in.bad()) throw FileError("Cannot read " + file.string() + " file", file);
  return k;
}

// Parts are appended in the order given; the first part that cannot be opened throws and leaves
// the target partly written.
void JoinFiles(const std::vector<fs::path>& parts, const fs::path& target) {
  std::ofstream out = OpenForWriting(target);
  std::vector<char> buffer(8192);
  for (const fs::path& part : parts) {
    std::ifstream in = OpenForReading(part);
    CopyBytes(in, out, std::nullopt, buffer, target);
  }
  CloseWritten(out, target);
}

bool IsSafeNameComponent(std::string_view name) {
  std::optional<std::u32string> text = DecodeUtf8(name);
  // The 40-character limit counts decoded code points, not bytes, and malformed UTF-8 fails
  // outright.
  if (!text || text->empty() || text->size() > kMaxNameCharacters) return false;
  // Any ".." anywhere, e.g. "a..b", is rejected, not just a whole "..".
  if (name == "." || name.find("..") != std::string_view::npos) return false;
  return std::none_of(text->begin(), text->end(), [](char32_t c) {
    // Surrogate code points are rejected as well as separators, controls and characters
    // IsByteEscape flags.
    return c == '/' || c == '\\' || IsControl(c) || IsByteEscape(c) || (c >= 0xD800 && c < 0xE000);
  });
}

// Lines end with CRLF. Each quoted folder line is followed by the entries taken from it: RTP
// folders first when an RTP folder is given, then the project's entries, then the packed ini from
// its own folder; the RTP folder is named once more at the end.
std::string MakeResponseList(const fs::path& projectFolder, const fs::path& rtpFolder,
                             const fs::path& iniFolder) {
  std::string list;
  auto line = [&](const std::string& text) { list += text + "\r\n"; };
  if (!rtpFolder.empty()) {
    line(Quoted(rtpFolder));
    for (const std::string& entry : RtpEntries()) line(entry);
  }
  line(Quoted(projectFolder));
  for (const std::string& entry : ProjectEntries()) line(entry);
  line(Quoted(iniFolder));
  line(std::string(kGameIniFileName));
  if (!rtpFolder.empty()) line(Quoted(rtpFolder));
  return list;
}

std::vector<fs::path> FindLinksLeadingOut(const fs::path& base, const std::vector<std::string>& entries) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(base, ec);
  // A root given with a trailing separator has an empty last element, which would make IsInside
  // fail for every target.
  if (root.filename().empty()) root = root.parent_path();
  std::vector<fs::path> found;
  auto check = [&](const fs::path& path) {
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return false;
    fs::path target = fs::canonical(path, ec);
    // A link is reported when its target lies outside the base folder or cannot be resolved at
    // all.
    if (ec || !IsInside(target, root)) found.push_back(path);
    return true;
  };
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    // Only top-level entries that will be packed are checked; other entries in the folder are
    // ignored.
    if (!IsPackedEntry(path.filename().string(), entries)) continue;
    if (check(path)) continue;
    if (!fs::is_directory(fs::symlink_status(path, ec))) continue;
    std::error_code walk;
    // Directory options none means symlinked directories are reported by check rather than
    // entered; a walk error just ends that subtree.
    for (fs::recursive_directory_iterator below(path, fs::directory_options::none, walk), last;
         !walk && below != last; below.increment(walk)) {
      check(below->path());
    }
  }
  return found;
}

bool CopyFileList(const std::vector<CopyPair>& pairs, const CopyProgress& progress) {
  uint64_t total = 0;
  std::error_code ec;
  for (const CopyPair& pair : pairs) {
    // Sources whose size cannot be read are left out of the total, so progress is approximate for
    // them.
    uintmax_t size = fs::file_size(pair.source, ec);
    if (!ec) total += size;
  }
  uint64_t done = 0;
  bool aborted = false;
  std::vector<char> buffer(kCopyBlockSize);
  for (const CopyPair& pair : pairs) {
    std::ifstream in = OpenForReading(pair.source);
    // The source is opened first, so a missing source throws before any destination file is
    // created.
    std::ofstream out = OpenForWriting(pair.destination);
    try {
      CopyBytes(in, out, std::nullopt, buffer, pair.destination, [&](uint64_t bytes) {
        done += bytes;
        // A false return from progress stops the copy at this block.
        aborted = progress && !progress(done, total);
        return !aborted;
      });
      CloseWritten(out, pair.destination);
      // The setup program must stay executable; drives without modes ignore this.
      fs::permissions(pair.destination, fs::status(pair.source, ec).permissions(), ec);
    } catch (...) {
      out.close();
      // A failed copy removes its partial destination and rethrows; files copied before it stay in
      // place.
      fs::remove(pair.destination, ec);
      throw;
    }
    if (aborted) {
      // On abort only the current destination is removed; earlier pairs remain copied.
      fs::remove(pair.destination, ec);
      return false;
    }
  }
  return true;
}

namespace {

// One run of the packing sequence; the public function adds the clean-up.
class GameDiskRun {
 public:
  GameDiskRun(const GameDiskRequest& request, IGameDiskHost& host, IPrompter& prompter)
      : r_(request), host_(host), prompter_(prompter) {
    // The trailing separator makes the folder's own name the last component either way:
    // "/games/Hero" and "/games/Hero/" both give "Hero", and the archive is "Hero.lzh".
    projectName_ = fs::path(AddTrailingSeparator(r_.projectFolder)).parent_path().filename().string();
    archiveName_ = projectName_ + ".lzh";
    archivePath_ = r_.workFolder / archiveName_;
  }

  bool Run() {
    // Names and links are checked before anything is written into the work folder.
    ReadAndCheckNames();
    CheckLinks();
    const fs::path iniFolder = r_.workFolder / kPackedIniFolderName;
    fs::create_directories(iniFolder);
    // The packed ini must exist before the archiver runs, because the response list names its
    // folder.
    WritePackedIni(iniFolder / kGameIniFileName);
    const fs::path responseList = r_.workFolder / kResponseListName;
    const std::string list = MakeResponseList(r_.projectFolder, r_.rtpFolder, iniFolder);
    WriteFileAtomically(responseList, {reinterpret_cast<const uint8_t*>(list.data()), list.size()});
    // A non-zero archiver exit ends the run with false, which CreateGameDisk reports as
    // interrupted.
    if (!Archive(responseList)) return false;
    int diskNumber = 0;
    if (r_.targetIsFloppy) {
      diskNumber = SplitFile(archivePath_, r_.workFolder, kFirstPieceSize, kNextPieceSize);
      Tell(Formatted(kFloppiesRequiredText, diskNumber), msgbox::kIconInformation);
    }
    // For a folder target DiskNumber is written as 0.
    WriteSetupIni(diskNumber);
    return r_.targetIsFloppy ? CopyToFloppies(diskNumber) : CopyToFolder();
  }

 private:
  void ReadAndCheckNames() {
    const fs::path ini = FindEntryIgnoringCase(r_.projectFolder, kGameIniFileName);
    title_ = host_.ReadIniValue(ini, kGameIniSection, "GameTitle", "Untitled");
    codePage_ = host_.ReadIniValue(ini, kGameIniSection, "CodePage", "");
    if (!IsSafeNameComponent(projectName_)) {
      throw GameDiskError("The project folder name \"" + projectName_ + "\" cannot name a game folder.");
    }
    // The title is checked after conversion from the ini's code page to UTF-8, so the limit counts
    // characters; the raw value stays in title_ for the setup ini.
    const std::string title = DecodeToUtf8(title_, CodePageFromIniValue(codePage_));
    if (!IsSafeNameComponent(title)) {
      throw GameDiskError(
          "The game title \"" + title +
          "\" cannot name a shortcut: use at most 40 characters, without \"/\", \"\\\" or \"..\".");
    }
  }

  void CheckLinks() {
    std::vector<fs::path> links = FindLinksLeadingOut(r_.projectFolder, ProjectEntries());
    if (!r_.rtpFolder.empty()) {
      std::vector<fs::path> rtp = FindLinksLeadingOut(r_.rtpFolder, RtpEntries());
      links.insert(links.end(), rtp.begin(), rtp.end());
    }
    if (!links.empty()) {
      // Only the first offending link is named, project links before RTP links.
      throw GameDiskError("A symbolic link leads out of the game's folders: " + links.front().string());
    }
  }

  // The ini that goes into the archive says whether the game carries the RTP;
  // the project's own ini is never changed.
  void WritePackedIni(const fs::path& packed) {
    const fs::path own = FindEntryIgnoringCase(r_.projectFolder, kGameIniFileName);
    std::error_code ec;
    if (fs::exists(own, ec)) fs::copy_file(own, packed, fs::copy_options::overwrite_existing);
    const bool full = !r_.rtpFolder.empty();
    // The flag is set to "1" when an RTP folder is given; otherwise no value is passed, and only
    // when a packed ini exists, so no ini is made just to leave the flag out.
    if (full || fs::exists(packed, ec)) {
      host_.WriteIniValue(packed, kGameIniSection, "FullPackageFlag",
                          full ? std::optional<std::string_view>("1") : std::nullopt);
    }
  }

  bool Archive(const fs::path& responseList) {
    std::optional<std::string> command = lha::MakePackCommand(archivePath_.string(), responseList.string());
    // MakePackCommand yields nothing when these paths cannot be placed in a command.
    if (!command) throw GameDiskError("The work folder's path cannot be passed to the archiver.");
    if (host_.RunArchiver(*command) != 0) return false;
    std::error_code ec;
    // A zero exit code alone is not taken as proof that the archive was written.
    if (!fs::is_regular_file(archivePath_, ec)) throw GameDiskError("The archiver made no archive.");
    return true;
  }

  void WriteSetupIni(int diskNumber) {
    const fs::path ini = r_.workFolder / kSetupIniFileName;
    host_.WriteIniValue(ini, kSetupIniSection, "ProjectName", projectName_);
    host_.WriteIniValue(ini, kSetupIniSection, "GameTitle", title_);
    host_.WriteIniValue(ini, kSetupIniSection, "DiskNumber", std::to_string(diskNumber));
    // CodePage is written only when the project's ini gave one.
    if (!codePage_.empty()) host_.WriteIniValue(ini, kSetupIniSection, "CodePage", codePage_);
  }

  std::vector<CopyPair> SetupFiles() const {
    const fs::path& t = r_.targetFolder;
    return {{r_.workFolder / kSetupIniFileName, t / kSetupIniFileName},
            {r_.editorFolder / kSetupTemplateName, t / kSetupProgramName},
            {r_.editorFolder / kArchiverLibraryName, t / kArchiverLibraryName},
            {r_.editorFolder / kArchiverTextName, t / kArchiverTextName}};
  }

  bool CopyToFolder() {
    std::vector<CopyPair> pairs = SetupFiles();
    pairs.push_back({archivePath_, r_.targetFolder / archiveName_});
    return host_.CopyFiles(pairs);
  }

  bool CopyToFloppies(int diskNumber) {
    for (int k = 1; k <= diskNumber; ++k) {
      // The prompt repeats until the drive reports empty or the user cancels; a cancel ends the
      // run with false.
      for (;;) {
        if (prompter_.ShowMessageBox(Formatted(kInsertDiskText, k), r_.caption, msgbox::kOkCancel) !=
            msgbox::kIdOk) {
          return false;
        }
        if (host_.IsDriveEmpty(r_.targetFolder)) break;
      }
      // The first disk carries the setup files together with piece 1; later disks carry only their
      // own piece.
      std::vector<CopyPair> pairs = k == 1 ? SetupFiles() : std::vector<CopyPair>{};
      const std::string piece = PieceFileName(archiveName_, k);
      pairs.push_back({r_.workFolder / piece, r_.targetFolder / piece});
      if (!host_.CopyFiles(pairs)) return false;
    }
    return true;
  }

  void Tell(const std::string& text, unsigned icon) { prompter_.ShowMessageBox(text, r_.caption, icon); }

  const GameDiskRequest& r_;
  IGameDiskHost& host_;
  IPrompter& prompter_;
  std::string projectName_, archiveName_, title_, codePage_;
  fs::path archivePath_;
};

}  // namespace

bool CreateGameDisk(const GameDiskRequest& request, IGameDiskHost& host, IPrompter& prompter) {
  bool complete = false;
  // Every exit deletes the work folder; only a run that did not complete shows the interruption
  // message.
  auto cleanUp = [&] {
    host.DeleteFolder(request.workFolder);
    if (!complete) prompter.ShowMessageBox(kDiskInterruptedText, request.caption, msgbox::kIconError);
  };
  try {
    // The work folder is emptied first so pieces or lists from an earlier run cannot be packed or
    // copied.
    host.DeleteFolder(request.workFolder);
    fs::create_directories(request.workFolder);
    complete = GameDiskRun(request, host, prompter).Run();
    if (complete) prompter.ShowMessageBox(kDiskCompleteText, request.caption, msgbox::kIconInformation);
  } catch (...) {
    complete = false;
    try {
      cleanUp();
    } catch (...) {
    }
    throw;
  }
  cleanUp();
  return complete;
}

}  // namespace tessaly
