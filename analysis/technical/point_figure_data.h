// PointFigureData: the data object of the point and figure chart (kind 30). It holds every
// closing price of one instrument (shares split-adjusted to the last quoted session), whatever
// the window's session, and builds from them the alternating columns of a rising run (crosses)
// and a falling run (circles) with the box of the window's parameters:
//   param1             1 a percentage box, 0 a nominal one;
//   param3 | param4<<16 the box size, a whole percentage (1-50) or hundredths of the price unit.
//
// A price that is unknown or not above 0 is skipped. The first usable price is the start; the
// first column opens on any change from it; afterwards a price beyond the newest column's
// extreme extends it, and a price beyond the reversal level (one box back from the extreme)
// opens the next column. A price within rounding of the reversal level counts as at it and
// changes nothing. An instrument without quotations has no prices at all, and a chart without
// a usable price (or with a box size that gives no scale) has no start: the window then shows
// that it has nothing to draw.
//
// load() reads the database once; compute() reruns the column pass over the loaded prices, so
// a new mode or box size needs no reload.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

class PointFigureData : public AnalysisData {
 public:
  explicit PointFigureData(const WindowParams& params) : params_(params) {}

  // False when memory is short or the quotations cannot be read.
  bool load(Database& database);
  void compute() override;
  // The start, then one row per column: its number, direction, extreme price and box row.
  DataTable table() const override;

  const WindowParams& params() const { return params_; }
  bool percentage() const { return params_.param1 != 0; }
  // The box size as stored: a whole percentage or hundredths of the price unit.
  std::int32_t boxSize() const;

  int first() const { return first_; }
  int count() const { return static_cast<int>(prices_.size()); }
  const std::vector<Real>& prices() const { return prices_; }

  // ---- Results of compute() ----
  Real start() const { return start_; }
  bool hasStart() const { return !isMissing(start_); }
  // The extreme price of each column, oldest first.
  const std::vector<Real>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // 1 rising, 0 falling.
  int firstDirection() const { return firstDirection_; }
  int direction() const { return direction_; }
  Real maxValue() const { return maxValue_; }
  Real minValue() const { return minValue_; }
  Real niceMax() const { return niceMax_; }
  Real niceMin() const { return niceMin_; }
  // The number of box rows, at least 1.
  std::int32_t boxCount() const { return boxCount_; }

  // Where a price lies between minValue (0) and maxValue (1): on the logarithmic scale of the
  // percentage box, on the linear one of the nominal box.
  Real fraction(Real v) const;
  // The box row of a price: 0 for minValue, boxCount - 1 for maxValue.
  int boxIndex(Real v) const;
  // One box back from the newest column's extreme: below it while the column rises.
  Real reversalLevel() const;
  // The step between two price labels when a box is `pixels` high.
  Real labelStep(int pixels) const;

 private:
  bool boxUsable() const;
  void addPrice(Real p);
  void buildScale();

  const WindowParams& params_;
  int first_ = 0;
  std::vector<Real> prices_;
  std::vector<Real> points_;
  Real start_ = kMissingValue;
  int firstDirection_ = 1;
  int direction_ = 1;
  Real maxValue_ = kMissingValue;
  Real minValue_ = kMissingValue;
  Real niceMax_ = kMissingValue;
  Real niceMin_ = kMissingValue;
  std::int32_t boxCount_ = 1;
};

// Kind 30's data maker.
std::unique_ptr<AnalysisData> makePointFigureData(const WindowParams& params, Database& database);

}  // namespace meron
