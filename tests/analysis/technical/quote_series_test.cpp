/*
 * Checks how a quote series lays out its columns over a run of consecutive sessions, how old
 * prices are divided by a split-like ratio, and how the variants widen a pair of drawing bounds. A
 * series gets its rows from init, so the tests call it before they write through the column views
 * or read them back. M marks an unknown value throughout, and the expected columns show that it
 * has to survive the arithmetic unchanged.
 */
#include "analysis/technical/quote_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/technical/double_columns.h"
#include "support/real_columns.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;

std::vector<Real> toVector(ConstReals column) { return {column.begin(), column.end()}; }

TEST(QuoteSeriesTest, InitAllocatesTheColumnsOfTheVariant) {
  struct Case {
    SeriesVariant variant;
    bool values;
    bool values2;
  };
  for (const Case& c :
       {Case{SeriesVariant::kPlain, false, false}, Case{SeriesVariant::kWithValues, true, false},
        Case{SeriesVariant::kAbsoluteBound, true, false},
        Case{SeriesVariant::kAbsoluteBoundTwoOutputs, true, true},
        Case{SeriesVariant::kFixedHundred, true, true},
        Case{SeriesVariant::kAccumulationRange, false, false},
        Case{SeriesVariant::kPositiveMinimum, false, false}}) {
    QuoteSeries s(c.variant);
    ASSERT_TRUE(s.init(40, 3, false));
    EXPECT_EQ(s.values().size(), c.values ? 3u : 0u);
    EXPECT_EQ(s.values2().size(), c.values2 ? 3u : 0u);
    EXPECT_TRUE(s.underlying().empty());
  }
}

TEST(QuoteSeriesTest, NewRowsAreUnknownAndTheRangeIsConsecutive) {
  QuoteSeries s;
  ASSERT_TRUE(s.init(40, 3, true));
  EXPECT_TRUE(columnsAgree(toVector(s.prices()), {M, M, M}));
  EXPECT_TRUE(columnsAgree(toVector(s.turnovers()), {M, M, M}));
  EXPECT_TRUE(columnsAgree(toVector(s.underlying()), {M, M, M}));
  EXPECT_EQ(s.row(2).note, 0);
  // Three rows from session 40 cover 40 to 42, so 39 and 43 are the nearest numbers outside on
  // either side.
  EXPECT_FALSE(s.containsSession(39));
  EXPECT_TRUE(s.containsSession(40));
  EXPECT_TRUE(s.containsSession(42));
  EXPECT_FALSE(s.containsSession(43));

  s.setRow(1, QuoteRow{12, 3400, 2, 1, 2, 3});
  const QuoteRow r = s.row(1);
  EXPECT_EQ(r.price, 12);
  EXPECT_EQ(r.turnover, 3400);
  EXPECT_EQ(r.note, 2);
  EXPECT_EQ(r.work2, 3);
}

TEST(QuoteSeriesTest, NoRowsForZeroOrNegativeCounts) {
  for (int count : {0, -5}) {
    QuoteSeries s(SeriesVariant::kFixedHundred);
    // A count of 0 or below still succeeds and leaves an empty range, in which even the first
    // session, 10, is not contained.
    ASSERT_TRUE(s.init(10, count, true));
    EXPECT_EQ(s.count(), 0);
    EXPECT_TRUE(s.prices().empty());
    EXPECT_TRUE(s.values2().empty());
    EXPECT_FALSE(s.containsSession(10));
    EXPECT_FALSE(s.containsSession(9));
  }
}

TEST(QuoteSeriesTest, DivideUpToAdjustsTheRowsUpToTheSessionAndKeepsUnknowns) {
  QuoteSeries s;
  ASSERT_TRUE(s.init(10, 5, false));
  const std::vector<Real> prices = {100, M, 300, 400, 500};
  std::copy(prices.begin(), prices.end(), s.prices().begin());
  // The rows are sessions 10 to 14, so session 12 is index 2: 100 and 300 become 10 and 30, the
  // unknown stays, and 400 and 500 are left alone.
  QuoteSeries::divideUpTo(s.prices(), s.first(), 12, 10);
  EXPECT_TRUE(columnsAgree(toVector(s.prices()), {10, M, 30, 400, 500}));
  QuoteSeries::divideUpTo(s.prices(), s.first(), 9, 10);  // before the series
  QuoteSeries::divideUpTo(s.prices(), s.first(), 99, 0);  // a damaged ratio
  EXPECT_TRUE(columnsAgree(toVector(s.prices()), {10, M, 30, 400, 500}));
  QuoteSeries::divideUpTo(s.prices(), s.first(), 99, 2);  // beyond the end: every row
  EXPECT_TRUE(columnsAgree(toVector(s.prices()), {5, M, 15, 200, 250}));
}

TEST(QuoteSeriesTest, ExtendBoundsByVariantOverTheVisibleRowsOnly) {
  // Sessions 10..14; the visible range 11..13 leaves out the extreme first and last rows.
  const std::vector<Real> column = {-900, -3, M, 7, 900};
  // The same numbers go into the prices, work2 and, where present, values, so a variant meets them
  // in whichever of these it reads.
  auto make = [&](SeriesVariant v) {
    QuoteSeries s(v);
    EXPECT_TRUE(s.init(10, 5, false));
    std::copy(column.begin(), column.end(), s.prices().begin());
    // The indicators' columns hold doubles, NaN where unknown.
    std::transform(column.begin(), column.end(), s.work2().begin(), narrowValue);
    // A variant without values has an empty column there, and writing five numbers into it would
    // run past its end.
    if (s.hasValues())
      std::transform(column.begin(), column.end(), s.values().begin(), narrowValue);
    return s;
  };
  {
    IndicatorBounds b;
    // Sessions 11 to 13 hold -3, unknown and 7, so the largest magnitude is 7; reading the hidden
    // ends would give 900.
    make(SeriesVariant::kAbsoluteBound).extendBounds(11, 3, b);
    EXPECT_EQ(b.bound1, 7);
  }
  {
    IndicatorBounds b;
    b.bound1 = 3;
    make(SeriesVariant::kFixedHundred).extendBounds(11, 3, b);
    EXPECT_EQ(b.bound1, 100);
  }
  {
    IndicatorBounds b{0, 0, M};
    make(SeriesVariant::kAccumulationRange).extendBounds(11, 3, b);
    EXPECT_EQ(b.bound1, -3);
    EXPECT_EQ(b.bound2, 7);
  }
  {
    // The huge start lets any positive value lower the bound; -3 is smaller than 7 but not
    // positive, so it is passed over.
    IndicatorBounds b{1e300L, M, M};
    make(SeriesVariant::kPositiveMinimum).extendBounds(11, 3, b);
    EXPECT_EQ(b.bound1, 7);
  }
  {
    IndicatorBounds b{5, 6, 7};
    make(SeriesVariant::kWithValues).extendBounds(11, 3, b);
    make(SeriesVariant::kPlain).extendBounds(11, 3, b);
    EXPECT_EQ(b.bound1, 5);
    EXPECT_EQ(b.bound2, 6);
  }
  {
    // A visible range wholly outside the series changes nothing.
    IndicatorBounds b;
    make(SeriesVariant::kAbsoluteBound).extendBounds(20, 5, b);
    make(SeriesVariant::kAbsoluteBound).extendBounds(0, 5, b);
    EXPECT_EQ(b.bound1, 0);
  }
}

}  // namespace
}  // namespace meron
