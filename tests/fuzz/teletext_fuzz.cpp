// Any bytes as a teletext capture: the reader must neither crash nor end the program, and what
// it accepts must be a session the importer can hand on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/teletext_parser.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sinkInstalled = [] {
    meron::SetFatalSink([](int, const std::string&) { std::abort(); });
    return true;
  }();
  (void)sinkInstalled;

  meron::TeletextFile parsed;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const meron::TeletextResult result = meron::readTeletextText(bytes, parsed);
  if (result == meron::TeletextResult::Read) {
    if (parsed.date == meron::kNoDate || parsed.quotes.empty()) std::abort();
    for (meron::Real index : {parsed.wig, parsed.wig20})
      if (!meron::isMissing(index) && !(index > 0 && index <= meron::kTeletextMaxIndex))
        std::abort();
    for (const meron::TeletextQuote& quote : parsed.quotes) {
      if (quote.name.empty() || quote.note < 0 || quote.note > 206) std::abort();
      if (!(quote.price > 0 && quote.price <= meron::kTeletextMaxPrice)) std::abort();
      if (!meron::isMissing(quote.turnover) &&
          !(quote.turnover >= 0 && quote.turnover <= meron::kTeletextMaxTurnover))
        std::abort();
    }
  }
  if (parsed.quotes.size() > meron::kTeletextMaxQuotes) std::abort();
  return 0;
}
