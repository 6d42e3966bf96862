// Any bytes as an end-of-day quote file: the parser must neither crash nor end the program, and
// every row it gives must be one the import can store as it stands.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/daily_quotes_parser.h"
#include "util/calendar.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sinkInstalled = [] {
    meron::SetFatalSink([](int, const std::string&) { std::abort(); });
    return true;
  }();
  (void)sinkInstalled;

  meron::DailyParse parsed;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  meron::parseDailyText(bytes, "dane/TICKER.txt", &parsed);
  if (parsed.files.size() != 1) std::abort();
  if (parsed.problems.size() > meron::kMaxListedProblems) std::abort();
  if (parsed.problemCount < static_cast<long>(parsed.problems.size())) std::abort();
  for (const meron::DailyRow& row : parsed.rows) {
    if (row.ticker < 0 || row.ticker >= static_cast<int>(parsed.tickers.size())) std::abort();
    if (parsed.tickers[static_cast<std::size_t>(row.ticker)].empty()) std::abort();
    if (row.date > meron::kLastDay || row.line < 2 || row.file != 0) std::abort();
    if (!(row.close > 0) || !std::isfinite(row.close)) std::abort();
    for (meron::Real value : {row.volume, row.turnover})
      if (!meron::isMissing(value) && (!(value >= 0) || !std::isfinite(value))) std::abort();
  }
  return 0;
}
