// OrdersData: the data object of the average order size chart (kind 22): the exchange turnover
// and the number of orders of every session of the market, the turnover per order, and the two
// scales that put the turnover bars and the average line side by side.
//
// build() reads the session records once; layout() never reads the database.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/market/visible_sessions.h"
#include "util/types.h"

namespace meron {

class Database;

class OrdersData : public AnalysisData {
 public:
  struct Row {
    Real turnover = kMissingValue;
    std::int32_t orders = kUnknownCount;
    Real average = kMissingValue;  // turnover / orders
  };

  explicit OrdersData(const WindowParams& params) : params_(params) {}

  bool build(Database& database);
  void layout(const PlotSize& plot) override;
  // Session, date, turnover, orders and average, one row per session up to the window's.
  DataTable table() const override;

  const WindowParams& params() const { return params_; }
  int first() const { return first_; }
  int count() const { return static_cast<int>(rows_.size()); }
  const std::vector<Row>& rows() const { return rows_; }
  // An all-unknown row for a session outside the range.
  Row rowAt(int session) const;

  // ---- Results of layout() ----
  int firstVisible() const { return visible_.first; }
  int visibleCount() const { return visible_.count; }
  // Rounded tops of the visible turnover and average; never 0 (1 when nothing is above 0).
  Real maxTurnover() const { return maxTurnover_; }
  Real maxAverage() const { return maxAverage_; }
  // The fractions of the plot height that the tops take: a bar of turnover T reaches
  // turnoverScale x H x T / maxTurnover, the line at average A stands at
  // averageScale x H x A / maxAverage. On the first visible session where both are above 0 the
  // bar and the line start at the same height.
  Real turnoverScale() const { return turnoverScale_; }
  Real averageScale() const { return averageScale_; }

 protected:
  // For a chart of the same layout over other values: the rows of sessions first, first + 1, ...
  void setRows(int first, std::vector<Row> rows) {
    first_ = first;
    rows_ = std::move(rows);
  }

 private:
  const WindowParams& params_;
  int first_ = 0;
  std::vector<Row> rows_;
  VisibleSessions visible_;
  Real maxTurnover_ = 1;
  Real maxAverage_ = 1;
  Real turnoverScale_ = 0.75L;
  Real averageScale_ = 1;
};

}  // namespace meron
