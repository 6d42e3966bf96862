/*
 * Makes price files that carry the database's last session forward by a repeatable pseudo-random
 * walk. Starting prices are gathered first, then one list of dates shared by the series, and then
 * each series is walked and written in turn. A single generator state runs on through the series,
 * so adding or reordering one changes the values of those after it. A failed file ends the run and
 * leaves the files before it in place.
 */
#include "exchange/daily_sample.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/database.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "util/calendar.h"
#include "util/cp1250.h"

namespace meron {

namespace {

constexpr int kCompanies = 4;
constexpr int kSessions = 250;  // about a year of weekdays

std::string decimalComma(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  for (char& c : shown)
    if (c == '.') c = ',';
  return shown;
}

struct Series {
  std::string name;
  double start;
  bool index;
};

}  // namespace

bool writeDailySample(Database& db, const std::string& dataDirectory, std::string* why) {
  const SessionNo last = db.sessions().lastSession();
  if (last == 0) {
    *why = "w bazie nie ma sesji";
    return false;
  }
  SessionRecord record;
  if (!db.sessions().readRecord(last, &record)) {
    *why = "nie można odczytać ostatniej sesji";
    return false;
  }
  std::vector<Series> series;
  for (int position = 0; position < db.companyCount(); ++position) {
    const Company& c = db.companyAt(position);
    QuoteRecord quote;
    DayNo date = kNoDate;
    // A company passed over here does not count towards the limit, so later ones take its place.
    if (c.hasLeft() || !db.lastQuote(c.number(), &quote, &date)) continue;
    series.push_back({c.name(), static_cast<double>(quote.price), false});
    if (static_cast<int>(series.size()) == kCompanies) break;
  }
  series.push_back({"WIG", isMissing(record.wig) ? 1000.0 : static_cast<double>(record.wig), true});
  series.push_back(
      {"WIG20", isMissing(record.wig20) ? 1000.0 : static_cast<double>(record.wig20), true});

  std::vector<DayNo> dates;
  // Near the end of the calendar the list may come out shorter than kSessions.
  for (int d = record.date + 1; static_cast<int>(dates.size()) < kSessions && d <= kLastDay; ++d)
    if (d % 7 < 5) dates.push_back(static_cast<DayNo>(d));  // day 0 is a Monday

  const std::string folder = dataDirectory + "/" + kDailySampleFolder;
  std::error_code error;
  // The error is not looked at here: a folder that could not be made shows up as a failed fopen.
  std::filesystem::create_directories(folder, error);
  std::uint32_t seed = 2026;
  for (const Series& s : series) {
    std::string text = "Data;Otwarcie;Najwyzszy;Najnizszy;Zamkniecie;Wolumen\n";
    double close = s.start;
    for (DayNo d : dates) {
      seed = seed * 1664525u + 1013904223u;
      const double open = close;
      // The top byte gives a step from -126 to 129, so -2.52% to +2.58%: a byte of 176 moves
      // 100.00 to 101.00.
      close = close * (1 + (static_cast<int>(seed >> 24) - 126) / 5000.0);
      if (close < 0.05) close = 0.05;
      const CalendarDate c = splitDay(d);
      char date[16];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
      // The top ten bits give 500 to 1523.
      const unsigned volume = s.index ? 0 : 500 + (seed >> 22);
      text += std::string(date) + ";" + decimalComma(open) + ";" +
              decimalComma(std::max(open, close) * 1.01) + ";" +
              decimalComma(std::min(open, close) * 0.99) + ";" + decimalComma(close) + ";" +
              std::to_string(volume) + "\n";
    }
    const std::string path = folder + "/" + s.name + ".txt";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose stands first so that it runs even after a short write.
    if (out != nullptr) ok = std::fclose(out) == 0 && ok;
    if (!ok) {
      *why = "nie można zapisać pliku " + path;
      return false;
    }
  }
  return true;
}

}  // namespace meron
