/*
 * Completes the loaded series with derived columns, then decides which sessions fit the pane and
 * how high its scales reach. The order matters: deriveVolumes() finishes the volumes, compute()
 * runs the kind's indicator over them, and layout() picks the visible sessions and gathers the
 * bounds from the results. chartKind_ steers these steps through its compute function, layout
 * addition and columns. The session lookups and table() read the same series, so they depend on
 * what the earlier steps have written.
 */
#include "analysis/technical/chart_data.h"

#include <algorithm>
#include <new>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicator_bounds.h"
#include "analysis/technical/technical_kinds.h"
#include "util/messages.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

using enum LayoutAddition;

ChartData::ChartData(const WindowParams& params)
    : params_(params), chartKind_(chartKindOf(params.kind)) {}

bool ChartData::makeSeries(int n) {
  series_.clear();
  if (n <= 0) return true;
  std::vector<QuoteSeries> made;
  // The array is small (one series per rights issue); the blocks are allocated by init.
  made.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) made.emplace_back(chartKind_.variant, chartKind_.workColumns);
  series_ = std::move(made);
  return true;
}

// For a company's instrument, a turnover of 1,000,000 at a price of 50 gives 1,000,000 / (50 x
// 2000) = 10.
void ChartData::deriveVolumes() {
  const bool index = params_.instrument == kWig || params_.instrument == kWig20;
  for (QuoteSeries& s : series_) {
    Reals price = s.prices();
    Reals turnover = s.turnovers();
    Reals volume = s.volumes();
    for (int k = 0; k < s.count(); ++k) {
      if (index) {
        volume[k] = turnover[k];
      } else if (!isMissing(turnover[k]) && !isMissing(price[k]) && price[k] != 0) {
        // An absurd price can make the quotient overflow; that is no volume.
        volume[k] = finiteOrMissing(turnover[k] / (price[k] * 2000.0L));
      } else {
        volume[k] = kMissingValue;
      }
    }
    if (chartKind_.compute != nullptr) s.narrowColumns();
  }
}

void ChartData::compute() {
  if (chartKind_.compute == nullptr) return;
  for (QuoteSeries& s : series_) chartKind_.compute(s, params_);
}

// The results are reset first, so that each early return leaves an empty chart with scale tops of
// 0 instead of the figures of the previous layout.
void ChartData::commonLayout(const PlotSize& plot) {
  maxVolume_ = 0;
  maxPrice_ = 0;
  visibleCount_ = 0;
  firstVisible_ = 0;
  barPanelHeight_ = std::max(plot.height, 0) / 3;
  halfHeight_ = std::max(plot.height, 0) / 2;

  // The first series that has rows sets the left limit of the visible sessions; series without
  // rows are passed over, as their first session says nothing about data.
  const auto withRows = std::find_if(series_.begin(), series_.end(),
                                     [](const QuoteSeries& s) { return s.count() > 0; });
  if (withRows == series_.end()) return;
  const int firstData = withRows->first();
  // A density of 0 (a damaged record) leaves no room for any session rather than dividing by 0.
  if (params_.density <= 0 || plot.width <= 0) return;
  int count = plot.width / params_.density;
  if (count <= 0) return;
  // The + 1 counts the window's session itself: position 100 with room for 30 sessions starts at
  // 71 and shows 71 ... 100.
  int firstVisible = params_.position - count + 1;
  if (firstVisible < firstData) {
    // Only the left end moves. With data from session 90 on, a start of 71 drops 19 of 30 sessions
    // and leaves 11, which are 90 ... 100.
    count -= firstData - firstVisible;
    firstVisible = firstData;
  }
  // A window on a session before the instrument's first quotation shows nothing at all.
  if (count <= 0) return;
  visibleCount_ = count;
  firstVisible_ = firstVisible;

  for (const QuoteSeries& s : series_) {
    // Turns the visible sessions into row numbers of this series, clipped to its rows. For
    // sessions 90 ... 100 and a series of 4 rows from 95, from is 0 and to is min(6, 4) = 4.
    // Without an overlap, from is not below to and the loop does nothing.
    const int from = std::max(firstVisible_ - s.first(), 0);
    const int to = std::min(firstVisible_ + visibleCount_ - s.first(), s.count());
    ConstReals volume = s.volumes();
    ConstReals price = s.prices();
    for (int k = from; k < to; ++k) {
      if (!isMissing(volume[k])) maxVolume_ = std::max(maxVolume_, volume[k]);
      if (!isMissing(price[k])) maxPrice_ = std::max(maxPrice_, price[k]);
    }
    s.extendBounds(firstVisible_, visibleCount_, bounds_);
  }
  maxVolume_ = niceUpper(maxVolume_);
  maxPrice_ = niceUpper(maxPrice_);
}

