// The game database: the eighteen sections of HEARTH.ldb, reading and writing
// the file, and the conversion of a database of the older edition on its
// first save. The editor owns one object of this class and passes it down.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/database/LD_Animation.h"
#include "core/database/LD_Animation2.h"
#include "core/database/LD_Attrib.h"
#include "core/database/LD_Battle.h"
#include "core/database/LD_ChipSet.h"
#include "core/database/LD_CommonEvent.h"
#include "core/database/LD_Ground.h"
#include "core/database/LD_Item.h"
#include "core/database/LD_Job.h"
#include "core/database/LD_MonGroup.h"
#include "core/database/LD_Monster.h"
#include "core/database/LD_Player.h"
#include "core/database/LD_Skill.h"
#include "core/database/LD_Status.h"
#include "core/database/LD_Switch.h"
#include "core/database/LD_System.h"
#include "core/database/LD_Variable.h"
#include "core/database/LD_Vocabulary.h"
#include "core/services/Prompter.h"

namespace tessaly {

class TLcfDataBase;

inline constexpr const char* kDataBaseSignature = "LcfDataBase";
inline constexpr const char* kDataBaseFileName = "HEARTH.ldb";

// One section of the database: a catalog or a single record.
struct SectionRef {
  TCatalog* catalog = nullptr;
  TCatalogBaseItem* record = nullptr;

  void LoadFromStream(ByteReader& in) const;
  void SaveToStream(ByteWriter& out) const;
  // The initial state: one record with ID 1, or the record's initial values.
  void Reset() const;
  // Takes over the contents of another object's same section.
  void TakeFrom(const SectionRef& other) const;
};

struct DataBaseSection {
  int id;
  const char* name;
  SectionRef (*of)(TLcfDataBase& database);
};

// The sections in ID order (11 to 32 without 26, 27, 28 and 31).
std::span<const DataBaseSection> DataBaseSections();
const DataBaseSection* FindDataBaseSection(uint32_t id);

class TLcfDataBase {
 public:
  static constexpr int kFirstSectionId = 11;
  static constexpr int kLastSectionId = 32;

  TLcfDataBase() { Reset(); }
  TLcfDataBase(const TLcfDataBase&) = delete;
  TLcfDataBase& operator=(const TLcfDataBase&) = delete;

  // Every catalog holds record 1 with its initial values, the single records
  // hold theirs, and no file is known.
  void Reset();

  // The file image: signature and sections. Never changes the database.
  Bytes Encode() const;
  // Reads a file image. Sections the image lacks keep their contents. A
  // damaged image raises ReadError naming the section and offset, and changes
  // nothing.
  void Decode(std::span<const uint8_t> bytes);

  // Reads the file. When its size or time differ from the file last read or
  // written, sections the file lacks are reset; otherwise they keep their
  // contents. A file that cannot be read or decoded changes nothing and raises
  // FileError or ReadError (naming the file).
  void LoadFile(const std::filesystem::path& path);
  // Reads as much of a damaged file as can be read: the sections before the
  // damage get what the file holds, the damaged section and every one after it
  // their initial state. Returns what LoadFile would have reported (what is
  // damaged and where), or nothing when the file is whole. A file that cannot
  // be read at all, or is no database, still raises FileError or ReadError and
  // changes nothing. After a recovery the next SaveFile over the same file
  // first keeps the damaged file beside it (KeptDamagedCopy).
  std::optional<std::string> LoadFileRecovering(const std::filesystem::path& path);
  // The steps of a save (below), then the file image written atomically.
  void SaveFile(const std::filesystem::path& path);
  // Where the last save kept the damaged file it replaced; nothing otherwise.
  const std::optional<std::filesystem::path>& KeptDamagedCopy() const { return keptDamagedCopy_; }
  // The steps every save takes before encoding: rank and flag arrays trimmed,
  // the system record's save count raised.
  void PrepareForSave();

  // HEARTH.ldb of the project folder.
  void LoadDataBase(const std::filesystem::path& projectFolder);
  // Converts a database of the older edition first (asking through `prompter`,
  // creating the new material folders and copying the runtime templates from
  // the editor folder); false when the user refused or a folder could not be
  // made, and then nothing is written.
  bool SaveDataBase(const std::filesystem::path& projectFolder, const std::filesystem::path& editorFolder,
                    IPrompter& prompter);

  // Top-level chunks that name no section, by ID; written back as they were.
  const std::map<uint32_t, Bytes>& UnknownSections() const { return unknownSections_; }
  uintmax_t LastKnownSize() const { return lastKnownSize_; }
  std::filesystem::file_time_type LastKnownTime() const { return lastKnownTime_; }

  TLcfPlayer actors;
  TLcfSkill skills;
  TLcfItem items;
  TLcfMonster enemies;
  TLcfMonGroup troops;
  TLcfGround terrain;
  TLcfAttrib attributes;
  TLcfStatus states;
  TLcfAnimation animations;
  TLcfChipSet tileSets;
  TLcfVocabulary vocabulary;
  TLcfSystem system;
  TLcfSwitch switches;
  TLcfVariable variables;
  TLcfCommonEvent commonEvents;
  TLcfBattle battle;
  TLcfJob classes;
  TLcfAnimation2 battlerAnimations;

 private:
  struct Decoded;
  // With `damage`, a damaged section ends the reading instead of raising: the
  // sections read so far are kept and the error is stored there.
  static Decoded DecodeImage(std::span<const uint8_t> bytes, std::optional<ReadError>* damage = nullptr);
  static void DecodeSection(ByteReader& in, Decoded& decoded);
  void Take(Decoded& decoded, bool resetAbsent);
  void RememberFile(const std::filesystem::path& path);
  bool ConvertFromOlderEdition(const std::filesystem::path& projectFolder,
                               const std::filesystem::path& editorFolder, IPrompter& prompter);

  // Top-level chunks that name no section, kept so that a rewrite loses nothing.
  std::map<uint32_t, Bytes> unknownSections_;
  uintmax_t lastKnownSize_ = 0;
  std::filesystem::file_time_type lastKnownTime_{};
  std::optional<std::filesystem::path> damagedFile_;  // read by a recovery, not yet saved over
  std::optional<std::filesystem::path> keptDamagedCopy_;
};

}  // namespace tessaly
