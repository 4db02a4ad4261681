// The data files the tool knows, keyed by the signature they begin with.
// Adding a file type is one row in the table of FileTypes.cpp.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "RecordJson.h"

namespace tessaly {
class TLcfDataBase;
class TLcfMap;
}  // namespace tessaly

namespace tessaly::cli {

// One decoded data file.
class Document {
 public:
  virtual ~Document() = default;
  virtual Json ToJson(const RecordJson& json) const = 0;
  // The file image our encoder writes for it.
  virtual Bytes Encode() const = 0;
  // The database or map the document is, for names in script texts.
  virtual const TLcfDataBase* DataBase() const { return nullptr; }
  virtual const TLcfMap* Map() const { return nullptr; }
};

struct FileType {
  std::string_view signature;
  // Decodes a whole file image; throws ReadError when it is damaged.
  std::unique_ptr<Document> (*decode)(std::span<const uint8_t> image);
};

// The type of a file image by its signature; null for an unknown one.
const FileType* FindFileType(std::span<const uint8_t> image);
std::span<const FileType> FileTypes();

}  // namespace tessaly::cli
