// SessionColumnsData: the data object shared by the relative strength chart (kind 15), the
// comparison of three companies (17) and the A/D line (18): five columns of values over a range
// of sessions, and the value axis of the visible sessions. Every value starts unknown.
//
// Columns by kind:
//   15 RelativeStrengthData:  0 price of A, 1 price of B, 3 average of A then RS, 4 average of B
//   17 ComparisonData:        0, 1, 2 prices of A, B, C (normalised in percentage mode)
//   18 AdvanceDeclineData:    0 average of the A/D line, 3 the A/D line
//
// build() reads the database once; compute() and layout() never read it. The window's
// parameters are referenced: legends change them in place and the window runs compute() and
// layout() again.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/market/market_data.h"
#include "analysis/market/visible_sessions.h"
#include "analysis/technical/moving_average.h"
#include "util/types.h"

namespace meron {

class Database;

class SessionColumnsData : public AnalysisData {
 public:
  static constexpr int kColumnCount = 5;

  explicit SessionColumnsData(const WindowParams& params) : params_(params) {}

  const WindowParams& params() const { return params_; }
  int kind() const { return params_.kind; }
  // The sessions covered: first() ... first() + count() - 1; count() 0 for an empty chart.
  int first() const { return first_; }
  int count() const { return count_; }
  bool containsSession(int s) const { return s >= first_ && s < first_ + count_; }

  ConstReals column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  // kMissingValue for a session outside the range.
  Real valueAt(int column, int session) const;

  // ---- Results of layout() ----
  int firstVisible() const { return visible_.first; }
  int visibleCount() const { return visible_.count; }
  // The value axis; always lower() < upper() once laid out.
  Real lower() const { return lower_; }
  Real upper() const { return upper_; }

 protected:
  // Sets the range and every value of every column unknown. False when memory is short.
  bool allocate(int first, int count);
  Reals column(int c) { return columns_[static_cast<std::size_t>(c)]; }
  // The visible sessions of the pane's width.
  void layoutVisible(const PlotSize& plot);
  // Smallest and largest known value of `c` among the visible sessions; false when none.
  bool visibleRange(int c, Real& lo, Real& hi) const;

  // A column of the table: its name and the column of values it lists.
  struct ListedColumn {
    const char* name;
    int column;
  };
  // Session, date and the given columns, one row per session of the range up to the window's.
  DataTable tableOf(std::initializer_list<ListedColumn> listed) const;

  Real lower_ = 0;
  Real upper_ = 1;

 private:
  const WindowParams& params_;
  int first_ = 0;
  int count_ = 0;
  std::unique_ptr<Real[]> block_;
  std::array<Reals, kColumnCount> columns_{};
  VisibleSessions visible_;
};

// Kind 15: the moving average of A's price over that of B (by default WIG), both of length
// param1. The range is A's quoted sessions (empty when A has fewer than two).
class RelativeStrengthData : public SessionColumnsData {
 public:
  static constexpr int kPriceA = 0, kPriceB = 1, kStrength = 3, kAverageB = 4;
  using SessionColumnsData::SessionColumnsData;
  bool build(Database& database);
  void compute() override;
  // lower/upper: the visible RS, not rounded; 0 and 1 when none is known, upper = lower + 1
  // when they are equal.
  void layout(const PlotSize& plot) override;
  // price_a, price_b, average_b, rs.
  DataTable table() const override;
};

// Kind 17: the prices of A, B and C, as they are (param1 0) or each divided by its price at a
// common base session (param1 1), so that all three read 1 there.
class ComparisonData : public SessionColumnsData {
 public:
  using SessionColumnsData::SessionColumnsData;
  bool build(Database& database);
  // Normalises the columns by the mode, then sets the axis.
  void layout(const PlotSize& plot) override;
  // a, b, c, as the mode shows them.
  DataTable table() const override;
  // What instrument i's column was divided by, as a factor: 1 while it holds its prices,
  // else the reciprocal of the base price. value x divisor is the price.
  Real divisor(int i) const { return 1 / base_[static_cast<std::size_t>(i)]; }

 private:
  void normalise(int instrument, Real base);
  // The prices as read, kept so that the nominal mode shows exactly the stored prices again.
  std::array<std::vector<Real>, 3> prices_;
  std::array<Real, 3> base_ = {1, 1, 1};
};

// Kind 18: the cumulative breadth of the market from the advances, declines and unchanged
// prices of every company's shares and rights, with its moving average of length param1.
class AdvanceDeclineData : public SessionColumnsData {
 public:
  static constexpr int kAverage = 0, kLine = 3;
  using SessionColumnsData::SessionColumnsData;
  bool build(Database& database);
  void compute() override;
  // lower/upper: the visible A/D line rounded outwards (the average does not count); 0 and 100
  // when none is known, widened by 1 either side when flat.
  void layout(const PlotSize& plot) override;
  // ad_line, ad_average.
  DataTable table() const override;

  // Counters of the last build, by session of the range.
  using Breadth = MarketData::Breadth;
  const std::vector<Breadth>& breadth() const { return breadth_; }

 private:
  std::vector<Breadth> breadth_;
};

}  // namespace meron
