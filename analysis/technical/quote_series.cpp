/*
 * Stores a quotation series as columns packed into three blocks: extended reals, doubles and
 * notes. The variant and the number of work columns fix the layout, which allocate() works out and
 * the column accessors follow. A caller allocates, writes the prices and volumes, applies any
 * split with divideUpTo(), and only then calls narrowColumns(), since the narrowed copies do not
 * follow later changes. Indicators fill the double columns, from which extendBounds() and row()
 * read.
 */
#include "analysis/technical/quote_series.h"

#include <algorithm>
#include <new>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicator_bounds.h"

namespace meron {

QuoteSeries::QuoteSeries(SeriesVariant variant, int workColumns)
    : variant_(variant), workColumns_(std::clamp(workColumns, 0, 2)) {}

// A variant with the second output column has the first as well.
bool QuoteSeries::hasValues() const {
  return variant_ == SeriesVariant::kWithValues || variant_ == SeriesVariant::kAbsoluteBound ||
         hasValues2();
}

bool QuoteSeries::hasValues2() const {
  return variant_ == SeriesVariant::kAbsoluteBoundTwoOutputs ||
         variant_ == SeriesVariant::kFixedHundred;
}

bool QuoteSeries::allocate(SessionNo first, int count, bool withUnderlying) {
  reals_.reset();
  doubles_.reset();
  notes_.reset();
  first_ = first;
  // A count of 0 makes the column spans empty, and it stays 0 on every early return below.
  count_ = 0;
  hasUnderlying_ = false;
  if (count <= 0) return true;

  // kUnderlying comes last in Column, so its value is also the number of columns before it.
  const int reals = withUnderlying ? kUnderlying + 1 : kUnderlying;
  int doubles = 0;
  // Present columns are numbered without gaps: one work column and kWithValues put work1 in slot 3
  // and values in slot 4, five doubles a row. An absent column gets slot 0, which is the narrowed
  // prices, so it must be reached through optionalColumn(), which answers an empty span instead.
  for (DoubleSlot c : {kNarrowPrice, kPriceResidual, kNarrowVolume}) slot_[c] = doubles++;
  slot_[kWork1] = workColumns_ >= 1 ? doubles++ : 0;
  slot_[kWork2] = workColumns_ >= 2 ? doubles++ : 0;
  slot_[kValues] = hasValues() ? doubles++ : 0;
  slot_[kValues2] = hasValues2() ? doubles++ : 0;
  const std::size_t n = static_cast<std::size_t>(count);
  std::unique_ptr<Real[]> realBlock(new (std::nothrow) Real[n * static_cast<std::size_t>(reals)]);
  std::unique_ptr<double[]> doubleBlock(
      new (std::nothrow) double[n * static_cast<std::size_t>(doubles)]);
  std::unique_ptr<std::int16_t[]> notes(new (std::nothrow) std::int16_t[n]);
  // The blocks are still local here, so a partial failure frees them and leaves the series empty.
  if (!realBlock || !doubleBlock || !notes) return false;
  std::fill_n(doubleBlock.get(), n * static_cast<std::size_t>(doubles), kUnknownDouble);
  reals_ = std::move(realBlock);
  doubles_ = std::move(doubleBlock);
  notes_ = std::move(notes);
  count_ = count;
  hasUnderlying_ = withUnderlying;
  return true;
}

bool QuoteSeries::init(SessionNo first, int count, bool withUnderlying) {
  if (!allocate(first, count, withUnderlying)) return false;
  // underlying() is an empty span when the series lacks it, so its fill does nothing.
  for (Reals c : {prices(), turnovers(), volumes(), underlying()})
    std::fill(c.begin(), c.end(), kMissingValue);
  std::fill(notes().begin(), notes().end(), std::int16_t{0});
  return true;
}

void QuoteSeries::narrowColumns() {
  if (count_ == 0) return;
  const Doubles narrowed = doubleColumn(kNarrowPrice);
  narrowColumn(prices(), narrowed.data());
  // Takes the narrowed prices as input, so it must follow their narrowing.
  narrowResiduals(prices(), narrowed.data(), doubleColumn(kPriceResidual).data());
  narrowColumn(volumes(), doubleColumn(kNarrowVolume).data());
}

QuoteRow QuoteSeries::row(int k) const {
  const auto at = [k](ConstDoubles c) {
    return c.empty() ? kMissingValue : widenValue(c[static_cast<std::size_t>(k)]);
  };
  return QuoteRow{prices()[k], turnovers()[k], notes()[k], volumes()[k], at(work1()), at(work2())};
}

// The narrowed price and volume are not updated here; narrowColumns() has to run again before an
// indicator sees the change.
void QuoteSeries::setRow(int k, const QuoteRow& row) {
  prices()[k] = row.price;
  turnovers()[k] = row.turnover;
  notes()[k] = row.note;
  volumes()[k] = row.volume;
  if (!work1().empty()) work1()[k] = narrowValue(row.work1);
  if (!work2().empty()) work2()[k] = narrowValue(row.work2);
}

void QuoteSeries::extendBounds(int firstSession, int n, IndicatorBounds& bounds) const {
  // Negative when the visible range begins before the series does.
  const int from = firstSession - first_;
  switch (variant_) {
    case SeriesVariant::kPlain:
    case SeriesVariant::kWithValues: return;
    case SeriesVariant::kAbsoluteBound:
    case SeriesVariant::kAbsoluteBoundTwoOutputs:
      extendAbsoluteBound(values(), from, n, bounds.bound1);
      return;
    // Set outright, whatever the rows hold or the bound was before.
    case SeriesVariant::kFixedHundred: bounds.bound1 = kFixedHundredBound; return;
    case SeriesVariant::kAccumulationRange:
      extendRange(work2(), from, n, bounds.bound1, bounds.bound2);
      return;
    case SeriesVariant::kPositiveMinimum:
      extendPositiveMinimum(prices(), from, n, bounds.bound1);
      return;
  }
}

void QuoteSeries::divideUpTo(Reals prices, SessionNo first, int lastSession, int ratio) {
  if (ratio < 1) return;
  // With first 100 and lastSession 104 rows 0 to 4 are divided; a lastSession before first gives
  // no rows.
  const int rows = std::min(static_cast<int>(prices.size()), lastSession - first + 1);
  for (int k = 0; k < rows; ++k) {
    if (!isMissing(prices[k])) prices[k] /= ratio;
  }
}

}  // namespace meron
