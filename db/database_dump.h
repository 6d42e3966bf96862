// The whole database as JSON text, for the command-line tool and for comparing databases in
// tests. One function per section, each writing one member of the top-level object, so new
// sections are additions. Unknown values are written as null; dates as "YYYY-MM-DD".
//
// The text is valid JSON whatever the files hold, and each of its numbers reads as a double: an
// 80-bit value that a double cannot hold (beyond 1.7976931348623157e308 either way, or nearer to
// 0 than 2.2250738585072014e-308) is written as a string holding its decimal, in as few
// significant digits (18 to 21) as read back as exactly the stored value, e.g. "cash":"1e+400";
// one that is infinite or not a number is written as null like an unknown one (JSON has neither).
#pragma once

#include <string>

#include "db/database.h"

namespace meron {

// A minimal JSON writer: the caller opens and closes objects and arrays in order; commas and
// string escapes are its business.
class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(const std::string& name);  // the member name; the value follows
  void value(long long number);
  void value(Real number);  // see above: a number, a string or null
  void value(const std::string& text);
  void valueBool(bool b);
  void valueNull();
  void valueDate(DayNo day);            // null when kNoDate
  void valueCount(std::int32_t count);  // null when 0x80000000
  const std::string& text() const { return text_; }

 private:
  void separate();
  std::string text_;
  bool needComma_ = false;
};

void writeCompaniesSection(JsonWriter& json, const Database& database);
// "sessions": every existing session with "number", "date", "wig", "wig20", "turnover" and
// "orders" as stored (the turnover is not brought up to date first).
bool writeSessionsSection(JsonWriter& json, Database& database);
// "quotes": per instrument in instrument order, "instrument" and "rows" of "session", "price",
// "turnover" and "note" (its text, null for none) for every stored record.
bool writeQuotesSection(JsonWriter& json, Database& database);
void writeEvent(JsonWriter& json, const CompanyEvent& event);
// "financials": per company with stored months, "company" and "months", each "month"
// ("YYYY-MM") and "values": every value present by its code ("M00" .. "H52"), missing ones left
// out (a blank month has no values).
bool writeFinancialsSection(JsonWriter& json, Database& database);

// { "nextCompanyNumber", "marketTotalsValid", "sortedByName", "groupedByFloor",
//   "instrumentOrder", "companies", "sessions", "quotes", "holdings", "cash", "aliases",
//   "formations", "financials" }; empty when a file cannot be read.
std::string dumpDatabase(Database& database);

}  // namespace meron
