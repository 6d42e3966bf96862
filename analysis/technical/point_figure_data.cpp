/*
 * Turns one instrument's closing prices into the columns and box scale of a point and figure
 * chart. load() fetches the prices and adjusts those of shares for splits; compute() then feeds
 * them one by one to addPrice(), which extends the newest column or opens the opposite one, and
 * ends with buildScale(). The queries fraction(), boxIndex() and table() read what compute() left,
 * so they need it to have run after the latest load or parameter change.
 */
#include "analysis/technical/point_figure_data.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/technical/split_adjustment.h"
#include "db/company.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/messages.h"
#include "util/scale.h"

namespace meron {

namespace {

// Even numbers from kFirstCompany up; load() adjusts only these for splits.
bool isShares(InstrumentNo no) { return no >= kFirstCompany && (no & 1) == 0; }

// More rows than any pane holds; a larger count would not fit a 32-bit number.
constexpr Real kMostBoxes = 1e7L;

// Prices are decimal amounts that binary reals hold only nearly: a price this close to a level
// counts as standing on it.
constexpr Real kRounding = 1e-15L;

}  // namespace

// The data keeps a reference to params, not a copy, so params must outlive it. The columns are not
// built here: that waits for compute().
std::unique_ptr<AnalysisData> makePointFigureData(const WindowParams& params, Database& database) {
  auto data = std::make_unique<PointFigureData>(params);
  if (!data->load(database)) return nullptr;
  return data;
}

// The casts through uint16_t keep the sign of a negative half out of the other bits: param3 =
// -25536 and param4 = 1 give 40000 + 65536 = 105536.
std::int32_t PointFigureData::boxSize() const {
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(params_.param3));
  const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(params_.param4));
  return static_cast<std::int32_t>(low | (high << 16));
}

// A percentage box must leave a reversal level above 0; a nominal one must be a positive amount.
bool PointFigureData::boxUsable() const {
  // At 100 percent the factor (100 - b) / 100 would be 0, and buildScale() would divide by 0.
  const std::int32_t b = boxSize();
  return percentage() ? b >= 1 && b <= 99 : b >= 1;
}

