/*
 * Reads and writes the project database, an image made of a signature followed by chunks of
 * compressed id, compressed length and payload. kSections maps chunk ids to members of
 * TLcfDataBase, and SectionRef forwards load, save, reset and take to either a catalog or a single
 * record. Decoding fills a separate database, notes which sections were present and keeps unknown
 * chunks as raw bytes. Take then moves the result into this object, so a decoding error thrown
 * before it leaves the object unchanged. Loading compares file size and time with those last seen,
 * and saving normalizes, encodes and writes the file.
 */
#include "core/database/DataBaseObj.h"

#include <bitset>
#include <cstdint>

#include "core/project/DamagedFiles.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace fs = std::filesystem;

// ---- sections -----------------------------------------------------------------

namespace {

// Chosen at compile time: a member derived from TCatalog fills the catalog pointer and any other
// fills the record pointer, so exactly one of the two is set.
template <auto Member>
SectionRef SectionOf(TLcfDataBase& database) {
  auto& section = database.*Member;
  if constexpr (std::is_base_of_v<TCatalog, std::remove_reference_t<decltype(section)>>) {
    return SectionRef{&section, nullptr};
  } else {
    return SectionRef{nullptr, &section};
  }
}

// Ids are in ascending order. Encode writes an id missing from this table either empty or from the
// unknown chunks.
constexpr DataBaseSection kSections[] = {
    {11, "actors", &SectionOf<&TLcfDataBase::actors>},
    {12, "skills", &SectionOf<&TLcfDataBase::skills>},
    {13, "items", &SectionOf<&TLcfDataBase::items>},
    {14, "enemies", &SectionOf<&TLcfDataBase::enemies>},
    {15, "troops", &SectionOf<&TLcfDataBase::troops>},
    {16, "terrain", &SectionOf<&TLcfDataBase::terrain>},
    {17, "attributes", &SectionOf<&TLcfDataBase::attributes>},
    {18, "states", &SectionOf<&TLcfDataBase::states>},
    {19, "animations", &SectionOf<&TLcfDataBase::animations>},
    {20, "tileSets", &SectionOf<&TLcfDataBase::tileSets>},
    {21, "vocabulary", &SectionOf<&TLcfDataBase::vocabulary>},
    {22, "system", &SectionOf<&TLcfDataBase::system>},
    {23, "switches", &SectionOf<&TLcfDataBase::switches>},
    {24, "variables", &SectionOf<&TLcfDataBase::variables>},
    {25, "commonEvents", &SectionOf<&TLcfDataBase::commonEvents>},
    {29, "battle", &SectionOf<&TLcfDataBase::battle>},
    {30, "classes", &SectionOf<&TLcfDataBase::classes>},
    {32, "battlerAnimations", &SectionOf<&TLcfDataBase::battlerAnimations>},
};

std::string SectionPlace(const DataBaseSection& section) {
  return "section " + std::to_string(section.id) + " (" + section.name + ")";
}

}  // namespace

std::span<const DataBaseSection> DataBaseSections() {
  return kSections;
}

const DataBaseSection* FindDataBaseSection(uint32_t id) {
  for (const DataBaseSection& section : kSections) {
    if (static_cast<uint32_t>(section.id) == id) return &section;
  }
  return nullptr;
}

void SectionRef::LoadFromStream(ByteReader& in) const {
  if (catalog) catalog->LoadFromStream(in);
  if (record) record->LoadFromStream(in);
}

void SectionRef::SaveToStream(ByteWriter& out) const {
  if (catalog) catalog->SaveToStream(out);
  if (record) record->SaveToStream(out);
}

void SectionRef::Reset() const {
  if (catalog) catalog->Recreate(1);
  if (record) record->ResetFields();
}

void SectionRef::TakeFrom(const SectionRef& other) const {
  // The catalog is moved out of the other side, which is the decoded scratch database, while a
  // record is assigned.
  if (catalog) *catalog = std::move(*other.catalog);
  if (record) record->Assign(*other.record);
}

// ---- file image ---------------------------------------------------------------

struct TLcfDataBase::Decoded {
  std::unique_ptr<TLcfDataBase> data = std::make_unique<TLcfDataBase>();
  // Indexed by chunk id, and set only for sections that loaded without error.
  std::bitset<kLastSectionId + 1> present;
};

void TLcfDataBase::Reset() {
  for (const DataBaseSection& section : kSections) section.of(*this).Reset();
  unknownSections_.clear();
  lastKnownSize_ = 0;
  lastKnownTime_ = {};
}

