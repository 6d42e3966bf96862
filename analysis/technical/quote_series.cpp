#include "analysis/technical/quote_series.h"

#include <algorithm>
#include <new>

#include "analysis/technical/indicator_bounds.h"

namespace meron {

QuoteSeries::QuoteSeries(SeriesVariant variant) : variant_(variant) {}

bool QuoteSeries::hasValues() const {
  return variant_ == SeriesVariant::kWithValues || variant_ == SeriesVariant::kAbsoluteBound ||
         hasValues2();
}

bool QuoteSeries::hasValues2() const {
  return variant_ == SeriesVariant::kAbsoluteBoundTwoOutputs ||
         variant_ == SeriesVariant::kFixedHundred;
}

bool QuoteSeries::init(SessionNo first, int count, bool withUnderlying) {
  reals_.reset();
  notes_.reset();
  first_ = first;
  count_ = 0;
  hasUnderlying_ = false;
  if (count <= 0) return true;

  int columns = kUnderlying;  // the row columns come first
  slot_[kUnderlying] = withUnderlying ? columns++ : 0;
  slot_[kValues] = hasValues() ? columns++ : 0;
  slot_[kValues2] = hasValues2() ? columns++ : 0;
  const std::size_t n = static_cast<std::size_t>(count);
  const std::size_t reals = n * static_cast<std::size_t>(columns);
  std::unique_ptr<Real[]> block(new (std::nothrow) Real[reals]);
  std::unique_ptr<std::int16_t[]> notes(new (std::nothrow) std::int16_t[n]);
  if (!block || !notes) return false;
  std::fill(block.get(), block.get() + reals, kMissingValue);
  std::fill(notes.get(), notes.get() + n, std::int16_t{0});
  reals_ = std::move(block);
  notes_ = std::move(notes);
  count_ = count;
  hasUnderlying_ = withUnderlying;
  return true;
}

QuoteRow QuoteSeries::row(int k) const {
  return QuoteRow{prices()[k], turnovers()[k], notes()[k], volumes()[k], work1()[k], work2()[k]};
}

void QuoteSeries::setRow(int k, const QuoteRow& row) {
  prices()[k] = row.price;
  turnovers()[k] = row.turnover;
  notes()[k] = row.note;
  volumes()[k] = row.volume;
  work1()[k] = row.work1;
  work2()[k] = row.work2;
}

void QuoteSeries::extendBounds(int firstSession, int n, IndicatorBounds& bounds) const {
  const int from = firstSession - first_;
  switch (variant_) {
    case SeriesVariant::kPlain:
    case SeriesVariant::kWithValues:
      return;
    case SeriesVariant::kAbsoluteBound:
    case SeriesVariant::kAbsoluteBoundTwoOutputs:
      extendAbsoluteBound(values(), from, n, bounds.bound1);
      return;
    case SeriesVariant::kFixedHundred:
      bounds.bound1 = kFixedHundredBound;
      return;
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
  const int rows = std::min(static_cast<int>(prices.size()), lastSession - first + 1);
  for (int k = 0; k < rows; ++k) {
    if (!isMissing(prices[k])) prices[k] /= ratio;
  }
}

}  // namespace meron
