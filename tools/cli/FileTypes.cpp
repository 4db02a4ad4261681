/*
 * Matches a data file to its decoder by the string it begins with. Each Document subclass decodes
 * its image in its constructor, exports JSON through RecordJson and re-encodes itself with its own
 * encoder. FindFileType reads the leading signature and scans kFileTypes; the row's decode pointer
 * then builds the document.
 */
#include "FileTypes.h"

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly::cli {

namespace {

class DataBaseDocument : public Document {
 public:
  // Decoding happens in the constructor, so a damaged image throws out of make_unique and no
  // half-built document is returned.
  explicit DataBaseDocument(std::span<const uint8_t> image) { database_.Decode(image); }

  Json ToJson(const RecordJson& json) const override {
    // section.of takes a mutable database; the cast lets a const document use it.
    auto& database = const_cast<TLcfDataBase&>(database_);  // sections are only read
    Json sections = Json::object();
    for (const DataBaseSection& section : DataBaseSections()) {
      SectionRef ref = section.of(database);
      // Each section is either a catalog or a single record; when `ref.catalog` is null, the
      // record is exported instead.
      sections[section.name] = ref.catalog ? json.Catalog(*ref.catalog) : json.Record(*ref.record);
    }
    Json document{{"signature", kDataBaseSignature}, {"sections", std::move(sections)}};
    // The "unknownSections" key is only written when the database has such sections.
    if (!database_.UnknownSections().empty()) {
      document["unknownSections"] = RecordJson::RawChunks(database_.UnknownSections());
    }
    return document;
  }

  Bytes Encode() const override { return database_.Encode(); }
  const TLcfDataBase* DataBase() const override { return &database_; }

 private:
  TLcfDataBase database_;
};

class MapUnitDocument : public Document {
 public:
  explicit MapUnitDocument(std::span<const uint8_t> image) { map_.DecodeFile(image); }
  Json ToJson(const RecordJson& json) const override {
    // This signature string must match the row for map units in kFileTypes.
    return Json{{"signature", "LcfMapUnit"}, {"map", json.Record(map_)}};
  }
  Bytes Encode() const override { return map_.EncodeFile(); }
  const TLcfMap* Map() const override { return &map_; }

 private:
  TLcfMap map_;
};

class MapTreeDocument : public Document {
 public:
  explicit MapTreeDocument(std::span<const uint8_t> image) { tree_.DecodeFile(image); }
  Json ToJson(const RecordJson& json) const override {
    return Json{{"signature", "LcfMapTree"},
                {"nodes", json.Catalog(tree_)},
                {"displayOrder", tree_.DisplayOrder()},
                {"activeId", tree_.activeId},
                {"startPositions", json.Record(tree_.startPositions)}};
  }
  Bytes Encode() const override { return tree_.EncodeFile(); }

 private:
  TLcfMapTree tree_;
};

// Each instantiation is a plain function, which lets every table row store it in FileType::decode
// as a function pointer.
template <class D>
std::unique_ptr<Document> Decode(std::span<const uint8_t> image) {
  return std::make_unique<D>(image);
}

// FindFileType returns the first row whose signature matches exactly.
constexpr FileType kFileTypes[] = {
    {kDataBaseSignature, &Decode<DataBaseDocument>},
    {"LcfMapUnit", &Decode<MapUnitDocument>},
    {"LcfMapTree", &Decode<MapTreeDocument>},
};

}  // namespace

std::span<const FileType> FileTypes() {
  return kFileTypes;
}

const FileType* FindFileType(std::span<const uint8_t> image) {
  ByteReader in(image);
  ByteString signature;
  try {
    // An image too short or malformed to hold a leading string throws ReadError here. It is then
    // treated like an unknown signature and null is returned.
    signature = ReadLcfString(in);
  } catch (const ReadError&) {
    return nullptr;
  }
  for (const FileType& type : kFileTypes) {
    // The pointer refers to the static table, so it stays valid for the life of the program.
    if (type.signature == signature) return &type;
  }
  return nullptr;
}

}  // namespace tessaly::cli
