/*
 * Turns an open database into one JSON text. dumpDatabase opens the top-level object and the
 * section functions add their members through the same JsonWriter, whose single comma flag links
 * the calls, so what is opened must be closed before the next member starts. Sections that read
 * record files return false when a read fails, by then perhaps with arrays left open, so the text
 * must be thrown away; dumpDatabase returns an empty string instead. Unknown dates, counts and
 * reals are handed over as they are, and the writer turns them into null.
 */
#include "db/database_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "db/financial_store.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "util/calendar.h"
#include "util/quote_note.h"

namespace meron {

void JsonWriter::separate() {
  // The flag says that an element ends right before this point. Opening a bracket or writing a key
  // clears it, so in {"a":1,"b":2} the one comma comes with the second key.
  if (needComma_) text_ += ',';
  needComma_ = true;
}

void JsonWriter::beginObject() {
  separate();
  text_ += '{';
  needComma_ = false;
}
void JsonWriter::endObject() {
  text_ += '}';
  // The closed object is itself an element of what holds it, so setting the flag here is enough
  // and no stack of depths is needed.
  needComma_ = true;
}
void JsonWriter::beginArray() {
  separate();
  text_ += '[';
  needComma_ = false;
}
void JsonWriter::endArray() {
  text_ += ']';
  needComma_ = true;
}

void JsonWriter::key(const std::string& name) {
  // value supplies the comma, quotes and escapes of the name. The flag is then cleared, or a comma
  // would follow the colon.
  value(name);
  text_ += ':';
  needComma_ = false;
}

// Callers cast integers to long long: a plain int converts to this type and to Real equally well,
// and the call would not compile.
void JsonWriter::value(long long number) {
  separate();
  text_ += std::to_string(number);
}

namespace {

// Whether a reader that takes JSON numbers as doubles gets `number` from its text: an 80-bit
// value may lie beyond a double's range either way.
bool fitsADouble(Real number) {
  const Real magnitude = std::fabs(number);
  // min() is the smallest normal double, so values a double could hold just as a denormal, with
  // fewer digits, are refused too. Zero lies below that bound and is let through by itself.
  return magnitude == 0 || (magnitude <= std::numeric_limits<double>::max() &&
                            magnitude >= std::numeric_limits<double>::min());
}

// The shortest decimal, in 18 to 21 significant digits, that reads back as exactly `number`.
std::string exactDecimal(Real number) {
  char buffer[64];
  // With an 80-bit Real digits10 is 18, so 18, 19 and 20 digits are tried in turn. 21 digits read
  // back any 64-bit significand exactly, so the last attempt needs no test.
  for (int digits = std::numeric_limits<Real>::digits10; digits < 21; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, number);
    if (std::strtold(buffer, nullptr) == number) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.21Lg", number);
  return buffer;
}

}  // namespace

void JsonWriter::value(Real number) {
  // JSON has no infinities: a stored value that overflowed is as unusable as an unknown one.
  if (isMissing(number) || !std::isfinite(number)) return valueNull();
  if (!fitsADouble(number)) return value(exactDecimal(number));
  separate();
  char buffer[64];
  // The g format drops trailing zeros, so a stored 12.35 is written as 12.35 and not with 18
  // digits.
  std::snprintf(buffer, sizeof buffer, "%.18Lg", number);
  text_ += buffer;
}

void JsonWriter::value(const std::string& text) {
  separate();
  text_ += '"';
  // Unsigned, because with a signed char the UTF-8 bytes of Polish letters would be negative,
  // count as below 0x20 and be escaped. They are copied unchanged instead.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      text_ += buffer;
    } else {
      text_ += static_cast<char>(c);
    }
  }
  text_ += '"';
}

void JsonWriter::valueBool(bool b) {
  separate();
  text_ += b ? "true" : "false";
}

void JsonWriter::valueNull() {
  separate();
  text_ += "null";
}

