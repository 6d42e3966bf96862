#include "db/database_dump.h"

#include <cstdio>

#include "util/calendar.h"

namespace meron {

void JsonWriter::separate() {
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
  value(name);
  text_ += ':';
  needComma_ = false;
}

void JsonWriter::value(long long number) {
  separate();
  text_ += std::to_string(number);
}

void JsonWriter::value(Real number) {
  if (isMissing(number)) return valueNull();
  separate();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.18Lg", number);
  text_ += buffer;
}

void JsonWriter::value(const std::string& text) {
  separate();
  text_ += '"';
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
  if (day == kNoDate || day > kLastDay) return valueNull();
  CalendarDate date = splitDay(day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  value(std::string(buffer));
}

void JsonWriter::valueCount(std::int32_t count) {
  if (count == kUnknownCount) return valueNull();
  value(static_cast<long long>(count));
}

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
    case EventKind::Split:
      number("splitRatio", event.splitRatio);
      break;
    case EventKind::Dividend:
      real("dividend", event.dividend);
      break;
    case EventKind::Circulation:
      real("circulationPercent", event.circulationPercent);
      break;
    case EventKind::Leave:
      break;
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

}  // namespace

std::string dumpDatabase(const Database& database) {
  JsonWriter json;
  json.beginObject();
  writeSumSection(json, database);
  writeCompaniesSection(json, database);
  json.endObject();
  return json.text() + "\n";
}

}  // namespace meron