// The kind's starting bounds must be set before commonLayout(), which hands bounds_ to every
// series in turn; otherwise a repeated layout would start from the finished bounds of the last
// one.
void ChartData::layout(const PlotSize& plot) {
  switch (chartKind_.layout) {
    case kNone: break;
    case kOscillatorBound:
    case kOscillatorAndLowestValue: bounds_.bound1 = 0; break;
    case kObvMapping:
      bounds_.bound1 = 0;
      bounds_.bound2 = 0;
      break;
    case kLowestPrice: bounds_.bound1 = kNoLowestPrice; break;
  }

  commonLayout(plot);

  const int plotHeight = std::max(plot.height, 0);
  switch (chartKind_.layout) {
    case kNone: break;
    case kOscillatorBound:
    case kOscillatorAndLowestValue:
      bounds_.bound1 = finishOscillatorBound(bounds_.bound1, niceUpper);
      // Replaces the third of the height set by commonLayout(): a plot 400 pixels high gets a bar
      // panel of 100, not 133.
      barPanelHeight_ = plotHeight / 4;
      halfHeight_ = plotHeight / 2;
      if (chartKind_.layout == kOscillatorAndLowestValue) {
        Real lowest = kMissingValue;
        if (visibleCount_ > 0) {
          for (const QuoteSeries& s : series_)
            extendLowestValue(s.values(), firstVisible_ - s.first(), visibleCount_, lowest);
        }
        // Written even when nothing is visible, so that no value of an earlier layout stays
        // behind.
        bounds_.bound3 = finishLowestValue(lowest, niceLower);
      }
      break;
    case kObvMapping: {
      // The mapping depends on the rounded maxPrice_ and on both bounds, so it can be made only
      // after commonLayout() and has to be redone whenever the visible sessions change. One
      // mapping serves all series, which keeps them on a common scale.
      const ObvMapping mapping = obvMapping(maxPrice_, bounds_.bound1, bounds_.bound2);
      for (QuoteSeries& s : series_) mapObv(s.work2(), mapping, s.work1());
      break;
    }
    case kLowestPrice:
      bounds_.bound1 = finishLowestPrice(bounds_.bound1, niceLower);
      barPanelHeight_ = plotHeight / 4;
      break;
  }
}

const QuoteSeries* ChartData::seriesAt(int session) const {
  for (const QuoteSeries& s : series_)
    if (s.containsSession(session)) return &s;
  return nullptr;
}

QuoteRow ChartData::rowAt(int session) const {
  const QuoteSeries* s = seriesAt(session);
  return s ? s->row(s->rowOf(session)) : emptyRow_;
}

namespace {

// The session must lie in s, as seriesAt() ensures, because its row number indexes the column
// directly. An empty column is one the series does not have.
Real entryAt(const QuoteSeries* s, ConstReals column, int session) {
  if (!s || column.empty()) return kMissingValue;
  return column[static_cast<std::size_t>(s->rowOf(session))];
}

Real entryAt(const QuoteSeries* s, ConstDoubles column, int session) {
  if (!s || column.empty()) return kMissingValue;
  return widenValue(column[static_cast<std::size_t>(s->rowOf(session))]);
}

}  // namespace

Real ChartData::underlyingAt(int session) const {
  const QuoteSeries* s = seriesAt(session);
  // Without a series there is no column to ask for; the empty span only fills the argument, and
  // entryAt() answers kMissingValue.
  return entryAt(s, s ? s->underlying() : ConstReals{}, session);
}

Real ChartData::value1At(int session) const {
  const QuoteSeries* s = seriesAt(session);
  return entryAt(s, s ? s->values() : ConstDoubles{}, session);
}

Real ChartData::value2At(int session) const {
  const QuoteSeries* s = seriesAt(session);
  return entryAt(s, s ? s->values2() : ConstDoubles{}, session);
}

DataTable ChartData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"price", ValueKind::kReal},
                   {"turnover", ValueKind::kReal},
                   {"volume", ValueKind::kReal}};
  // This one flag decides both the extra column here and the extra cell in each row below, so that
  // cells and headings stay aligned.
  const bool rights = params_.instrument >= kFirstCompany && (params_.instrument & 1) != 0;
  if (rights) table.columns.push_back({"underlying", ValueKind::kReal});
  for (const IndicatorColumn& c : chartKind_.columns)
    table.columns.push_back({c.name, ValueKind::kReal});

  auto entry = [](ConstReals column, int k) {
    return column.empty() ? kMissingValue : column[static_cast<std::size_t>(k)];
  };
  for (const QuoteSeries& s : series_) {
    for (int k = 0; k < s.count() && s.first() + k <= params_.position; ++k) {
      // The session number fills the first two cells; the column kinds kSession and kSessionDate
      // tell them apart.
      const Real session = s.first() + k;
      std::vector<DataCell> row = {session, session, entry(s.prices(), k), entry(s.turnovers(), k),
                                   entry(s.volumes(), k)};
      if (rights) row.emplace_back(entry(s.underlying(), k));
      for (const IndicatorColumn& c : chartKind_.columns) row.emplace_back(c.value(s, k, params_));
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}

}  // namespace meron
