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
#include "db/database.h"
#include "util/calendar.h"

namespace meron::cli {

namespace {

bool parseInt16(const std::string& text, std::int16_t* out) {
  long value = 0;
  if (!parseInteger(text, INT16_MIN, INT16_MAX, &value)) return false;
  *out = static_cast<std::int16_t>(value);
  return true;
}

std::int16_t* fieldNamed(WindowParams& p, const std::string& name) {
  struct Field {
    const char* name;
    std::int16_t WindowParams::*member;
  };
  static const Field kFields[] = {
      {"kind", &WindowParams::kind},         {"instrument", &WindowParams::instrument},
      {"instrument2", &WindowParams::instrument2}, {"instrument3", &WindowParams::instrument3},
      {"position", &WindowParams::position}, {"density", &WindowParams::density},
      {"param1", &WindowParams::param1},     {"param2", &WindowParams::param2},
      {"param3", &WindowParams::param3},     {"param4", &WindowParams::param4},
      {"extra", &WindowParams::extra},
  };
  for (const Field& f : kFields)
    if (name == f.name) return &(p.*f.member);
  return nullptr;
}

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

// Kinds whose window shows the whole market and asks for no instrument.
bool marketWide(int kind) {
  return kind == WindowKind::kAdvanceDecline || kind == WindowKind::kOrders;
}

}  // namespace

int runData(const Args& args) {
  if (args.size() < 2) return fail("usage: meron data DIR KIND [field=value ...]");
  WindowParams params;
  if (!parseInt16(args[1], &params.kind)) return fail("not a window kind: " + args[1]);
  if (!hasAnalysisData(params.kind))
    return fail("window kind " + args[1] + " has no data object yet");
  setKindDefaults(params);
  params.density = kDefaultDensity;

  bool instrumentSet = false;
  bool positionSet = false;
  bool instrument2Set = false;
  bool instrument3Set = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto eq = a.find('=');
    std::int16_t* field = eq == std::string::npos ? nullptr : fieldNamed(params, a.substr(0, eq));
    if (field == nullptr) return fail("not a field=value pair of the window record: " + a);
    if (field == &params.kind) return fail("the kind is given as the second argument");
    if (!parseInt16(a.substr(eq + 1), field)) return fail("not a 16-bit number: " + a);
    instrumentSet = instrumentSet || field == &params.instrument;
    positionSet = positionSet || field == &params.position;
    instrument2Set = instrument2Set || field == &params.instrument2;
    instrument3Set = instrument3Set || field == &params.instrument3;
  }
  if (params.kind == WindowKind::kComparison) {
    // The opener starts the second and third company as the first one.
    if (!instrument2Set) params.instrument2 = params.instrument;
    if (!instrument3Set) params.instrument3 = params.instrument;
  }

  Database database(args[0]);
  if (database.open() != Database::kOpened)
    return fail("cannot open the database in " + args[0] + ": " + database.problem());
  const SessionIndex& sessions = database.sessions();
  if (database.companyCount() == 0) return fail("the database has no companies");
  if (sessions.sessionCount() == 0) return fail("the database has no sessions");

  if (marketWide(params.kind)) {
    if (!instrumentSet) params.instrument = kNoInstrument;
  } else {
    if (!instrumentSet) return fail("instrument= is required (the window's command asks for it)");
    std::vector<InstrumentNo> instruments = {params.instrument};
    if (params.kind == WindowKind::kRelativeStrength) instruments.push_back(params.instrument2);
    if (params.kind == WindowKind::kComparison) {
      instruments.push_back(params.instrument2);
      instruments.push_back(params.instrument3);
    }
    for (const InstrumentNo no : instruments) {
      const bool index = no == kWig || no == kWig20;
      if (index && !indexAllowed(params.kind))
        return fail("an index cannot be an instrument of window kind " + args[1]);
      if (!index && (no < kFirstCompany || database.company(no) == nullptr))
        return fail("no such instrument: " + std::to_string(no));
    }
  }
  if (!positionSet) {
    // The session of the active date (today): the last session on or before it.
    params.position = sessions.lastSessionOnOrBefore(today());
    if (params.position == 0) params.position = sessions.firstSession();
  }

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
