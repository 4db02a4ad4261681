// Reading the class-modification table: each kind of record, the end marker
// and damaged tables.
#include <gtest/gtest.h>

#include <vector>

#include "extension/ClassModifications.h"

namespace kestrel {
namespace {

class Table {
 public:
  // Appends bytes little-endian: U16 writes the low byte first and U32 the low half first, so
  // U32(0x00401234) writes 34 12 40 00.
  Table& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Table& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Table& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  // Writes the characters and then a zero byte, so Text("") is a single 0.
  Table& Text(const char* text) {
    for (; *text; ++text) U8(uint8_t(*text));
    return U8(0);
  }
  std::vector<uint8_t> bytes;
};

TEST(ClassModifications, AnEmptyTableChangesNothing) {
  // Four zero bytes form a valid empty table, still reported with its start and end lines.
  const std::vector<uint8_t> table = {0, 0, 0, 0};
  const ClassModificationReport report = ReadClassModifications(table);
  EXPECT_TRUE(report.valid);
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"Starting class modifications", "Done modifying classes"}));
}

Table NewAndModifiedClass() {
  Table t;
  t.U32(1).U32(0x1000).Text("TFormEvCmd05001").U32(0x2000).U8(0).U16(8);  // a new class
  t.U16(3).U32(0x3000).U16(0xFFFF);                                       // one override
  t.U8(0).U8(0).U16(0);                                                   // no fields, methods, messages
  t.U32(0x00401234);                                                      // an existing class
  t.U8(1).Text("ButtonExpert").U32(0x4000).Text("");
  t.U8(1).Text("ButtonExpertClick").U32(0x5000).Text("");
  t.U16(1).U16(0x0114).U32(0x6000).U16(0);
  // A trailing zero U32 closes the table, as in the empty table.
  t.U32(0);
  return t;
}

TEST(ClassModifications, EveryStepOfEachRecordIsReported) {
  // Addresses are printed as $ and eight hex digits, the override by its number alone, and the
  // message 0x0114 in decimal as 276.
  const ClassModificationReport report = ReadClassModifications(NewAndModifiedClass().bytes);
  EXPECT_TRUE(report.valid) << report.error;
  EXPECT_EQ(report.lines, (std::vector<std::string>{
                              "Starting class modifications",
                              "Create class: TFormEvCmd05001 : $00002000",
                              "Override method: 3",
                              "Modify class: $00401234 = ?",
                              "Control: ButtonExpert : $00004000",
                              "Event: ButtonExpertClick",
                              "Message: 276",
                              "Done modifying classes",
                          }));
}

TEST(ClassModifications, ATableCutAnywhereIsDamaged) {
  const std::vector<uint8_t> whole = NewAndModifiedClass().bytes;
  // Every prefix from 0 bytes up to one byte short of the whole, the last one lacking part of the
  // closing zero, must be reported damaged.
  for (size_t size = 0; size < whole.size(); ++size) {
    const ClassModificationReport report = ReadClassModifications(std::span(whole.data(), size));
    EXPECT_FALSE(report.valid) << size;
    EXPECT_NE(report.error.find("damaged"), std::string::npos) << size;
  }
}

}  // namespace
}  // namespace kestrel
