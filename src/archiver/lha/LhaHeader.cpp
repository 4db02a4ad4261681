/*
 * Parses LHA entry headers of levels 0, 1 and 2 into EntryHeader and serializes level-2 headers.
 * ReadEntryHeader reads the 22-byte base shared by every level, checks the dashes around the
 * method and dispatches on the level byte at offset 20. Level 0 and 1 headers are verified with an
 * 8-bit sum, and level 2 with a CRC16 stored in its common extension. Extended headers are applied
 * one by one, collecting a directory and a name that FinishPath joins into a '/'-separated path.
 * WriteLevel2Header produces the layout ReadLevel2 accepts.
 */
#include "archiver/lha/LhaHeader.h"

#include <cstring>
#include <ctime>

#include "archiver/lha/Crc16.h"

namespace tessaly::lha {

namespace {

constexpr uint8_t kExtCommon = 0x00;
constexpr uint8_t kExtFileName = 0x01;
constexpr uint8_t kExtDirectory = 0x02;
constexpr uint8_t kExtUnixPermission = 0x50;
constexpr uint8_t kExtUnixOwner = 0x51;
constexpr uint8_t kExtUnixTime = 0x54;
constexpr uint8_t kDirectorySeparator = 0xFF;

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void ReadExactly(ByteSource& source, uint8_t* destination, size_t size) {
  if (source.Read(destination, size) != size) ThrowDamaged("archive header is truncated");
}

// MS-DOS date and time (local time of the packing machine, taken as UTC).
int64_t FromDosTime(uint32_t dos) {
  // Fields from the top bit: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of
  // minute, 5 of two-second units. tm_year counts from 1900, hence +80, and tm_mon from 0, hence
  // -1.
  std::tm tm{};
  tm.tm_year = static_cast<int>((dos >> 25) & 0x7F) + 80;
  tm.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
  tm.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
  tm.tm_min = static_cast<int>((dos >> 5) & 0x3F);
  tm.tm_sec = static_cast<int>(dos & 0x1F) * 2;
  return static_cast<int64_t>(timegm(&tm));
}

// Turns a stored name into '/'-separated form. Every level may use 0xFF;
// level-0 headers of MS-DOS archivers separate with backslashes. (Later
// levels keep backslashes: in Shift_JIS names they are second bytes.)
std::string NormalizeSeparators(std::string name, bool backslashSeparates) {
  for (char& c : name) {
    if (static_cast<uint8_t>(c) == kDirectorySeparator || (backslashSeparates && c == '\\')) c = '/';
  }
  return name;
}

// Applies one extended header (type byte first) to the entry.
void ApplyExtension(EntryHeader& header, const uint8_t* data, size_t size, std::string& directory,
                    std::string& name) {
  // `size` counts the type byte and the body, not the trailing size of the next extension. An
  // empty extension is ignored, as are unknown types and bodies too short for their field.
  if (size == 0) return;
  const uint8_t* body = data + 1;
  size_t bodySize = size - 1;
  switch (data[0]) {
    case kExtFileName:
      name.assign(reinterpret_cast<const char*>(body), bodySize);
      break;
    case kExtDirectory:
      directory.assign(reinterpret_cast<const char*>(body), bodySize);
      break;
    case kExtUnixPermission:
      if (bodySize >= 2) header.unixMode = Le16(body);
      break;
    case kExtUnixTime:
      // Cast through int32_t so the 32-bit field is read as signed.
      if (bodySize >= 4) header.modified = static_cast<int32_t>(Le32(body));
      break;
    default:
      break;
  }
}

// Walks the chain of extended headers in `area`, starting with the size of
// the first one. Returns the bytes they take.
size_t ReadExtensions(EntryHeader& header, const uint8_t* area, size_t areaSize, size_t firstSize,
                      int sizeBytes, std::string& directory, std::string& name) {
  size_t used = 0;
  size_t next = firstSize;
  while (next != 0) {
    // Each `next` covers a type byte, the body and the size field of the following extension, so
    // it must be at least 1 + sizeBytes and fit in the rest of the area. Example with 2-byte
    // sizes: next 5 is a type byte, a 2-byte body and the following size.
    if (next < size_t(1) + sizeBytes || next > areaSize - used) ThrowDamaged("extended header size is wrong");
    const uint8_t* ext = area + used;
    ApplyExtension(header, ext, next - sizeBytes, directory, name);
    const uint8_t* sizeField = ext + next - sizeBytes;
    used += next;
    next = sizeBytes == 2 ? Le16(sizeField) : Le32(sizeField);
  }
  return used;
}

void FinishPath(EntryHeader& header, const std::string& directory, const std::string& name,
                bool backslashSeparates) {
  std::string path = NormalizeSeparators(directory, backslashSeparates);
  // A separator is added only when both parts exist and the directory lacks one; trailing slashes
  // are then removed, so "a/b/" becomes "a/b".
  if (!path.empty() && path.back() != '/' && !name.empty()) path += '/';
  path += NormalizeSeparators(name, backslashSeparates);
  while (!path.empty() && path.back() == '/') path.pop_back();
  // Text from '|' on is a link target: it is cut off and the entry flagged, which SafeEntryParts
  // refuses.
  size_t bar = path.find('|');
  if (bar != std::string::npos) {
    header.hasSymlinkTarget = true;
    path.resize(bar);
  }
  header.path = std::move(path);
}

EntryHeader ReadLevel2(ByteSource& source, const uint8_t* base) {
  // At level 2 the first two bytes give the whole header's size; 26 bytes is the fixed part up to
  // the first extension's size field.
  size_t total = Le16(base);
  if (total < 26) ThrowDamaged("archive header is too short");
  std::vector<uint8_t> bytes(total);
  // The 22 base bytes already read are copied in, and the rest of the header is read after them.
  std::memcpy(bytes.data(), base, 22);
  ReadExactly(source, bytes.data() + 22, total - 22);

  EntryHeader header;
  header.level = 2;
  header.method.assign(reinterpret_cast<const char*>(&bytes[2]), 5);
  header.packedSize = Le32(&bytes[7]);
  header.originalSize = Le32(&bytes[11]);
  // Level-2 times are Unix seconds, not DOS time.
  header.modified = static_cast<int64_t>(Le32(&bytes[15]));
  header.crc = Le16(&bytes[21]);
  header.osId = bytes[23];
  std::string directory, name;
  // Extensions start at offset 26, the first one's size taken from bytes 24 and 25.
  size_t used = ReadExtensions(header, bytes.data() + 26, total - 26, Le16(&bytes[24]), 2, directory, name);
  // One padding byte may follow, so that no header starts with a zero byte.
  if (total - 26 - used > 1) ThrowDamaged("archive header size is wrong");

  // The common extension carries the CRC of the whole header with itself zeroed.
  for (size_t at = 26; at + 3 <= 26 + used;) {
    // Each later size sits in the two bytes ending the previous extension; the loop bound leaves
    // room for a type byte and the two CRC bytes.
    size_t size = at == 26 ? Le16(&bytes[24]) : Le16(&bytes[at - 2]);
    if (bytes[at] == kExtCommon && size >= 5) {
      uint16_t stored = Le16(&bytes[at + 1]);
      // The CRC covers the whole header, padding included, with its own field zeroed; without a
      // common extension no header CRC is checked.
      bytes[at + 1] = bytes[at + 2] = 0;
      if (Crc16(bytes) != stored) ThrowDamaged("archive header CRC is wrong");
      break;
    }
    at += size;
  }
  FinishPath(header, directory, name, false);
  return header;
}

EntryHeader ReadLevel0or1(ByteSource& source, const uint8_t* base) {
  size_t size = base[0];  // bytes after the first two
  if (size < 22) ThrowDamaged("archive header is too short");
  // Two more than base[0], which leaves out the size and checksum bytes.
  std::vector<uint8_t> bytes(size + 2);
  std::memcpy(bytes.data(), base, 22);
  ReadExactly(source, bytes.data() + 22, bytes.size() - 22);
  uint8_t sum = 0;
  // The checksum at offset 1 is the sum, modulo 256, of every byte after it.
  for (size_t i = 2; i < bytes.size(); ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  if (sum != bytes[1]) ThrowDamaged("archive header checksum is wrong");

  EntryHeader header;
  header.level = bytes[20];
  header.method.assign(reinterpret_cast<const char*>(&bytes[2]), 5);
  header.packedSize = Le32(&bytes[7]);
  header.originalSize = Le32(&bytes[11]);
  header.modified = FromDosTime(Le32(&bytes[15]));
  size_t nameLength = bytes[21];
  // The name must leave room for the two data CRC bytes that follow it.
  if (22 + nameLength + 2 > bytes.size()) ThrowDamaged("archive header name is too long");
  std::string name(reinterpret_cast<const char*>(&bytes[22]), nameLength);
  size_t after = 22 + nameLength;
  header.crc = Le16(&bytes[after]);
  // A level-0 header may end right after the CRC, so the OS id byte is optional here.
  header.osId = after + 2 < bytes.size() ? bytes[after + 2] : 'M';
  std::string directory;
  if (header.level == 1) {
    // After the CRC come exactly the OS id and the first extension's two size bytes.
    if (after + 5 != bytes.size()) ThrowDamaged("archive header size is wrong");
    std::vector<uint8_t> ext;
    size_t next = Le16(&bytes[after + 3]);
    // Level-1 extensions follow the base header and count as packed data.
    while (next != 0) {
      // Bounding by packedSize keeps the subtraction below from wrapping around.
      if (next < 3 || next > header.packedSize) ThrowDamaged("extended header size is wrong");
      ext.resize(next);
      ReadExactly(source, ext.data(), next);
      header.packedSize -= next;
      std::string extName;
      ApplyExtension(header, ext.data(), next - 2, directory, extName);
      // A name extension replaces the name from the base header.
      if (!extName.empty()) name = extName;
      // The last two bytes of each extension give the size of the next.
      next = Le16(&ext[next - 2]);
    }
  }
  // Only level 0 treats backslashes as separators.
  FinishPath(header, directory, name, header.level == 0);
  return header;
}

}  // namespace

std::optional<EntryHeader> ReadEntryHeader(ByteSource& source) {
  uint8_t base[22];
  size_t got = source.Read(base, 1);
  // A zero first byte marks the end of the archive, as does a source with nothing left.
  if (got == 0 || base[0] == 0) return std::nullopt;
  ReadExactly(source, base + 1, 21);
  // Bytes 2 and 6 are the dashes around the method name.
  if (base[2] != '-' || base[6] != '-') ThrowDamaged("not an LHA archive header");
  switch (base[20]) {
    case 0:
    case 1:
      return ReadLevel0or1(source, base);
    case 2:
      return ReadLevel2(source, base);
    default:
      throw LhaError(LhaError::Kind::Unsupported,
                     "unsupported archive header level " + std::to_string(base[20]));
  }
}

std::vector<uint8_t> WriteLevel2Header(const EntryHeader& header) {
  std::vector<uint8_t> out;
  Put16(out, 0);  // total size, filled in below
  out.insert(out.end(), header.method.begin(), header.method.end());
  Put32(out, static_cast<uint32_t>(header.packedSize));
  Put32(out, static_cast<uint32_t>(header.originalSize));
  Put32(out, static_cast<uint32_t>(header.modified));
  out.push_back(header.IsDirectory() ? 0x10 : 0x20);
  out.push_back(2);
  Put16(out, header.crc);
  out.push_back('U');

  auto extension = [&](uint8_t type, const std::vector<uint8_t>& body) {
    // The size counts the type, the body and the next extension's size field; it is written just
    // before the type, so the first extension's size fills bytes 24 and 25 of the base header.
    Put16(out, static_cast<uint32_t>(body.size() + 3));  // size of the extension that follows
    out.push_back(type);
    out.insert(out.end(), body.begin(), body.end());
  };
  // A directory's whole path goes into the directory extension with an empty name; a file path
  // without '/' gets only a name.
  size_t slash = header.IsDirectory() ? header.path.size() : header.path.rfind('/');
  std::string name =
      slash == std::string::npos ? header.path : header.path.substr(std::min(slash + 1, header.path.size()));
  std::string directory = slash == std::string::npos ? "" : header.path.substr(0, slash);
  // Points at the common extension's body, past its two size bytes and its type byte.
  size_t crcAt = out.size() + 3;
  extension(kExtCommon, {0, 0});
  extension(kExtFileName, std::vector<uint8_t>(name.begin(), name.end()));
  if (!directory.empty()) {
    std::vector<uint8_t> body(directory.begin(), directory.end());
    // Separators are stored as 0xFF, and the directory gets a trailing one.
    for (uint8_t& c : body) c = c == '/' ? kDirectorySeparator : c;
    body.push_back(kDirectorySeparator);
    extension(kExtDirectory, body);
  }
  if (header.unixMode)
    extension(kExtUnixPermission,
              {static_cast<uint8_t>(*header.unixMode), static_cast<uint8_t>(*header.unixMode >> 8)});
  extension(kExtUnixOwner, {0, 0, 0, 0});
  // A zero size ends the extension chain.
  Put16(out, 0);
  // A size whose low byte is zero would make the header start with a zero byte, which readers take
  // as the end mark; one padding byte avoids that. Example: 256 bytes become 257.
  if ((out.size() & 0xFF) == 0) out.push_back(0);
  out[0] = static_cast<uint8_t>(out.size());
  out[1] = static_cast<uint8_t>(out.size() >> 8);
  // Computed with the CRC field still zero, matching the check in ReadLevel2.
  uint16_t crc = Crc16(out);
  out[crcAt] = static_cast<uint8_t>(crc);
  out[crcAt + 1] = static_cast<uint8_t>(crc >> 8);
  return out;
}

}  // namespace tessaly::lha
