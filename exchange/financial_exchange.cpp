/*
 * Carries a run of one company's monthly records between a database and a small binary file. On
 * export, collectExport fills an ExchangeFile that writeExchangeFile encodes and saves; on import,
 * readExchangeFile loads and decodes one, importTarget finds its company and storeImport puts the
 * months there. The count and the size of the records must agree all the way: decoding establishes
 * this and storing checks it again.
 */
#include "exchange/financial_exchange.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "db/database.h"
#include "db/financial_store.h"
#include "util/calendar.h"
#include "util/le_codec.h"

namespace meron {

namespace {

constexpr int kNoMonthsText = 197;
constexpr int kReadFailedText = 198;
constexpr int kNoCompanyText = 199;
constexpr int kBadFormatText = 200;
constexpr int kCannotCreateText = 193;
constexpr int kCannotOpenText = 194;
constexpr int kWriteFailedText = 195;

Status status(int textId) { return Status(textId, {}); }

}  // namespace

std::vector<std::uint8_t> encodeExchangeFile(const ExchangeFile& file) {
  // The zero fill also supplies bytes 31 to 34, which no line below sets.
  std::vector<std::uint8_t> bytes(kExchangeHeaderSize, 0);
  putU32(&bytes[0], kExchangeMagic);
  putText(&bytes[4], kExchangeNameWidth, file.name);
  putI16(&bytes[25], file.number);
  putI16(&bytes[27], static_cast<std::int16_t>(file.firstMonth));
  putI16(&bytes[29], static_cast<std::int16_t>(file.count));
  bytes.insert(bytes.end(), file.records.begin(), file.records.end());
  return bytes;
}

Status decodeExchangeFile(const std::uint8_t* bytes, std::size_t n, ExchangeFile* out) {
  *out = ExchangeFile{};
  // This check comes first because the fields below are read at fixed offsets.
  if (n < static_cast<std::size_t>(kExchangeHeaderSize)) return status(kReadFailedText);
  if (getU32(bytes) != kExchangeMagic) return status(kBadFormatText);
  // Both fields are read as signed, so a stored 0xFFFF becomes -1 and fails the range check.
  const int first = getI16(bytes + 27);
  const int count = getI16(bytes + 29);
  // Nothing of the header is trusted: the count sizes what is read and the months become keys.
  if (count < 1 || first < 0 || first > lastCalendarMonth() - (count - 1))
    return status(kBadFormatText);
  // Two months need exactly 35 + 2 * 750 = 1535 bytes. Past this check the loop below cannot run
  // beyond the buffer.
  if (n != static_cast<std::size_t>(kExchangeHeaderSize) +
               static_cast<std::size_t>(count) * kFinancialRecordSize)
    return status(kBadFormatText);
  const std::uint8_t* records = bytes + kExchangeHeaderSize;
  for (std::size_t at = 0; at < static_cast<std::size_t>(count) * kFinancialRecordSize;
       at += kReal80Size)
    if (realDamage(records + at) != RealDamage::None) return status(kBadFormatText);
  // Filled only after the last check, so a refused file leaves the result empty.
  out->name = getText(bytes + 4, kExchangeNameWidth);
  out->number = getI16(bytes + 25);
  out->firstMonth = first;
  out->count = count;
  out->records.assign(records, records + static_cast<std::size_t>(count) * kFinancialRecordSize);
  return Status();
}

Status collectExport(Database& db, InstrumentNo company, int firstMonth, int count,
                     ExchangeFile* out) {
  *out = ExchangeFile{};
  Company* c = db.company(company);
  if (c == nullptr) return status(kNoMonthsText);
  MonthRange stored = c->financials().finRange();
  // With months 100 to 111 stored, asking for 12 from 95 gives 100 to 106, seven months: the end
  // is counted from the month asked for, not from the moved start.
  int first = std::max(firstMonth, stored.first);
  int last = std::min(firstMonth + count - 1, stored.last());
  if (stored.count == 0 || count < 1 || first > last) return status(kNoMonthsText);
  out->name = c->name();
  out->number = c->number();
  out->firstMonth = first;
  out->count = last - first + 1;
  // The fields are already filled by now, so a failed read has to clear them again.
  if (!c->financials().readMonthBytes(first, out->count, &out->records)) {
    *out = ExchangeFile{};
    return status(kReadFailedText);
  }
  return Status();
}

Status writeExchangeFile(const std::string& path, const ExchangeFile& file) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return status(kCannotCreateText);
  std::vector<std::uint8_t> bytes = encodeExchangeFile(file);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so its result counts too.
  ok = std::fclose(f) == 0 && ok;
  if (ok) return Status();
  std::remove(path.c_str());
  return status(kWriteFailedText);
}

Status readExchangeFile(const std::string& path, ExchangeFile* out) {
  *out = ExchangeFile{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return status(kCannotOpenText);
  // No exchange file is longer than the calendar's months: a longer one is refused before it
  // is read whole.
  const std::size_t largest =
      kExchangeHeaderSize +
      static_cast<std::size_t>(lastCalendarMonth() + 1) * kFinancialRecordSize;
  std::vector<std::uint8_t> bytes;
  char chunk[8192];
  // The last, partial chunk makes read fail but still has a gcount: 10000 bytes arrive as 8192 and
  // then 1808.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > largest) return status(kBadFormatText);
  }
  // The end of the file also stops the loop; only bad() tells a read error from it.
  if (in.bad()) return status(kReadFailedText);
  return decodeExchangeFile(bytes.data(), bytes.size(), out);
}

Status importTarget(const Database& db, const ExchangeFile& file, InstrumentNo* company) {
  std::string resolved;
  const Company* found = nullptr;
  if (db.resolveName(file.name, &resolved)) {
    for (int i = 0; i < db.companyCount() && found == nullptr; ++i)
      if (sameName(db.companyAt(i).name(), resolved)) found = &db.companyAt(i);
  }
  // The message names the company as the file spells it, not as the alias resolved it.
  if (found == nullptr) return Status(kNoCompanyText, {file.name});
  *company = found->number();
  return Status();
}

Status storeImport(Database& db, InstrumentNo company, const ExchangeFile& file) {
  Company* c = db.company(company);
  // storeMonthBytes gets a bare pointer without a size, so the length is confirmed here even for
  // an ExchangeFile that did not come from decoding.
  if (c == nullptr || file.count < 1 ||
      file.records.size() != static_cast<std::size_t>(file.count) * kFinancialRecordSize)
    return Status(kFinancialWriteFailedText, {});
  return c->financials().storeMonthBytes(file.firstMonth, file.count, file.records.data());
}

}  // namespace meron