Bytes TLcfDataBase::Encode() const {
  auto& self = const_cast<TLcfDataBase&>(*this);  // sections are only read below
  ByteWriter out;
  WriteLcfString(out, kDataBaseSignature);
  // One payload writer is reused and cleared before each section, so a chunk's length covers only
  // that section.
  ByteWriter payload;
  auto writeChunk = [&](uint32_t id, std::span<const uint8_t> bytes) {
    WriteCompressedInt(out, id);
    WriteCompressedInt(out, static_cast<uint32_t>(bytes.size()));
    out.WriteBytes(bytes);
  };
  auto unknown = unknownSections_.begin();
  // The cursor only moves forward, so with the unknown chunks kept in ascending id order each is
  // written once. Those below the first known id come before all sections, those inside the range
  // come at their own id, and the rest come after the last section.
  auto writeUnknownBelow = [&](uint64_t limit) {
    for (; unknown != unknownSections_.end() && unknown->first < limit; ++unknown) {
      writeChunk(unknown->first, unknown->second);
    }
  };
  writeUnknownBelow(kFirstSectionId);
  for (uint32_t id = kFirstSectionId; id <= kLastSectionId; ++id) {
    if (const DataBaseSection* section = FindDataBaseSection(id)) {
      payload.Buffer().clear();
      section->of(self).SaveToStream(payload);
      writeChunk(id, payload.Buffer());
    } else if (unknown != unknownSections_.end() && unknown->first == id) {
      // An unknown chunk stands in for the empty chunk of its id. Widening to 64 bits keeps id + 1
      // from wrapping.
      writeUnknownBelow(uint64_t{id} + 1);
    } else {
      writeChunk(id, {});  // the unused IDs are written empty
    }
  }
  writeUnknownBelow(UINT64_MAX);
  return out.Take();
}

TLcfDataBase::Decoded TLcfDataBase::DecodeImage(std::span<const uint8_t> bytes,
                                                std::optional<ReadError>* damage) {
  Decoded decoded;
  ByteReader in(bytes);
  ExpectSignature(in, kDataBaseSignature);
  while (!in.AtEnd()) {
    // Without a damage slot, any read error propagates to the caller.
    if (!damage) {
      DecodeSection(in, decoded);
      continue;
    }
    try {
      DecodeSection(in, decoded);
    } catch (const ReadError& e) {
      *damage = e;
      break;
    }
  }
  return decoded;
}

void TLcfDataBase::DecodeSection(ByteReader& in, Decoded& decoded) {
  size_t start = in.Position();
  uint32_t id = ReadCompressedInt(in);
  uint32_t length = ReadCompressedInt(in);
  // The claimed length is checked before the payload is cut, and the error points at the chunk's
  // start.
  if (length > in.Remaining()) {
    in.FailAt("section " + std::to_string(id) + " claims " + std::to_string(length) + " bytes but only " +
                  std::to_string(in.Remaining()) + " remain",
              start);
  }
  ByteReader payload = in.Sub(length);
  const DataBaseSection* section = FindDataBaseSection(id);
  if (!section) {
    auto rest = payload.Rest();
    // Unknown chunks keep their raw bytes for Encode; a repeated id keeps only the last copy.
    decoded.data->unknownSections_[id] = Bytes(rest.begin(), rest.end());
    return;
  }
  try {
    section->of(*decoded.data).LoadFromStream(payload);
  } catch (const ReadError& e) {
    // The error gains a place such as section 11 (actors).
    throw e.Within(SectionPlace(*section));
  }
  // A section is marked only after a full load, so Take never takes a half-read section.
  decoded.present.set(static_cast<size_t>(id));
}

void TLcfDataBase::Take(Decoded& decoded, bool resetAbsent) {
  // Sections present in the image replace the current ones, and absent ones are reset only when
  // resetAbsent is set. The unknown chunks are replaced as a whole.
  for (const DataBaseSection& section : kSections) {
    if (decoded.present.test(static_cast<size_t>(section.id))) {
      section.of(*this).TakeFrom(section.of(*decoded.data));
    } else if (resetAbsent) {
      section.of(*this).Reset();
    }
  }
  unknownSections_ = std::move(decoded.data->unknownSections_);
}

void TLcfDataBase::Decode(std::span<const uint8_t> bytes) {
  Decoded decoded = DecodeImage(bytes);
  Take(decoded, false);
}

// ---- files --------------------------------------------------------------------

void TLcfDataBase::LoadFile(const fs::path& path) {
  std::error_code ec;
  // Size and time are taken before reading, to be compared with those of the last load or save.
  uintmax_t size = fs::file_size(path, ec);
  fs::file_time_type time = fs::last_write_time(path, ec);
  Bytes bytes = ReadWholeFile(path);
  Decoded decoded = [&] {
    try {
      return DecodeImage(bytes);
    } catch (const ReadError& e) {
      throw e.Within(path.string());
    }
  }();
  // The same size and time as last seen counts as the same file, so sections it lacks keep their
  // contents; any other file resets them.
  bool otherFile = size != lastKnownSize_ || time != lastKnownTime_;
  Take(decoded, otherFile);
  lastKnownSize_ = size;
  lastKnownTime_ = time;
}

