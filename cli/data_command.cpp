// `meron data DIR KIND [field=value ...]`: the data object of a window kind, built from a
// WindowParams record as the window would build it, printed as CSV: one row per session the
// window can show (up to its session), with a column per value the window draws or lists.
// Unset fields take the defaults the kind's opener would give with the settings' defaults:
// density 12, the session the active date (today) falls on, i.e. the last one. The instrument
// has no default (the opener would ask for it).
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/technical/chart_data.h"
#include "cli/commands.h"
#include "cli/value_text.h"
#include "cli/window_request.h"
#include "db/database.h"
#include "util/calendar.h"

namespace meron::cli {

namespace {

std::string realCell(Real x) { return realText(x, 12, ""); }

std::string dateCell(DayNo day) {
  if (day == kNoDate) return "";
  const CalendarDate d = splitDay(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// A column of the CSV: its header and the value of row k of a series.
struct Column {
  const char* header;
  Real (*value)(const QuoteSeries& s, int k, const WindowParams& p);
};

Real entry(ConstReals column, int k) {
  return column.empty() ? kMissingValue : column[static_cast<std::size_t>(k)];
}

// The band around work1: w percent wide (Bollinger: the row's values; moving average: param1).
Real band(const QuoteSeries& s, int k, Real w, int side) {
  const Real average = entry(s.work1(), k);
  if (isMissing(average) || isMissing(w)) return kMissingValue;
  return average * (1 + side * w / 100);
}

const Column kPrice = {"price", [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.prices(), k); }};
const Column kTurnover = {"turnover", [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.turnovers(), k); }};
const Column kVolume = {"volume", [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.volumes(), k); }};
const Column kUnderlying = {"underlying", [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.underlying(), k); }};

Column work1(const char* header) {
  return {header, [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.work1(), k); }};
}
Column work2(const char* header) {
  return {header, [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.work2(), k); }};
}
Column values(const char* header) {
  return {header, [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.values(), k); }};
}
Column values2(const char* header) {
  return {header, [](const QuoteSeries& s, int k, const WindowParams&) { return entry(s.values2(), k); }};
}

// The lines of each technical kind after price, turnover and volume.
std::vector<Column> indicatorColumns(int kind) {
  using namespace WindowKind;
  switch (kind) {
    case kChangeIndex:
      return {values("change_index")};
    case kBollingerBand:
      return {work1("average"), values("band_percent"),
              {"band_upper", [](const QuoteSeries& s, int k, const WindowParams&) { return band(s, k, entry(s.values(), k), 1); }},
              {"band_lower", [](const QuoteSeries& s, int k, const WindowParams&) { return band(s, k, entry(s.values(), k), -1); }}};
    case kVolumeIndex:
      return {values("index"), values2("index_average"), work1("price_average")};
    case kMovingAverage:
      return {work1("average"),
              {"band_upper", [](const QuoteSeries& s, int k, const WindowParams& p) { return band(s, k, p.param1, 1); }},
              {"band_lower", [](const QuoteSeries& s, int k, const WindowParams& p) { return band(s, k, p.param1, -1); }}};
    case kMacd:
      return {values("macd"), values2("signal")};
    case kBkIndex:
      return {work1("average"), values("bk_index")};
    case kOverboughtOversold:
      return {work1("overbought_oversold")};
    case kOnBalanceVolume:
      return {work2("obv"), work1("obv_on_price_scale")};
    case kRsi:
      return {work1("price_average"), values("rsi")};
    default:
      return {};
  }
}

int printChart(const ChartData& data, const SessionIndex& sessions) {
  const WindowParams& p = data.params();
  std::vector<Column> columns = {kPrice, kTurnover, kVolume};
  if (p.instrument >= kFirstCompany && (p.instrument & 1) != 0) columns.push_back(kUnderlying);
  for (const Column& c : indicatorColumns(p.kind)) columns.push_back(c);

  std::string line = "session,date";
  for (const Column& c : columns) line += std::string(",") + c.header;
  std::printf("%s\n", line.c_str());
  for (const QuoteSeries& s : data.series()) {
    for (int k = 0; k < s.count() && s.first() + k <= p.position; ++k) {
      const int session = s.first() + k;
      line = std::to_string(session) + "," + dateCell(sessions.dateOrNone(session));
      for (const Column& c : columns) line += "," + realCell(c.value(s, k, p));
      std::printf("%s\n", line.c_str());
    }
  }
  return 0;
}

// The columns of the market charts that share five session columns, as (header, column).
struct SessionColumn {
  const char* header;
  int column;
};

std::vector<SessionColumn> sessionColumns(int kind) {
  using namespace WindowKind;
  switch (kind) {
    case kRelativeStrength:
      return {{"price_a", RelativeStrengthData::kPriceA},
              {"price_b", RelativeStrengthData::kPriceB},
              {"average_b", RelativeStrengthData::kAverageB},
              {"rs", RelativeStrengthData::kStrength}};
    case kComparison:
      return {{"a", 0}, {"b", 1}, {"c", 2}};
    case kAdvanceDecline:
      return {{"ad_line", AdvanceDeclineData::kLine}, {"ad_average", AdvanceDeclineData::kAverage}};
    default:
      return {};
  }
}

int printSessionColumns(const SessionColumnsData& data, const SessionIndex& sessions) {
  const std::vector<SessionColumn> columns = sessionColumns(data.kind());
  std::string line = "session,date";
  for (const SessionColumn& c : columns) line += std::string(",") + c.header;
  std::printf("%s\n", line.c_str());
  for (int session = data.first(); session < data.first() + data.count(); ++session) {
    if (session > data.params().position) break;
    line = std::to_string(session) + "," + dateCell(sessions.dateOrNone(session));
    for (const SessionColumn& c : columns) line += "," + realCell(data.valueAt(c.column, session));
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int printOrders(const OrdersData& data, const SessionIndex& sessions) {
  std::printf("session,date,turnover,orders,average\n");
  for (int session = data.first(); session < data.first() + data.count(); ++session) {
    if (session > data.params().position) break;
    const OrdersData::Row row = data.rowAt(session);
    const std::string orders = row.orders == kUnknownCount ? "" : std::to_string(row.orders);
    std::printf("%d,%s,%s,%s,%s\n", session, dateCell(sessions.dateOrNone(session)).c_str(),
                realCell(row.turnover).c_str(), orders.c_str(), realCell(row.average).c_str());
  }
  return 0;
}

}  // namespace

int runData(const Args& args) {
  WindowRequest request;
  const char* usage = "meron data DIR KIND [field=value ...]";
  if (int status = parseWindowRequest(args, usage, &request)) return status;
  const WindowParams& params = request.params;
  Database& database = *request.database;
  const SessionIndex& sessions = database.sessions();
  const std::unique_ptr<AnalysisData> data = createAnalysisData(params, database);
  if (!data) return fail("the data object could not be built (memory or a read failed)");
  data->compute();
  // A plot wide enough for every session up to the window's one.
  const int sessionsShown = std::max<int>(params.position, 1);
  data->layout(PlotSize{std::max<int>(params.density, 1) * sessionsShown, 400});
  if (auto* chart = dynamic_cast<const ChartData*>(data.get())) return printChart(*chart, sessions);
  if (auto* columns = dynamic_cast<const SessionColumnsData*>(data.get()))
    return printSessionColumns(*columns, sessions);
  if (auto* orders = dynamic_cast<const OrdersData*>(data.get())) return printOrders(*orders, sessions);
  return fail("window kind " + args[1] + " has no CSV layout");
}

}  // namespace meron::cli
