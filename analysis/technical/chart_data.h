// ChartData: the data object of the technical chart kinds 5-14 and 16. It holds the quotation
// series of the window's instrument (one for shares and indices, one per rights issue for
// subscription rights), computes the kind's indicator into them, and lays them out for the
// sessions the pane has room for: the window's session (`position`) is the last one visible.
//
// build() reads the database once: the series, the split adjustment of share prices (and of
// the rights' underlying prices) for splits up to the window's session, and the derived volume.
// compute() and layout() never read it. The window's parameters are referenced, not copied: a
// legend changes them in place and the window calls compute() and layout() again.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/technical/quote_series.h"
#include "util/types.h"

namespace meron {

class Database;
struct ChartKind;

class ChartData : public AnalysisData {
 public:
  // `params` (of a technical chart kind) must outlive the object.
  explicit ChartData(const WindowParams& params);

  // Loads the series of params().instrument. False when memory is short or a read failed.
  // Inconsistencies of the database (a rights number without its company, an instrument number
  // below 100 other than the indices) end the program.
  bool build(Database& database);

  void compute() override;
  void layout(const PlotSize& plot) override;

  // ---- Series ----
  // Replaces the series by n empty series of the kind's variant. False when memory is short.
  bool makeSeries(int n);
  std::span<QuoteSeries> series() { return series_; }
  std::span<const QuoteSeries> series() const { return series_; }
  // volume = turnover for the indices; turnover / (price x 2000) for shares and rights, unknown
  // when either is unknown or the price is 0. Then every series' prices and volumes are final,
  // and their doubles, which compute() reads, are made (QuoteSeries::narrowColumns) for a kind
  // with indicators.
  void deriveVolumes();

  // ---- Lookups by session; the first series (in order) that holds the session answers ----
  const QuoteSeries* seriesAt(int session) const;
  // emptyRow() for a session no series holds.
  const QuoteRow& emptyRow() const { return emptyRow_; }
  QuoteRow rowAt(int session) const;
  // kMissingValue for a session no series holds, or whose series has no such column.
  Real underlyingAt(int session) const;
  Real value1At(int session) const;
  Real value2At(int session) const;

  // ---- Results of layout() ----
  const WindowParams& params() const { return params_; }
  int kind() const { return params_.kind; }
  // The visible sessions firstVisible() ... firstVisible() + visibleCount() - 1; a count of 0
  // means nothing to draw.
  int visibleCount() const { return visibleCount_; }
  int firstVisible() const { return firstVisible_; }
  // Rounded scale tops of the volume bars and the price line; 0 when no visible value is above
  // 0, which leaves nothing to scale.
  Real maxVolume() const { return maxVolume_; }
  Real maxPrice() const { return maxPrice_; }
  int barPanelHeight() const { return barPanelHeight_; }
  int halfHeight() const { return halfHeight_; }
  // bound1: the oscillator's scale (-bound1 ... +bound1), the lowest visible price (kind 11,
  // kNoLowestPrice when none) or the lowest OBV (kind 14); bound2: the highest OBV (kind 14);
  // bound3: the lowest visible index value (kinds 8 and 16, kMissingValue when none).
  const IndicatorBounds& bounds() const { return bounds_; }

  // Session, date, price, turnover and volume, the underlying price for rights, then the lines
  // of the kind; one row per session of every series up to the window's session.
  DataTable table() const override;

 private:
  bool loadIndex(Database& database, QuoteSeries& series);
  bool loadShares(Database& database, QuoteSeries& series);
  bool loadRights(Database& database, int issue, QuoteSeries& series);
  void adjustForSplits(Database& database);
  void commonLayout(const PlotSize& plot);

  const WindowParams& params_;
  const ChartKind& chartKind_;
  std::vector<QuoteSeries> series_;
  int visibleCount_ = 0;
  int firstVisible_ = 0;
  Real maxVolume_ = 0;
  Real maxPrice_ = 0;
  int barPanelHeight_ = 0;
  int halfHeight_ = 0;
  QuoteRow emptyRow_;
  IndicatorBounds bounds_;
};

}  // namespace meron