void JsonWriter::valueDate(DayNo day) {
  // Days past the calendar become null as well, so splitDay is not given one.
  if (day == kNoDate || day > kLastDay) return valueNull();
  CalendarDate date = splitDay(day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  value(std::string(buffer));
}

void JsonWriter::valueCount(std::int32_t count) {
  // Without this the mark would be written as the number -2147483648.
  if (count == kUnknownCount) return valueNull();
  value(static_cast<long long>(count));
}

// Writes just the fields the kind uses; those of other kinds are left out, not set to null, so a
// reader must look at "kind" first. The enum is written as its number.
void writeEvent(JsonWriter& json, const CompanyEvent& event) {
  json.beginObject();
  json.key("kind");
  json.value(static_cast<long long>(event.kind));
  json.key("date");
  json.valueDate(event.date);
  auto real = [&](const char* name, Real x) {
    json.key(name);
    json.value(x);
  };
  auto number = [&](const char* name, long long x) {
    json.key(name);
    json.value(x);
  };
  switch (event.kind) {
    case EventKind::Entry:
    case EventKind::Issue:
      json.key("shares");
      json.valueCount(event.shares);
      real("circulationPercent", event.circulationPercent);
      real("issuePrice", event.issuePrice);
      if (event.kind == EventKind::Entry) real("nominalPrice", event.nominalPrice);
      break;
    case EventKind::Split: number("splitRatio", event.splitRatio); break;
    case EventKind::Dividend: real("dividend", event.dividend); break;
    case EventKind::Circulation: real("circulationPercent", event.circulationPercent); break;
    case EventKind::Leave: break;
    case EventKind::Rights:
      json.key("endDate");
      json.valueDate(event.rightsEnd);
      number("firstSession", event.rightsFirstSession);
      number("sessionCount", event.rightsSessionCount);
      number("base", event.rightsBase);
      real("issuePrice", event.issuePrice);
      number("ratioA", event.rightsRatioA);
      number("ratioB", event.rightsRatioB);
      break;
  }
  json.endObject();
}

void writeCompaniesSection(JsonWriter& json, const Database& database) {
  json.key("companies");
  json.beginArray();
  for (int i = 0; i < database.companyCount(); ++i) {
    const Company& company = database.companyAt(i);
    json.beginObject();
    json.key("number");
    json.value(static_cast<long long>(company.number()));
    json.key("name");
    json.value(company.name());
    json.key("floor");
    json.value(static_cast<long long>(company.floor()));
    json.key("rightsFloor");
    json.value(static_cast<long long>(company.rightsFloor()));
    json.key("bank");
    json.valueBool(company.isBank());
    json.key("events");
    json.beginArray();
    for (const CompanyEvent& event : company.events()) writeEvent(json, event);
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

bool writeSessionsSection(JsonWriter& json, Database& database) {
  std::vector<SessionRecord> records;
  // Read before the key is written, so a failure here leaves the text as it was.
  if (!database.sessions().readAll(&records)) return false;
  json.key("sessions");
  json.beginArray();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const SessionRecord& r = records[i];
    // Blank slots are passed over but still counted: with slot 2 blank, the numbers written are 1
    // and 3.
    if (r.isBlank()) continue;
    json.beginObject();
    json.key("number");
    json.value(static_cast<long long>(i + 1));
    json.key("date");
    json.valueDate(r.date);
    json.key("wig");
    json.value(r.wig);
    json.key("wig20");
    json.value(r.wig20);
    json.key("turnover");
    json.value(r.turnover);
    json.key("orders");
    json.valueCount(r.orders);
    json.endObject();
  }
  json.endArray();
  return true;
}

namespace {

// The stored quotation records of an instrument with the session each belongs to.
bool storedQuotes(Company& company, InstrumentNo no,
                  std::vector<std::pair<int, QuoteRecord>>* rows) {
  rows->clear();
  // index is a place in the file and firstSession the session of that record: an index of 6, n of
  // 3 and firstSession of 40 give records 6 to 8 as sessions 40 to 42.
  auto readBlock = [&](RecordFile& file, int index, int n, int firstSession) {
    // A negative n must become 0 before the cast, which would make it a huge size. With nothing to
    // read the block counts as read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(n, 0)) * QuoteRecord::kSize);
    if (n > 0 && !file.read(index, n, bytes.data())) return false;
    for (int i = 0; i < n; ++i)
      rows->push_back(
          {firstSession + i,
           QuoteRecord::decode(bytes.data() + static_cast<std::size_t>(i) * QuoteRecord::kSize)});
    return true;
  };
  if ((no & 1) == 0)
    return readBlock(company.sharesFile(), 0, company.sharesFile().count(),
                     company.sharesFile().firstKey());
  for (const CompanyEvent& e : company.events()) {
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    if (!readBlock(company.rightsFile(), e.rightsBase, e.rightsSessionCount, e.rightsFirstSession))
      return false;
  }
  return true;
}

}  // namespace

bool writeQuotesSection(JsonWriter& json, Database& database) {
  json.key("quotes");
  json.beginArray();
  std::vector<std::pair<int, QuoteRecord>> rows;
  for (InstrumentNo no : database.instrumentOrder()) {
    Company* company = database.company(no);
    // The array is still open here, so after false the text is not valid JSON.
    if (company == nullptr || !storedQuotes(*company, no, &rows)) return false;
    json.beginObject();
    json.key("instrument");
    json.value(static_cast<long long>(no));
    json.key("rows");
    json.beginArray();
    for (const auto& [session, q] : rows) {
      json.beginObject();
      json.key("session");
      json.value(static_cast<long long>(session));
      json.key("price");
      json.value(q.price);
      json.key("turnover");
      json.value(q.turnover);
      json.key("note");
      if (q.note == kNoNote)
        json.valueNull();
      else
        json.value(noteText(q.note));
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
  return true;
}

namespace {

void writeSumSection(JsonWriter& json, const Database& database) {
  json.key("nextCompanyNumber");
  json.value(static_cast<long long>(database.nextCompanyNumber()));
  json.key("marketTotalsValid");
  json.valueBool(database.marketTotalsValid());
  json.key("sortedByName");
  json.valueBool(database.sortedByName());
  json.key("groupedByFloor");
  json.valueBool(database.groupedByFloor());
  json.key("instrumentOrder");
  json.beginArray();
  for (InstrumentNo no : database.instrumentOrder()) json.value(static_cast<long long>(no));
  json.endArray();
}

void writeAccountSection(JsonWriter& json, const Database& database) {
  json.key("holdings");
  json.beginArray();
  for (const Holding& holding : database.holdings().holdings()) {
    json.beginObject();
    json.key("instrument");
    json.value(static_cast<long long>(holding.instrument));
    json.key("shares");
    json.valueCount(holding.shares);
    json.endObject();
  }
  json.endArray();
  json.key("cash");
  json.value(database.holdings().cash());
}

void writeAliasesSection(JsonWriter& json, const Database& database) {
  json.key("aliases");
  json.beginArray();
  for (const Alias& alias : database.aliases().aliases()) {
    json.beginObject();
    json.key("instrument");
    json.value(static_cast<long long>(alias.instrument));
    json.key("text");
    json.value(alias.text);
    json.endObject();
  }
  json.endArray();
}

void writePoint(JsonWriter& json, const char* name, const FormationPoint& point) {
  json.key(name);
  json.beginObject();
  json.key("position");
  json.value(static_cast<long long>(point.position));
  json.key("value");
  json.value(point.value);
  json.endObject();
}

// Free slots are left out; a store that could not be loaded is null.
void writeFormationsSection(JsonWriter& json, const Database& database) {
  json.key("formations");
  const FormationsStore& store = database.formations();
  // A value must follow the key already written. null tells a store that was not loaded from an
  // empty one, which gives [].
  if (!store.loaded()) return json.valueNull();
  json.beginArray();
  for (const FormationRecord& record : store.records()) {
    Formation formation = FormationsStore::decode(record);
    if (formation.key.kind == 0) continue;
    json.beginObject();
    json.key("kind");
    json.value(static_cast<long long>(formation.key.kind));
    json.key("instrument");
    json.value(static_cast<long long>(formation.key.instrument));
    json.key("instrument2");
    json.value(static_cast<long long>(formation.key.instrument2));
    writePoint(json, "start", formation.start);
    writePoint(json, "end", formation.end);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

bool writeFinancialsSection(JsonWriter& json, Database& database) {
  json.key("financials");
  json.beginArray();
  for (int position = 0; position < database.companyCount(); ++position) {
    Company& company = database.companyAt(position);
    FinancialStore& store = company.financials();
    MonthRange range = store.finRange();
    // Leaves the company out and keeps the read below from being asked for 0 months.
    if (range.count == 0) continue;
    std::vector<std::uint8_t> bytes;
    // The range is read in one go; month i of it starts at i times kFinancialRecordSize.
    if (!store.readMonthBytes(range.first, range.count, &bytes)) return false;
    json.beginObject();
    json.key("company");
    json.value(static_cast<long long>(company.number()));
    json.key("months");
    json.beginArray();
    for (int i = 0; i < range.count; ++i) {
      FinancialRecord record =
          decodeFinancialRecord(&bytes[static_cast<std::size_t>(i) * kFinancialRecordSize]);
      const int month = range.first + i;
      char label[16];
      // Months count from January of kFirstYear: month 14 is 14 / 12 = 1 year later and 14 % 12 +
      // 1 = 3, March.
      std::snprintf(label, sizeof label, "%04d-%02d", kFirstYear + month / 12, month % 12 + 1);
      json.beginObject();
      json.key("month");
      json.value(std::string(label));
      json.key("values");
      json.beginObject();
      for (int v = 0; v < kFinancialValues; ++v) {
        if (isMissing(record[static_cast<std::size_t>(v)])) continue;
        json.key(valueCode(v));
        json.value(record[static_cast<std::size_t>(v)]);
      }
      json.endObject();
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
  return true;
}

// A finished text has at least its braces and a newline, so an empty result means failure and
// nothing else.
std::string dumpDatabase(Database& database) {
  JsonWriter json;
  json.beginObject();
  writeSumSection(json, database);
  writeCompaniesSection(json, database);
  if (!writeSessionsSection(json, database) || !writeQuotesSection(json, database))
    return std::string();
  writeAccountSection(json, database);
  writeAliasesSection(json, database);
  writeFormationsSection(json, database);
  if (!writeFinancialsSection(json, database)) return std::string();
  json.endObject();
  return json.text() + "\n";
}

}  // namespace meron
