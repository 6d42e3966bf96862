// The data object of the turnover chart (window kind 29): for every session of one company's
// quoted range (shares only), its turnover, the shares it traded, turnover / (2 x price) with
// the price split-adjusted to the share of the window's session, and that volume's whole part.
// The volume is kept real; the whole part is unknown where it is beyond a 32-bit count, as it
// is where the turnover or the price is unknown or the price is 0.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

class TurnoverChartData : public AnalysisData {
 public:
  struct Row {
    Real turnover = kMissingValue;
    std::int32_t volume = kUnknownCount;
    Real volumeReal = kMissingValue;
  };

  explicit TurnoverChartData(const WindowParams& params) : params_(params) {}
  // False when a read fails.
  bool build(Database& database);
  // Session, date, turnover and volume, one row per session of the range up to the window's.
  DataTable table() const override;

  int first() const { return first_; }
  int count() const { return static_cast<int>(rows_.size()); }
  const std::vector<Row>& rows() const { return rows_; }
  // An all-unknown row outside the range.
  Row rowAt(int session) const;

 private:
  const WindowParams& params_;
  int first_ = 0;
  std::vector<Row> rows_;
};

}  // namespace meron
