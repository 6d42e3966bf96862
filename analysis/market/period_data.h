// PeriodData: the data object of the period charts, "Linie" (kind 19), "Acc/Dst" (20) and
// "Oscylator Chaikina" (21). The sessions of one instrument are condensed into periods of L
// sessions (param1) ending with the window's session S (position): the last period ends at S,
// each earlier one L sessions before the next, and the oldest may be cut short by the first
// quoted session. A period holds the lowest, highest and closing (newest) price of its sessions
// that have a price, and the sums of their volumes and turnovers.
//
// Kinds 20 and 21 add the simple average of the closes over n periods (param2) and an
// indicator: kind 20 the accumulation/distribution line, kind 21 the Chaikin oscillator, the
// exponential average of that line over SW 1 periods (param4) less the one over SW 2 (param3).
//
// Periods are numbered from the oldest, 0; the chart's columns, cursor and formations count in
// them. build() reads the database once and reserves room for the most periods any length can
// make, so compute() and layout() never allocate: a memory shortage can only fail the build.
// Sessions beyond the quoted ones (a window session after the last quotation) hold nothing.
#pragma once

#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/market/visible_sessions.h"
#include "util/types.h"

namespace meron {

class Database;

class PeriodData : public AnalysisData {
 public:
  // One period; every value unknown while none of its sessions gives one.
  struct Period {
    Real low = kMissingValue;
    Real high = kMissingValue;
    Real close = kMissingValue;
    Real volume = kMissingValue;
    Real turnover = kMissingValue;
    Real average = kMissingValue;    // kinds 20 and 21
    Real indicator = kMissingValue;  // kind 20 Acc/Dst, kind 21 Chaikin
  };

  explicit PeriodData(const WindowParams& params) : params_(params) {}

  bool build(Database& database);
  void compute() override;
  void layout(const PlotSize& plot) override;
  // One row per period: its number, first and last session, the date of the last, the prices,
  // sums and (kinds 20, 21) the close average and the indicator.
  DataTable table() const override;

  const WindowParams& params() const { return params_; }
  int kind() const { return params_.kind; }
  bool hasIndicator() const;

  // The quoted sessions: first() ... first() + count() - 1; count() 0 without quotations.
  int first() const { return first_; }
  int count() const { return static_cast<int>(prices_.size()); }
  // The session's price, turnover and volume; unknown outside the quoted sessions.
  Real priceAt(int session) const { return at(prices_, session); }
  Real turnoverAt(int session) const { return at(turnovers_, session); }
  Real volumeAt(int session) const { return at(volumes_, session); }

  // ---- Results of compute() ----
  int periodCount() const { return static_cast<int>(periods_.size()); }
  // An all-unknown period for a number outside 0 ... periodCount() - 1.
  Period period(int index) const;
  // The session that ends period `index`, and the one it starts with (not before the market's
  // first session).
  int lastSessionOf(int index) const;
  int firstSessionOf(int index) const;

  // ---- Results of layout() ----
  int firstVisible() const { return visible_.first; }
  int visibleCount() const { return visible_.count; }
  // Rounded tops of the visible highest prices and volume sums; 0 when nothing above 0 is seen.
  Real maxPrice() const { return maxPrice_; }
  Real maxVolume() const { return maxVolume_; }
  // The indicator's panel (kinds 20, 21, set by compute()); lower < upper, 0 always inside.
  Real indicatorLower() const { return indicatorLower_; }
  Real indicatorUpper() const { return indicatorUpper_; }

 private:
  Real at(const std::vector<Real>& column, int session) const;
  void computePeriods(int length);
  void computeAverage();
  void computeAccumulation();
  void computeChaikin();

  const WindowParams& params_;
  int first_ = 0;
  int marketFirst_ = 0;
  std::vector<Real> prices_, turnovers_, volumes_;
  std::vector<Period> periods_;
  // Work columns of the averages, one entry per period.
  std::vector<Real> source_, average_, slow_;
  VisibleSessions visible_;
  Real maxPrice_ = 0;
  Real maxVolume_ = 0;
  Real indicatorLower_ = -1;
  Real indicatorUpper_ = 1;
};

// The panel of the accumulation/distribution line over `low` ... `high` (both taken with 0, so
// that 0 lies inside): widened by 1 either side when empty, then the end of the larger
// magnitude rounded outwards by niceUpper or niceLower and the other end rounded outwards to
// at least the same power of ten.
void accumulationPanel(Real low, Real high, Real* lower, Real* upper);

}  // namespace meron
