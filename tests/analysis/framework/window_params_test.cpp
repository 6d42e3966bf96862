#include "analysis/framework/window_params.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"

namespace meron {
namespace {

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
  const WindowParams::Bytes expected = {10,   0, 102, 0,   0xFE, 0xFF, 0x34, 0x12, 0xB8, 0x0B, 12,
                                        0,    9, 0,   0,   0,    17,   0,    8,    0,    0,    0x80};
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
  for (int chart : {5, 16, 22, 24, 30, 32, 34, 36, 59}) EXPECT_EQ(windowFamily(chart), WindowFamily::kChart);
  EXPECT_EQ(windowFamily(0), WindowFamily::kNone);
  EXPECT_EQ(windowFamily(60), WindowFamily::kNone);
  EXPECT_TRUE(isTechnicalChartKind(16));
  EXPECT_FALSE(isTechnicalChartKind(15));
  EXPECT_FALSE(isTechnicalChartKind(4));
}

}  // namespace
}  // namespace meron
