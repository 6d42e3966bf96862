// QuoteSeries: one instrument's quotations over consecutive sessions, the time axis of every
// technical chart. Row k holds session first() + k: the closing price (the index value for WIG
// and WIG20), the turnover, the quotation note, the derived volume and two work columns that the
// indicators fill. A session inside the range with nothing stored has unknown price and
// turnover (kMissingValue) and note 0.
//
// The columns are held apart, so an indicator works on a contiguous column of one kind; row()
// gathers one session's values. A series of subscription rights also holds the underlying
// shares' prices of the same sessions. The variant decides which indicator output columns exist
// and how the series widens the chart's scale bounds over the visible sessions; the series has
// as many work columns as its chart kind uses (0 to 2), and a work column it lacks reads
// unknown in row().
//
// The indicators compute in double (indicators.h): the series keeps a copy of its prices and
// volumes narrowed to double, made by narrowColumns() once they are final, and its work and
// output columns are doubles, NaN where unknown; row() widens them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "analysis/technical/moving_average.h"
#include "util/types.h"

namespace meron {

struct QuoteRow {
  Real price = kMissingValue;
  Real turnover = kMissingValue;
  std::int16_t note = 0;
  Real volume = kMissingValue;
  Real work1 = kMissingValue;
  Real work2 = kMissingValue;
};

// Which output columns a series has and what extendBounds does with them.
enum class SeriesVariant {
  kPlain,                    // nothing
  kWithValues,               // values; nothing (Bollinger band)
  kAbsoluteBound,            // values; bound1 = max(bound1, |values|)
  kAbsoluteBoundTwoOutputs,  // values, values2; as kAbsoluteBound (values2 does not count)
  kFixedHundred,             // values, values2; bound1 = 100
  kAccumulationRange,        // bound1 = min(bound1, work2), bound2 = max(bound2, work2)
  kPositiveMinimum,          // bound1 = min(bound1, price) over prices above 0
};

// The scale bounds of an indicator chart; their meaning is the chart kind's.
struct IndicatorBounds {
  Real bound1 = 0;
  Real bound2 = kMissingValue;
  Real bound3 = kMissingValue;
};

// The terms of the rights issue behind a rights series.
struct RightsTerms {
  std::int16_t ratioA = 0;
  std::int16_t ratioB = 0;
  Real issuePrice = kMissingValue;
};

class QuoteSeries {
 public:
  explicit QuoteSeries(SeriesVariant variant = SeriesVariant::kPlain, int workColumns = 2);
  QuoteSeries(QuoteSeries&&) = default;
  QuoteSeries& operator=(QuoteSeries&&) = default;

  // Sets the range and allocates the columns of the variant, every row as QuoteRow{} and every
  // underlying price unknown; `withUnderlying` adds the underlying column. A count of 0 or less
  // makes an empty series. False, leaving the series empty, when memory is short.
  bool init(SessionNo first, int count, bool withUnderlying);
  // The same, for a caller that writes every row of the price, turnover, note, volume and
  // underlying columns itself: only the double columns start unknown, the rest is left as the
  // memory holds it.
  bool allocate(SessionNo first, int count, bool withUnderlying);

  // Widens `bounds` with the rows of sessions firstSession ... firstSession + n - 1 that the
  // series holds, as the variant says.
  void extendBounds(int firstSession, int n, IndicatorBounds& bounds) const;

  SeriesVariant variant() const { return variant_; }
  SessionNo first() const { return first_; }
  int count() const { return count_; }
  bool containsSession(int s) const { return s >= first_ && s < first_ + count_; }
  // Row index of session s; meaningful when containsSession(s).
  int rowOf(int s) const { return s - first_; }

  QuoteRow row(int k) const;
  void setRow(int k, const QuoteRow& row);

  Reals prices() { return column(kPrice); }
  Reals turnovers() { return column(kTurnover); }
  Reals volumes() { return column(kVolume); }
  std::span<std::int16_t> notes() { return {notes_.get(), static_cast<std::size_t>(count_)}; }
  ConstReals prices() const { return column(kPrice); }
  ConstReals turnovers() const { return column(kTurnover); }
  ConstReals volumes() const { return column(kVolume); }
  std::span<const std::int16_t> notes() const {
    return {notes_.get(), static_cast<std::size_t>(count_)};
  }
  // Empty where the series lacks the column.
  Reals underlying() { return optionalColumn(hasUnderlying_, kUnderlying); }
  ConstReals underlying() const { return optionalColumn(hasUnderlying_, kUnderlying); }

  // The prices and volumes as of the last narrowColumns() (unknown before it).
  void narrowColumns();
  ConstDoubles narrowPrices() const { return doubleColumn(kNarrowPrice); }
  // What the narrowed prices leave out (narrowResiduals, double_columns.h).
  ConstDoubles priceResiduals() const { return doubleColumn(kPriceResidual); }
  ConstDoubles narrowVolumes() const { return doubleColumn(kNarrowVolume); }

  // The indicators' columns; empty spans where the series lacks the column.
  Doubles work1() { return optionalColumn(workColumns_ >= 1, kWork1); }
  Doubles work2() { return optionalColumn(workColumns_ >= 2, kWork2); }
  Doubles values() { return optionalColumn(hasValues(), kValues); }
  Doubles values2() { return optionalColumn(hasValues2(), kValues2); }
  ConstDoubles work1() const { return optionalColumn(workColumns_ >= 1, kWork1); }
  ConstDoubles work2() const { return optionalColumn(workColumns_ >= 2, kWork2); }
  ConstDoubles values() const { return optionalColumn(hasValues(), kValues); }
  ConstDoubles values2() const { return optionalColumn(hasValues2(), kValues2); }
  bool hasUnderlying() const { return hasUnderlying_; }
  bool hasValues() const;
  bool hasValues2() const;

  // Divides column `prices` (prices() or underlying()) in the rows of sessions up to and
  // including lastSession by `ratio`; unknown prices stay unknown. A ratio below 1 is no split
  // a share can undergo and changes nothing.
  static void divideUpTo(Reals prices, SessionNo first, int lastSession, int ratio);

  RightsTerms rights;  // set for a rights series only

 private:
  enum Column { kPrice, kTurnover, kVolume, kUnderlying };
  enum DoubleSlot {
    kNarrowPrice,
    kPriceResidual,
    kNarrowVolume,
    kWork1,
    kWork2,
    kValues,
    kValues2
  };
  static constexpr int kDoubleSlotCount = 7;

  Reals column(Column c) const {
    return {reals_.get() + static_cast<std::size_t>(c) * count_, static_cast<std::size_t>(count_)};
  }
  Reals optionalColumn(bool present, Column c) const {
    return present && count_ > 0 ? column(c) : Reals{};
  }
  Doubles doubleColumn(DoubleSlot c) const {
    return {doubles_.get() + static_cast<std::size_t>(slot_[c]) * count_,
            static_cast<std::size_t>(count_)};
  }
  Doubles optionalColumn(bool present, DoubleSlot c) const {
    return present && count_ > 0 ? doubleColumn(c) : Doubles{};
  }

  SeriesVariant variant_;
  int workColumns_;
  SessionNo first_ = 0;
  int count_ = 0;
  bool hasUnderlying_ = false;
  // One block of the row's own columns, count_ reals each in the order of Column (the underlying
  // last, when present); one of the present double columns, in the order of slot_ (the place of
  // each column in the block); and the notes.
  int slot_[kDoubleSlotCount] = {};
  std::unique_ptr<Real[]> reals_;
  std::unique_ptr<double[]> doubles_;
  std::unique_ptr<std::int16_t[]> notes_;
};

}  // namespace meron
