// Any bytes as a financial data exchange file: the reader must neither crash nor end the
// program, and what it accepts must be a file the store can take whole: at least one month,
// every month inside the calendar, exactly the records the header counts, a name of at most 20
// bytes, values that are numbers, and the same bytes again when written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "db/financial_store.h"
#include "exchange/financial_exchange.h"
#include "util/cp1250.h"
#include "util/le_codec.h"
#include "util/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sinkInstalled = [] {
    meron::SetFatalSink([](int, const std::string&) { std::abort(); });
    return true;
  }();
  (void)sinkInstalled;

  meron::ExchangeFile file;
  const meron::Status status = meron::decodeExchangeFile(data, size, &file);
  if (!status.ok()) {
    if (status.textId() != 198 && status.textId() != 200) std::abort();
    if (file.count != 0 || !file.records.empty()) std::abort();
    return 0;
  }
  if (file.count < 1 || file.firstMonth < 0 ||
      file.firstMonth + file.count - 1 > meron::lastCalendarMonth())
    std::abort();
  if (file.records.size() != static_cast<std::size_t>(file.count) * meron::kFinancialRecordSize)
    std::abort();
  if (meron::utf8ToCp1250(file.name).size() > 20) std::abort();
  for (std::size_t at = 0; at < file.records.size(); at += meron::kReal80Size)
    if (meron::realDamage(&file.records[at]) != meron::RealDamage::None) std::abort();
  const std::vector<std::uint8_t> again = meron::encodeExchangeFile(file);
  if (again.size() != size || std::memcmp(again.data(), data, 4) != 0 ||
      std::memcmp(again.data() + 25, data + 25, 6) != 0 ||
      std::memcmp(again.data() + 35, data + 35, size - 35) != 0)
    std::abort();
  return 0;
}
