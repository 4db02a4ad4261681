#include <gtest/gtest.h>

#include "../database/TestBytes.h"

#include "core/events/EventCode.h"
#include "core/events/LD_Event.h"

namespace tessaly {
namespace {

using test::B;
using test::Cat;

TLcfEventScriptLine MakeLine(int32_t code, int32_t indent, ByteString text, std::vector<int32_t> params) {
  return TLcfEventScriptLine{code, indent, std::move(text), std::move(params)};
}

Bytes Encode(const TLcfEventScriptList& list) {
  ByteWriter out;
  list.SaveToStream(out);
  return out.Take();
}

TLcfEventScriptList Decode(const Bytes& bytes) {
  TLcfEventScriptList list;
  ByteReader in(bytes);
  list.LoadFromStream(in);
  return list;
}

TEST(ScriptLine, ParametersOutsideTheCountReadAsZeroAndIgnoreWrites) {
  TLcfEventScriptLine line;
  line.SetParamCount(2);
  line.SetParam(1, 7);
  line.SetParam(2, 9);
  line.SetParam(-1, 9);
  EXPECT_EQ(line.params, (std::vector<int32_t>{0, 7}));
  EXPECT_EQ(line.Param(2), 0);
  EXPECT_EQ(line.Param(-1), 0);
  line.SetParamCount(3);
  EXPECT_EQ(line.Param(2), 0);
}

TEST(Script, LinesAreCodeIndentStringCountAndParameters) {
  TLcfEventScriptList list;
  list.Append(MakeLine(10110, 1, "Hi", {-1, 300}));
  list.Append(MakeLine(0, 0, "", {}));
  // 10110 = 78 x 128 + 126 -> CE 7E; -1 takes five bytes; 300 is 82 2C.
  Bytes expected = B({0xCE, 0x7E, 0x01, 0x02, 'H', 'i', 0x02, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x82, 0x2C,  //
                      0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(Encode(list), expected);
  EXPECT_EQ(list.EncodedSize(), expected.size());

  TLcfEventScriptList back = Decode(expected);
  EXPECT_EQ(back.EncodedSize(), expected.size());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Line(0), list.Line(0));
  EXPECT_EQ(back.Line(0).Param(0), -1);
  EXPECT_EQ(back, list);
  EXPECT_EQ(Encode(back), expected);
}

TEST(Script, ALineCutShortIsAReadErrorAndChangesNothing) {
  const Bytes damaged[] = {
      B({0x0A}),                                            // code only
      B({0x0A, 0x00, 0x05, 'a'}),                           // string longer than the data
      B({0x0A, 0x00, 0x00, 0x03, 0x01}),                    // three parameters, one present
      B({0x0A, 0x00, 0x00, 0x7F}),                          // parameter count far beyond the data
      B({0x0A, 0x00, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}),  // four thousand million parameters
      B({0x0A, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),   // a string of 4 GiB
  };
  for (const Bytes& bytes : damaged) {
    TLcfEventScriptList list = TLcfEventScriptList::WithEndLine();
    ByteReader in(bytes);
    EXPECT_THROW(list.LoadFromStream(in), ReadError);
    EXPECT_EQ(list, TLcfEventScriptList::WithEndLine());
  }
}

std::vector<int> Indents(const TLcfEventScriptList& list) {
  std::vector<int> out;
  for (const auto& line : list) out.push_back(line.indent);
  return out;
}

TEST(Script, InsertedCopiesTakeTheIndentOfTheLineTheyGoInFrontOf) {
  struct Case {
    std::vector<int> target;
    int index;
    std::vector<int> source;
    int extra;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{0, 1, 1, 0}, 1, {2, 3, 2}, 0, {0, 1, 2, 1, 1, 1, 0}},  // three lines pasted before indent 1
      {{0, 1, 0}, 1, {5}, 1, {0, 2, 1, 0}},                    // a block body goes one deeper
      {{2, 0}, 2, {1, 2}, 0, {2, 0, 0, 1}},                    // at the end: indent of the last line
      {{}, 0, {3, 4}, 0, {0, 1}},                              // into an empty list
      // indents from a damaged file: no overflow, clamped into 0..kMaxIndent
      {{0}, 0, {INT32_MIN, INT32_MAX}, 0, {0, kMaxIndent, 0}},
      {{-7, 0}, 0, {0, 1}, 0, {0, 0, -7, 0}},
  };
  for (const Case& c : cases) {
    TLcfEventScriptList target, source;
    for (int i : c.target) target.Append(MakeLine(1, i, "", {}));
    for (int i : c.source) source.Append(MakeLine(2, i, "", {}));
    target.InsertCopies(c.index, source, c.extra);
    EXPECT_EQ(Indents(target), c.expected);
    EXPECT_EQ(Indents(source), c.source);  // the source keeps its lines
  }
}

TEST(Script, InsertCopiesRejectsAnIndexPastTheEndAndAnEmptySource) {
  TLcfEventScriptList target = TLcfEventScriptList::WithEndLine();
  TLcfEventScriptList empty;
  EXPECT_THROW(target.InsertCopies(0, empty, 0), AssertionFailure);
  EXPECT_THROW(target.InsertCopies(2, target, 0), AssertionFailure);
  target.InsertCopies(0, target, 0);  // a list may be pasted into itself
  EXPECT_EQ(target.Count(), 2);
}

}  // namespace
}  // namespace tessaly