std::optional<std::string> TLcfDataBase::LoadFileRecovering(const fs::path& path) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  fs::file_time_type time = fs::last_write_time(path, ec);
  Bytes bytes = ReadWholeFile(path);
  std::optional<ReadError> damage;
  Decoded decoded = [&] {
    try {
      return DecodeImage(bytes, &damage);
    } catch (const ReadError& e) {
      throw e.Within(path.string());
    }
  }();
  if (!damage) {
    Take(decoded, size != lastKnownSize_ || time != lastKnownTime_);
    lastKnownSize_ = size;
    lastKnownTime_ = time;
    return std::nullopt;
  }
  Take(decoded, true);  // what the file does not give starts afresh
  lastKnownSize_ = size;
  lastKnownTime_ = time;
  // Remembered so that the next save over this file first keeps a copy of the damaged one.
  damagedFile_ = path;
  // The caller gets the damage message placed within the path, while the readable sections stay
  // loaded.
  return damage->Within(path.string()).what();
}

void TLcfDataBase::PrepareForSave() {
  int32_t stateCount = states.Count();
  int32_t attributeCount = attributes.Count();
  actors.Normalize(stateCount, attributeCount);
  classes.Normalize(stateCount, attributeCount);
  skills.Normalize(stateCount, attributeCount);
  items.Normalize(stateCount, attributeCount);
  enemies.Normalize(stateCount, attributeCount);
  system.CountSave();
}

void TLcfDataBase::SaveFile(const fs::path& path) {
  // Taken before PrepareForSave so that a failed write can put it back.
  int32_t saveCountBefore = system.saveCount;
  PrepareForSave();
  try {
    std::error_code ec;
    // The damaged copy is kept once, and only when saving over the file that was loaded with
    // damage. fs::equivalent also matches other spellings of that path.
    if (damagedFile_ && fs::exists(path, ec) && fs::equivalent(path, *damagedFile_, ec)) {
      keptDamagedCopy_ = KeepDamagedCopy(path);
      damagedFile_.reset();
    }
    WriteFileAtomically(path, Encode());
  } catch (...) {
    system.saveCount = saveCountBefore;  // nothing was saved
    throw;
  }
  // Recording the written file's size and time makes a later LoadFile of it keep the sections its
  // image lacks.
  RememberFile(path);
}

void TLcfDataBase::RememberFile(const fs::path& path) {
  std::error_code ec;
  lastKnownSize_ = fs::file_size(path, ec);
  lastKnownTime_ = fs::last_write_time(path, ec);
}

void TLcfDataBase::LoadDataBase(const fs::path& projectFolder) {
  LoadFile(projectFolder / kDataBaseFileName);
}

namespace {

constexpr const char* kCaption = "Tessaly";
constexpr const char* kConversionQuestion =
    "The game will be converted from Orlin format to Tessaly format.\r"
    "Converted games will not be usable in Orlin again.\r"
    "Are you sure?";
constexpr const char* kSaveFailed = "Failed to create data.";
constexpr const char* kNewFolders[] = {"Battle2", "BattleCharSet", "BattleWeapon", "Frame", "System2"};
constexpr std::pair<const char*, const char*> kRuntimeTemplates[] = {
    {"HEARTH.exe.dat", "HEARTH.exe"},
    {"harrier.dll.dat", "harrier.dll"},
};

bool CreateMissingFolders(const fs::path& projectFolder) {
  for (const char* name : kNewFolders) {
    std::error_code ec;
    fs::path folder = projectFolder / name;
    if (fs::is_directory(folder, ec)) continue;
    // Folders that already exist are left alone; the first one that cannot be created fails the
    // conversion.
    if (!fs::create_directory(folder, ec) || ec) return false;
  }
  return true;
}

// A template that cannot be copied is left out; the save goes on.
void CopyRuntimeTemplates(const fs::path& projectFolder, const fs::path& editorFolder) {
  for (const auto& [from, to] : kRuntimeTemplates) {
    std::error_code ec;
    fs::copy_file(editorFolder / from, projectFolder / to, fs::copy_options::overwrite_existing, ec);
  }
}

}  // namespace

bool TLcfDataBase::ConvertFromOlderEdition(const fs::path& projectFolder, const fs::path& editorFolder,
                                           IPrompter& prompter) {
  unsigned flags = msgbox::kIconExclamation | msgbox::kYesNo;
  // Any answer but Yes ends the conversion without changes.
  if (prompter.ShowMessageBox(kConversionQuestion, kCaption, flags) != msgbox::kIdYes) return false;
  if (!CreateMissingFolders(projectFolder)) return false;
  CopyRuntimeTemplates(projectFolder, editorFolder);
  return true;
}

bool TLcfDataBase::SaveDataBase(const fs::path& projectFolder, const fs::path& editorFolder,
                                IPrompter& prompter) {
  // Only an older save generation asks for conversion. Declining it or failing it shows the error
  // and saves nothing.
  if (system.saveGeneration < savegeneration::kCurrent &&
      !ConvertFromOlderEdition(projectFolder, editorFolder, prompter)) {
    prompter.ShowMessageBox(kSaveFailed, kCaption, msgbox::kIconError | msgbox::kOk);
    return false;
  }
  // The generation is raised before SaveFile so that the written image carries it.
  system.saveGeneration = savegeneration::kCurrent;
  SaveFile(projectFolder / kDataBaseFileName);
  return true;
}

}  // namespace tessaly