bool PointFigureData::load(Database& db) {
  const InstrumentNo no = params_.instrument;
  const QuotedRange range = db.quotedRange(no);
  first_ = range.first;
  prices_.clear();
  // Without quotations there is nothing to read: no session 0 is asked for.
  if (range.empty()) return true;
  const int n = range.last - range.first + 1;
  std::vector<Real> turnovers;
  if (!db.series(no, first_, n, &prices_, &turnovers)) return false;
  if (isShares(no)) {
    const Company* company = db.company(no);
    if (company == nullptr) FatalError(113);
    adjustForSplits(*company, db.sessions(), prices_, range.first, range.last);
  }
  try {
    // A price adds at most one column, so this capacity lets compute() rerun without allocating.
    points_.reserve(prices_.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PointFigureData::compute() {
  start_ = kMissingValue;
  points_.clear();
  firstDirection_ = direction_ = 1;
  // With an unusable box no price is fed in: the start stays unknown and buildScale() leaves a
  // single box row.
  if (boxUsable())
    for (const Real p : prices_) addPrice(p);
  buildScale();
}

// With a nominal box of 1.00, prices 10, 10.5, 12, 11, 10.9 give start 10, a rising column opened
// at 10.5 and extended to 12, nothing at 11 (the reversal level itself), then a falling column at
// 10.9.
void PointFigureData::addPrice(Real p) {
  if (isMissing(p) || !(p > 0)) return;
  if (isMissing(start_)) {
    start_ = p;
    return;
  }
  // The first column opens on any change, without a threshold.
  if (points_.empty()) {
    if (p == start_) return;
    points_.push_back(p);
    firstDirection_ = direction_ = p > start_ ? 1 : 0;
    return;
  }
  Real& newest = points_.back();
  const Real reversal = reversalLevel();
  const Real slack = std::fabs(reversal) * kRounding;
  if (direction_ == 1) {
    if (p > newest) {
      newest = p;
    } else if (p < reversal - slack) {
      points_.push_back(p);
      direction_ = 0;
    }
  } else {
    if (p < newest) {
      newest = p;
    } else if (p > reversal + slack) {
      points_.push_back(p);
      direction_ = 1;
    }
  }
}

void PointFigureData::buildScale() {
  minValue_ = maxValue_ = start_;
  niceMax_ = niceMin_ = kMissingValue;
  boxCount_ = 0;
  if (!isMissing(start_)) {
    for (const Real p : points_) {
      minValue_ = std::min(minValue_, p);
      maxValue_ = std::max(maxValue_, p);
    }
    // Only a start without columns gets here, as the first column differs from the start. The
    // raised top keeps the range above 0 for the divisions in fraction().
    if (minValue_ == maxValue_) maxValue_ = minValue_ * 1.1L;
    niceMax_ = niceUpper(maxValue_);
    niceMin_ = niceLower(minValue_);
    if (!(minValue_ > 0)) FatalError(102);
    const Real b = boxSize();
    // Counts the boxes between the extremes. A 10 percent box from 50 to 100 gives ln 2 / ln(100 /
    // 90) = 6.58, cut to 6; a nominal box of 50 from 10 to 12 gives 200 / 50 = 4. The final + 1
    // makes these 7 and 5 rows.
    const Real rows = percentage() ? std::log(maxValue_ / minValue_) / std::log(100 / (100 - b))
                                   : (maxValue_ - minValue_) * 100 / b;
    boxCount_ = static_cast<std::int32_t>(std::trunc(std::clamp(rows, Real{0}, kMostBoxes)));
  }
  boxCount_ += 1;
}

Real PointFigureData::fraction(Real v) const {
  if (isMissing(start_) || !(maxValue_ > minValue_)) return 0;
  if (percentage()) return std::log(v / minValue_) / std::log(maxValue_ / minValue_);
  return (v - minValue_) / (maxValue_ - minValue_);
}

int PointFigureData::boxIndex(Real v) const {
  // With 5 rows from 10 to 12, a price of 11.3 lies at 0.65 x 4 = 2.6 and falls in row 2. Prices
  // outside the extremes give rows below 0 or past the last; the clamp below only keeps the cast
  // in range.
  const Real row = fraction(v) * (boxCount_ - 1);
  // A price on a box's line belongs to that box, though the logarithms put it a hair below.
  const Real whole = std::round(row);
  const Real snapped = std::fabs(row - whole) <= 1e-9L ? whole : std::floor(row);
  return static_cast<int>(std::clamp(snapped, Real{-kMostBoxes}, kMostBoxes));
}

// A 10 percent box turns a rising 50 at 45 and a falling 50 at 55; a nominal box of 25 turns a
// rising 10 at 9.75.
Real PointFigureData::reversalLevel() const {
  if (points_.empty()) return kMissingValue;
  const Real newest = points_.back();
  const Real b = boxSize();
  if (percentage()) return direction_ == 1 ? newest * (100 - b) / 100 : newest * (100 + b) / 100;
  return direction_ == 1 ? newest - b / 100 : newest + b / 100;
}

Real PointFigureData::labelStep(int pixels) const {
  // The smallest number of boxes that together exceed 20 pixels: at 6 pixels a box, 20 / 6 + 1 = 4
  // boxes, or 24 pixels.
  const int k = 20 / std::max(pixels, 1) + 1;
  const Real b = boxSize();
  // A factor between labels, not an amount: four boxes of 10 percent give 0.9^4 = 0.6561. The
  // nominal step below is a price difference.
  if (percentage()) return std::pow((100 - b) / 100, static_cast<Real>(k));
  return k * b / 100;
}

DataTable PointFigureData::table() const {
  DataTable table;
  table.columns = {{"column", ValueKind::kCount},
                   {"direction", ValueKind::kText},
                   {"price", ValueKind::kReal},
                   {"box", ValueKind::kCount}};
  if (!hasStart()) return table;
  table.rows.push_back(
      {Real{0}, std::string("start"), start_, static_cast<Real>(boxIndex(start_))});
  // Columns strictly alternate, so the first direction is enough to recover the others.
  int direction = firstDirection_;
  for (int i = 0; i < pointCount(); ++i) {
    const Real point = points_[static_cast<std::size_t>(i)];
    table.rows.push_back({static_cast<Real>(i), std::string(direction == 1 ? "X" : "O"), point,
                          static_cast<Real>(boxIndex(point))});
    direction = 1 - direction;
  }
  return table;
}

}  // namespace meron
