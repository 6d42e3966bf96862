// The data object of the three turnover percentage charts (window kinds 26, 27 and 28): for
// every session of one instrument's quoted range, its turnover as a percent of the exchange
// turnover (26), the shares it traded as a percent of the company's shares (27), or of the
// shares in circulation (28). The shares traded are turnover / (2 x price), kept real so that
// no count overflows. The company's shares follow its Entry, Issue and Split events and the
// circulation percent (100 until an event gives one) its Entry, Issue and Circulation events,
// each from the first session on or after the event's date. Rights count against their
// company's shares and are not divided by a circulation. A value is unknown where an operand
// is unknown or a divisor is 0 (an exchange turnover of 0, a circulation of 0 %).
//
// layout() fits the visible sessions (the window's density, ending with its session) to the
// plot width; maxValue() is the rounded-up largest visible value, 100 when there is none or
// every visible value is 0.
#pragma once

#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

class TurnoverShareData : public AnalysisData {
 public:
  explicit TurnoverShareData(const WindowParams& params) : params_(params) {}
  // False when a read fails.
  bool build(Database& database);
  void layout(const PlotSize& plot) override;
  // Session, date and value, one row per session of the range up to the window's.
  DataTable table() const override;

  const WindowParams& params() const { return params_; }
  int first() const { return first_; }
  int count() const { return static_cast<int>(values_.size()); }
  const std::vector<Real>& values() const { return values_; }
  // kMissingValue outside the range.
  Real valueAt(int session) const;

  int firstVisible() const { return firstVisible_; }
  int visibleCount() const { return visibleCount_; }
  Real maxValue() const { return maxValue_; }

 private:
  const WindowParams& params_;
  int first_ = 0;
  std::vector<Real> values_;
  int firstVisible_ = 0;
  int visibleCount_ = 0;
  Real maxValue_ = 100;
};

}  // namespace meron
