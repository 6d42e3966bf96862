/*
 * Checks the fixed byte form of a window's parameters and the rules that hang on its kind number.
 * One sample record feeds the encoding and equality tests, going out to bytes and back or being
 * altered one field at a time. The later tests pass kind numbers straight to the lookup functions
 * and to setKindDefaults, which fills a record whose kind must already be set.
 */
#include "analysis/framework/window_params.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/technical_kinds.h"

namespace meron {
namespace {

// The values are picked to expose encoding slips: 0x1234 shows the byte order, while -2 and -32768
// show whether the sign survives.
WindowParams sample() {
  WindowParams p;
  p.kind = 10;
  p.instrument = 102;
  p.instrument2 = -2;
  p.instrument3 = 0x1234;
  p.position = 3000;
  p.density = 12;
  p.param1 = 9;
  p.param2 = 0;
  p.param3 = 17;
  p.param4 = 8;
  p.extra = -32768;
  return p;
}

TEST(WindowParamsTest, EncodesElevenLittleEndianFieldsInOrder) {
  const WindowParams::Bytes bytes = sample().encode();
  // Two bytes a field, 22 in all: 3000 is 0x0BB8 and so B8 0B, -2 is FE FF, -32768 is 00 80.
  const WindowParams::Bytes expected = {10, 0, 102, 0, 0xFE, 0xFF, 0x34, 0x12, 0xB8, 0x0B, 12,
                                        0,  9, 0,   0, 0,    17,   0,    8,    0,    0,    0x80};
  EXPECT_EQ(bytes, expected);
  const WindowParams back = WindowParams::decode(bytes.data());
  EXPECT_EQ(back, sample());
  EXPECT_EQ(back.extra, -32768);
  EXPECT_EQ(back.instrument2, -2);
}

TEST(WindowParamsTest, EqualOnlyWhenEveryByteIsEqual) {
  WindowParams a = sample();
  WindowParams b = sample();
  EXPECT_TRUE(a == b);
  b.extra = 1;
  EXPECT_FALSE(a == b);
  b = sample();
  b.kind = 0;  // a window looking for its twin does not find itself
  EXPECT_FALSE(a == b);
}

TEST(WindowParamsTest, Param3AndParam4FormOneValueWithParam3Low) {
  WindowParams p;
  // The low half 0x8765 has its top bit set, so param3 holds -30875; joining the halves must not
  // let that sign spread into the upper one.
  p.setParam34(0x12348765);
  EXPECT_EQ(static_cast<std::uint16_t>(p.param3), 0x8765);
  EXPECT_EQ(p.param4, 0x1234);
  EXPECT_EQ(p.param34(), 0x12348765);
  p.setParam34(-2);
  EXPECT_EQ(p.param3, -2);
  EXPECT_EQ(p.param4, -1);
  EXPECT_EQ(p.param34(), -2);
}

TEST(WindowKindTest, FamiliesOfTheKinds) {
  EXPECT_EQ(windowFamily(1), WindowFamily::kList);
  EXPECT_EQ(windowFamily(2), WindowFamily::kList);
  EXPECT_EQ(windowFamily(3), WindowFamily::kCash);
  for (int table : {4, 23, 25, 31, 33, 35}) EXPECT_EQ(windowFamily(table), WindowFamily::kTable);
  for (int chart : {5, 16, 22, 24, 30, 32, 34, 36, 59})
    EXPECT_EQ(windowFamily(chart), WindowFamily::kChart);
  // 0 and 60 lie just outside the lowest and highest kinds checked above.
  EXPECT_EQ(windowFamily(0), WindowFamily::kNone);
  EXPECT_EQ(windowFamily(60), WindowFamily::kNone);
  EXPECT_TRUE(isTechnicalChartKind(16));
  EXPECT_FALSE(isTechnicalChartKind(15));
  EXPECT_FALSE(isTechnicalChartKind(4));
}

TEST(WindowDefaultsTest, TheOpenersParametersOfTheTechnicalCharts) {
  struct Case {
    int kind;
    // param2 has no column because every row expects it to be 0.
    std::int16_t instrument2, param1, param3, param4;
  };
  for (const Case& c :
       {Case{5, 0, 0, 0, 0}, Case{6, 0, 15, 0, 0}, Case{7, 20, 20, 0, 0}, Case{8, 0, 1, 5, 5},
        Case{9, 0, 20, 45, 0}, Case{10, 0, 9, 17, 8}, Case{11, 0, 0, 0, 0}, Case{12, 0, 15, 0, 0},
        Case{13, 0, 75, 0, 0}, Case{14, 0, 0, 0, 0}, Case{15, 96, 5, 0, 0}, Case{16, 0, 15, 0, 0},
        Case{17, 0, 0, 0, 0}, Case{18, 0, 45, 0, 0}, Case{22, 0, 0, 0, 0}, Case{30, 0, 1, 10, 0}}) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(c.kind);
    setKindDefaults(p);
    EXPECT_EQ(p.instrument2, c.instrument2) << c.kind;
    EXPECT_EQ(p.param1, c.param1) << c.kind;
    EXPECT_EQ(p.param2, 0) << c.kind;
    EXPECT_EQ(p.param3, c.param3) << c.kind;
    EXPECT_EQ(p.param4, c.param4) << c.kind;
  }
  // Kind 17 takes its second and third instruments from the first, so instrument has to be set
  // before the defaults are applied.
  WindowParams comparison;
  comparison.kind = 17;
  comparison.instrument = 104;
  setKindDefaults(comparison);
  EXPECT_EQ(comparison.instrument2, 104);
  EXPECT_EQ(comparison.instrument3, 104);
  EXPECT_FALSE(indexAllowed(8));
  EXPECT_FALSE(indexAllowed(14));
  EXPECT_TRUE(indexAllowed(5));
  EXPECT_TRUE(indexAllowed(16));
}

}  // namespace
}  // namespace meron
