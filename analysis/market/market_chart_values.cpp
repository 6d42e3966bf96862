/*
 * Turns the values of the market charts into what is drawn and printed: axes with their labels,
 * floater lines, and the answer to a refresh notice. The functions keep no state and only read the
 * data objects, which must already be laid out, since the bounds and scales come from them.
 * Positions are fractions of a ValueScale, while texts are formatted from the value itself.
 */
#include "analysis/market/market_chart_values.h"

#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "util/number_format.h"

namespace meron {

namespace {

// The series are held divided by a divisor of their own, so multiplying brings back the
// instrument's real amount: 1.5 with a divisor of 100 prints as 150. With param1 set, the value is
// a fraction and 0.25 prints as 25 percent. A missing value is passed on untouched, because
// scaling would turn its mark into an ordinary number.
std::string comparisonText(const ComparisonData& data, int instrument, Real value) {
  if (data.params().param1 != 0) return formatPercent1(isMissing(value) ? value : 100 * value);
  return formatAmount(isMissing(value) ? value : value * data.divisor(instrument), 3, 0, true);
}

}  // namespace

ColumnsAxes columnsAxes(const SessionColumnsData& data) {
  using namespace WindowKind;
  ColumnsAxes axes;
  axes.values = safeScale(data.lower(), data.upper());
  const Real values[] = {data.lower(), (data.lower() + data.upper()) / 2, data.upper()};
  for (const Real v : values) {
    std::string text;
    if (data.kind() == kComparison) {
      // The axis is shared by the three series, so no instrument's divisor is applied here, unlike
      // in the floater.
      text = data.params().param1 != 0 ? formatPercent1(100 * v) : formatAmount(v, 3, 0, false);
    } else if (data.kind() == kAdvanceDecline) {
      text = formatNumber(v, 3, false);
    }
    axes.ticks.push_back({v, axes.values.fractionOf(v), std::move(text)});
  }
  return axes;
}

OrdersAxes ordersAxes(const OrdersData& data) {
  OrdersAxes axes;
  // The top of each series stands at its scale's fraction of the plot height.
  axes.turnover = safeScale(0, data.maxTurnover() / data.turnoverScale());
  axes.average = safeScale(0, data.maxAverage() / data.averageScale());
  for (const Real f : {Real{0.5}, Real{1}}) {
    const Real v = data.maxTurnover() * f;
    axes.turnoverLabels.push_back({v, axes.turnover.fractionOf(v), formatAmount(v, 9, 6, false)});
  }
  for (int tick = 1; tick <= 4; ++tick) {
    const Real v = data.maxAverage() * tick / 4;
    // With a maximum of 400 the ticks stand at 100, 200, 300 and 400, and only 200 and 400 get a
    // text.
    axes.averageTicks.push_back(
        {v, axes.average.fractionOf(v), tick % 2 == 0 ? formatAmount(v, 6, 3, false) : ""});
  }
  return axes;
}

std::vector<FloaterLine> comparisonFloaterLines(const ComparisonData& data, int session, DayNo date,
                                                const std::string names[3]) {
  // `names` must hold three entries; as a parameter it is a plain pointer, so the compiler does
  // not check its length.
  std::vector<FloaterLine> lines = sessionFloaterLines(session, date);
  const Ink inks[] = {Ink::kPrice, Ink::kIndicator, Ink::kWhite};
  for (int i = 0; i < 3; ++i)
    lines.push_back({0, names[i], inks[i], comparisonText(data, i, data.valueAt(i, session))});
  return lines;
}

std::vector<FloaterLine> advanceDeclineFloaterLines(const AdvanceDeclineData& data, int session,
                                                    DayNo date) {
  std::vector<FloaterLine> lines = sessionFloaterLines(session, date);
  lines.push_back({314,
                   {},
                   Ink::kPrice,
                   formatNumber(data.valueAt(AdvanceDeclineData::kLine, session), 3, true)});
  lines.push_back({315,
                   {},
                   Ink::kAverage,
                   formatNumber(data.valueAt(AdvanceDeclineData::kAverage, session), 3, true)});
  return lines;
}

std::vector<FloaterLine> ordersFloaterLines(const OrdersData& data, int session, DayNo date) {
  std::vector<FloaterLine> lines = sessionFloaterLines(session, date);
  const OrdersData::Row row = data.rowAt(session);
  lines.push_back({323, {}, Ink::kVolume, formatAmount(row.turnover, 9, 6, true)});
  lines.push_back({324, {}, Ink::kWhite, formatCount(row.orders, 3)});
  lines.push_back({325, {}, Ink::kPrice, formatAmount(row.average, 6, 3, true)});
  return lines;
}

RefreshEffect marketChartRefresh(const WindowParams& params, const RefreshFacts& facts) {
  using namespace WindowKind;
  const int kind = params.kind;
  const auto affectedIf = [](bool yes) {
    return yes ? RefreshEffect::kRebuild : RefreshEffect::kNone;
  };
  // Has to come first: the switch answers kRebuild for every code it does not list.
  if (concernsNoChart(facts.code)) return RefreshEffect::kNone;
  switch (facts.code) {
    case 2:  // settings
      return affectedIf(kind == kComparison || kind == kOrders);
    case 4:  // renamed: the names stand in the titles of the two charts of named instruments
      return affectedIf(kind == kRelativeStrength || kind == kComparison);
    case 7: {  // company deleted
      // The third instrument counts only for the comparison; in another kind a match there must
      // not close the window.
      const bool shown = sameCompany(params.instrument, facts.instrument) ||
                         sameCompany(params.instrument2, facts.instrument) ||
                         (kind == kComparison && sameCompany(params.instrument3, facts.instrument));
      switch (kind) {
        case kRelativeStrength:
        case kComparison: return shown ? RefreshEffect::kClose : RefreshEffect::kNone;
        case kAdvanceDecline:
          return facts.companiesLeft == 0 ? RefreshEffect::kClose : RefreshEffect::kNone;
        default: return RefreshEffect::kRebuild;
      }
    }
    default:  // events stored, deleted or changed; sessions
      return RefreshEffect::kRebuild;
  }
}

}  // namespace meron
