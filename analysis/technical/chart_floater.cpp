/*
 * Builds the text lines of a chart's floater for one session. The session and date come first,
 * then price, turnover and note, and last the lines that depend on the instrument and the window
 * kind; the overbought/oversold kind stops after a single value. The figures come through
 * ChartData's session lookups, which also answer for a session no series holds, so the caller may
 * pass one outside the data.
 */
#include "analysis/technical/chart_floater.h"

#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/rights_values.h"
#include "util/calendar.h"
#include "util/number_format.h"
#include "util/quote_note.h"
#include "util/scale.h"

namespace meron {

namespace {

// Shares and rights of a company differ only in the lowest bit: 101 would be the rights belonging
// to 100.
bool isRights(InstrumentNo no) { return no >= kFirstCompany && (no & 1) != 0; }

// The kinds whose floater shows the average price line ("Kurs średni:").
bool showsAveragePrice(int kind) {
  using namespace WindowKind;
  return kind == kBollingerBand || kind == kVolumeIndex || kind == kMovingAverage ||
         kind == kBkIndex || kind == kRsi;
}

FloaterLine line(int text, Ink ink, std::string value) { return {text, {}, ink, std::move(value)}; }

}  // namespace

std::vector<FloaterLine> sessionFloaterLines(int session, DayNo date) {
  return {line(300, Ink::kWhite, std::to_string(session)),
          line(301, Ink::kWhite, date == kNoDate ? std::string() : shortDate(date))};
}

std::vector<FloaterLine> technicalFloaterLines(const ChartData& data, int session, DayNo date) {
  using namespace WindowKind;
  const int kind = data.kind();
  const InstrumentNo no = data.params().instrument;
  const bool index = no == kWig || no == kWig20;
  const QuoteRow row = data.rowAt(session);
  std::vector<FloaterLine> lines = sessionFloaterLines(session, date);

  if (kind == kOverboughtOversold) {
    lines.push_back(line(312, Ink::kPrice, formatPercent1(row.work1)));
    return lines;
  }

  auto priceText = [index](Real x) {
    return index ? formatNumber(x, 3, true) : formatAmount(x, 3, 0, true);
  };
  lines.push_back(line(302, Ink::kPrice, priceText(row.price)));
  // An empty value, here and for the note of an index, keeps the labelled line, so the lines below
  // hold their places.
  lines.push_back(line(303, Ink::kVolume,
                       no == kWig20 ? std::string() : formatAmount(row.turnover, 9, 6, true)));
  lines.push_back(line(304, Ink::kWhite, index ? std::string() : noteText(row.note)));
  // work1 is an average only for these kinds; the branch above reads it as a percentage. A kind
  // may be added to showsAveragePrice() only if its indicator leaves an average there.
  if (showsAveragePrice(kind))
    lines.push_back(line(307, Ink::kAverage, priceText(significant(row.work1, 4))));
  if (isRights(no) && kind != kOnBalanceVolume) {
    const QuoteSeries* s = data.seriesAt(session);
    // Outside every issue the default terms are used, and both rights lines still appear.
    const RightsTerms terms = s != nullptr ? s->rights : RightsTerms{};
    const Real u = data.underlyingAt(session);
    lines.push_back(line(326, Ink::kWhite, formatAmount(theoreticalValue(terms, u), 3, 0, true)));
    lines.push_back(line(327, Ink::kWhite, formatPercent1(rightsDiscount(terms, u, row.price))));
  }

  const Real v1 = data.value1At(session);
  const Real v2 = data.value2At(session);
  switch (kind) {
    case kChangeIndex: lines.push_back(line(305, Ink::kIndicator, formatPercent1(v1))); break;
    case kBkIndex: lines.push_back(line(306, Ink::kIndicator, formatPercent1(v1))); break;
    case kRsi: lines.push_back(line(313, Ink::kIndicator, formatPercent1(v1))); break;
    case kMacd:
      lines.push_back(line(308, Ink::kIndicator, formatPercent1(v1)));
      lines.push_back(line(309, Ink::kSignal, formatPercent1(v2)));
      break;
    case kVolumeIndex: {
      // param1 selects the label pair as well: 310 and 311 when it is not 0, otherwise 328 and
      // 329.
      const bool pvi = data.params().param1 != 0;
      lines.push_back(line(pvi ? 310 : 328, Ink::kIndicator, formatNumber(v1, 3, false)));
      lines.push_back(line(pvi ? 311 : 329, Ink::kSignal, formatNumber(v2, 3, false)));
      break;
    }
    default: break;
  }
  return lines;
}

}  // namespace meron
