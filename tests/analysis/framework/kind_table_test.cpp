// The kind table: rows added by the folders' registrations, looked up by kind, refused when a
// kind comes twice; and the program's table as every analysis folder fills it.
#include "analysis/framework/kind_table.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "support/small_market.h"

namespace meron {
namespace {

// Builds when param1 is not 0; param1 0 stands for a failed read.
class StubData : public AnalysisData {
 public:
  // Keeps a reference, so the params must outlive the data; the tests pass named params that live
  // to the end of the test.
  explicit StubData(const WindowParams& params) : params_(params) {}
  bool build(Database&) { return params_.param1 != 0; }

 private:
  const WindowParams& params_;
};

// With param1 left at its default of 1 StubData builds; a test passes 0 to make the build fail.
WindowParams paramsOf(int kind, int param1 = 1) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.param1 = static_cast<std::int16_t>(param1);
  return p;
}

// The absent kinds include the direct neighbours of both rows, 6 and 8 around 7, 58 and 60 around
// 59, so a lookup that is off by one shows up here.
TEST(KindTableTest, FindsTheRowsAddedAndNoOthers) {
  KindTable table;
  table.add({.kind = 7, .family = WindowFamily::kChart, .helpContext = 5});
  table.add({.kind = 59, .family = WindowFamily::kTable});
  ASSERT_NE(table.find(7), nullptr);
  EXPECT_EQ(table.find(7)->helpContext, 5);
  ASSERT_NE(table.find(59), nullptr);
  EXPECT_EQ(table.find(59)->family, WindowFamily::kTable);
  for (int kind : {-1, 0, 1, 6, 8, 58, 60}) EXPECT_EQ(table.find(kind), nullptr) << kind;
}

// Each refused add runs in a child process, which must exit with code 3 and print FATAL 10. The
// bounds are tight at the top: 59 is accepted in the test above, 60 is refused here.
TEST(KindTableTest, AKindRegisteredTwiceOrOutsideTheKindsEndsTheProgram) {
  KindTable table;
  table.add({.kind = 7, .family = WindowFamily::kChart});
  EXPECT_EXIT(table.add({.kind = 7, .family = WindowFamily::kTable}), ::testing::ExitedWithCode(3),
              "FATAL 10");
  EXPECT_EXIT(table.add({.kind = 0}), ::testing::ExitedWithCode(3), "FATAL 10");
  EXPECT_EXIT(table.add({.kind = 60}), ::testing::ExitedWithCode(3), "FATAL 10");
  EXPECT_EQ(table.find(7)->family, WindowFamily::kChart);
}

// Two failures are kept apart: a build that returns false gives the caller null, while asking for
// a kind that has no data maker, or no row at all, ends the program.
TEST(KindTableTest, MakesDataOnlyForAKindWithADataMaker) {
  testing::SmallMarket market;
  KindTable table;
  table.add({.kind = 7, .makeData = makeAndBuild<StubData>});
  table.add({.kind = 8});  // not built yet
  const WindowParams built = paramsOf(7);
  EXPECT_NE(table.makeData(built, market.db()), nullptr);
  const WindowParams failing = paramsOf(7, 0);
  EXPECT_EQ(table.makeData(failing, market.db()), nullptr);
  const WindowParams unbuilt = paramsOf(8), unregistered = paramsOf(9);
  EXPECT_EXIT(table.makeData(unbuilt, market.db()), ::testing::ExitedWithCode(3), "FATAL 10");
  EXPECT_EXIT(table.makeData(unregistered, market.db()), ::testing::ExitedWithCode(3), "FATAL 10");
}

TEST(AnalysisKindsTest, EveryKindHasItsRowAndEveryBuiltKindItsHelpPage) {
  const KindTable& kinds = AnalysisKinds();
  for (int kind = KindTable::kFirstKind; kind <= KindTable::kLastKind; ++kind) {
    const KindRow* row = kinds.find(kind);
    ASSERT_NE(row, nullptr) << kind;
    EXPECT_NE(row->family, WindowFamily::kNone) << kind;
    // A row without a data maker needs no help page yet, but it must still name its family.
    if (row->makeData != nullptr) {
      EXPECT_NE(row->helpContext, 0) << kind;
    }
  }
  EXPECT_EQ(kinds.find(0), nullptr);
  EXPECT_EQ(kinds.find(60), nullptr);
}

// What an opener gives lies within what the legends' dialogs accept.
TEST(AnalysisKindsTest, TheOpenersDefaultsLieWithinTheLegendsRanges) {
  const KindTable& kinds = AnalysisKinds();
  for (int kind = KindTable::kFirstKind; kind <= KindTable::kLastKind; ++kind) {
    const KindRow* row = kinds.find(kind);
    if (row == nullptr || row->makeData == nullptr) continue;
    // The ranges are checked on what setKindDefaults leaves of these params: it starts from
    // instrument 100, density 12 and param1 0, so a default outside its legend's range fails with
    // the kind and the value printed.
    WindowParams p = paramsOf(kind, 0);
    p.instrument = 100;
    p.density = 12;
    setKindDefaults(p);
    for (const FieldRange& range : row->ranges)
      EXPECT_TRUE(range.accepts(p)) << kind << ": " << range.valueIn(p);
  }
  const KindRow& chart = *kinds.find(WindowKind::kMacd);
  ASSERT_NE(rangeOf(chart, &WindowParams::density), nullptr);
  EXPECT_EQ(rangeOf(chart, &WindowParams::density)->high, 40);
  EXPECT_EQ(rangeOf(chart, &WindowParams::param2), nullptr);  // no legend sets it
}

}  // namespace
}  // namespace meron
