#include "FileTypes.h"

#include "core/database/DataBaseObj.h"

namespace tessaly::cli {

namespace {

class DataBaseDocument : public Document {
 public:
  explicit DataBaseDocument(std::span<const uint8_t> image) { database_.Decode(image); }

  Json ToJson(const RecordJson& json) const override {
    auto& database = const_cast<TLcfDataBase&>(database_);  // sections are only read
    Json sections = Json::object();
    for (const DataBaseSection& section : DataBaseSections()) {
      SectionRef ref = section.of(database);
      sections[section.name] = ref.catalog ? json.Catalog(*ref.catalog) : json.Record(*ref.record);
    }
    Json document{{"signature", kDataBaseSignature}, {"sections", std::move(sections)}};
    if (!database_.UnknownSections().empty()) {
      document["unknownSections"] = RecordJson::RawChunks(database_.UnknownSections());
    }
    return document;
  }

  Bytes Encode() const override { return database_.Encode(); }

 private:
  TLcfDataBase database_;
};

template <class D>
std::unique_ptr<Document> Decode(std::span<const uint8_t> image) {
  return std::make_unique<D>(image);
}

constexpr FileType kFileTypes[] = {
    {kDataBaseSignature, &Decode<DataBaseDocument>},
};

}  // namespace

std::span<const FileType> FileTypes() {
  return kFileTypes;
}

const FileType* FindFileType(std::span<const uint8_t> image) {
  ByteReader in(image);
  ByteString signature;
  try {
    signature = ReadLcfString(in);
  } catch (const ReadError&) {
    return nullptr;
  }
  for (const FileType& type : kFileTypes) {
    if (type.signature == signature) return &type;
  }
  return nullptr;
}

}  // namespace tessaly::cli
