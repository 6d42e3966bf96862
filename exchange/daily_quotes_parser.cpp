/*
 * Turns the text of quote files into rows and problems gathered in one DailyParse, which grows
 * from file to file. The text is first brought to UTF-8; its first non-blank line fixes a Layout
 * (the separator and the column of each known field), and the lines after it are split into views
 * and checked against that Layout. A bad row costs only itself, while an unrecognised header ends
 * the file. Rows hold indices into the shared files and tickers lists, so entries already there
 * must keep their places. The helpers report failure by their results, and parseDailyText words
 * the problems.
 */
#include "exchange/daily_quotes_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "util/calendar.h"
#include "util/cp1250.h"

namespace meron {

namespace {

// The values serve as indices into Layout::columns, so a field added here needs that array
// enlarged too.
enum class Field { Other, Ticker, Period, Date, Open, High, Low, Close, Volume, Turnover };

// Upper case with the Polish letters read as their base letters, so that a header written
// with or without them (ZAMKNIĘCIE, ZAMKNIECIE) names the same field.
std::string foldedName(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Nothing else in the loop moves the position: nextCharacter must advance it. Upper-casing
    // comes first, so the switch needs the capital letters only.
    char32_t c = upperCp1250(nextCharacter(utf8, at));
    switch (c) {
      case U'Ą': c = U'A'; break;
      case U'Ć': c = U'C'; break;
      case U'Ę': c = U'E'; break;
      case U'Ł': c = U'L'; break;
      case U'Ń': c = U'N'; break;
      case U'Ó': c = U'O'; break;
      case U'Ś': c = U'S'; break;
      case U'Ź':
      case U'Ż': c = U'Z'; break;
      default: break;
    }
    // Other characters beyond ASCII are dropped, which keeps the result comparable with the plain
    // ASCII names of the table.
    if (c < 0x80) out.push_back(static_cast<char>(c));
  }
  return out;
}

Field fieldOfName(std::string_view text) {
  // The array size must equal the number of entries: a larger one would leave null names at the
  // end, and the comparison below would read through them. The entries giving Other act just like
  // a name not found.
  static const std::array<std::pair<const char*, Field>, 35> names = {{
      {"TICKER", Field::Ticker},    {"SYMBOL", Field::Ticker},     {"NAME", Field::Ticker},
      {"NAZWA", Field::Ticker},     {"WALOR", Field::Ticker},      {"INSTRUMENT", Field::Ticker},
      {"PER", Field::Period},       {"PERIOD", Field::Period},     {"OKRES", Field::Period},
      {"DATE", Field::Date},        {"DATA", Field::Date},         {"DTYYYYMMDD", Field::Date},
      {"DAY", Field::Date},         {"DZIEN", Field::Date},        {"OPEN", Field::Open},
      {"OTWARCIE", Field::Open},    {"HIGH", Field::High},         {"NAJWYZSZY", Field::High},
      {"MAX", Field::High},         {"LOW", Field::Low},           {"NAJNIZSZY", Field::Low},
      {"MIN", Field::Low},          {"CLOSE", Field::Close},       {"ZAMKNIECIE", Field::Close},
      {"KURS", Field::Close},       {"VOL", Field::Volume},        {"VOLUME", Field::Volume},
      {"WOLUMEN", Field::Volume},   {"TURNOVER", Field::Turnover}, {"OBROT", Field::Turnover},
      {"WARTOSC", Field::Turnover}, {"TIME", Field::Other},        {"CZAS", Field::Other},
      {"OPENINT", Field::Other},    {"LOP", Field::Other},
  }};
  std::string folded = foldedName(text);
  for (const auto& [name, field] : names)
    if (folded == name) return field;
  return Field::Other;
}

// Cuts spaces and tabs off both ends without copying, so the result lives only as long as the text
// it views.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A header name without the marks it may be wrapped in.
std::string_view unwrapped(std::string_view s) {
  s = trimmed(s);
  static constexpr std::array<std::pair<char, char>, 4> marks = {
      {{'<', '>'}, {'"', '"'}, {'\'', '\''}, {'[', ']'}}};
  for (auto [open, close] : marks)
    if (s.size() >= 2 && s.front() == open && s.back() == close)
      return trimmed(s.substr(1, s.size() - 2));
  return s;
}

// Splits a line at the separator; a field in double quotes may hold the separator. The views
// point into the line and exclude the quotes.
void splitFields(std::string_view line, char separator, std::vector<std::string_view>* fields) {
  // A line always gives at least one field, and a separator at its end gives an empty last one:
  // "a;b;" yields a, b and an empty field. Readers of rows count on this, since a trailing empty
  // volume still counts as present.
  fields->clear();
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ' && separator != ' ') ++at;
    if (at < line.size() && line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      // A quote never closed takes the rest of the line as its field.
      if (close == std::string_view::npos) close = line.size();
      fields->push_back(line.substr(at + 1, close - at - 1));
      // Text between the closing quote and the next separator is dropped. Quoted content is kept
      // as written, inner spaces included, while unquoted fields are trimmed.
      std::size_t next = line.find(separator, close);
      if (next == std::string_view::npos) return;
      at = next + 1;
      continue;
    }
    std::size_t next = line.find(separator, at);
    fields->push_back(trimmed(line.substr(at, next == std::string_view::npos ? next : next - at)));
    if (next == std::string_view::npos) return;
    at = next + 1;
  }
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: optional sign, digits with one decimal mark, an optional exponent. Digits
// beyond the nineteenth only scale the value. False for anything else, an empty text included.
bool parseNumber(std::string_view s, bool commaIsDecimal, Real* out) {
  std::size_t at = 0;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  std::uint64_t mantissa = 0;
  int digits = 0, scale = 0;
  bool anyDigit = false, mark = false;
  for (; at < s.size(); ++at) {
    char c = s[at];
    if (isDigit(c)) {
      anyDigit = true;
      // Nineteen digits stay below 10^19, which fits in 64 unsigned bits; a twentieth might not.
      if (digits < 19) {
        // Leading zeros do not use up the nineteen places: "0.05" counts one digit, with mantissa
        // 5 and scale -2.
        if (mantissa != 0 || c != '0') ++digits;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (mark) --scale;
      } else if (!mark) {
        // A digit dropped before the decimal mark still makes the number ten times larger; one
        // dropped after it changes nothing but precision.
        ++scale;
      }
    } else if (!mark && (c == '.' || (commaIsDecimal && c == ','))) {
      mark = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    ++at;
    bool minus = false;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) minus = s[at++] == '-';
    int exponent = 0;
    bool expDigit = false;
    for (; at < s.size() && isDigit(s[at]); ++at) {
      expDigit = true;
      // The bound holds the exponent below 100000, so a long run of digits cannot overflow the
      // int; the digits past it are still consumed.
      if (exponent < 10000) exponent = exponent * 10 + (s[at] - '0');
    }
    if (!expDigit) return false;
    scale += minus ? -exponent : exponent;
  }
  if (at != s.size()) return false;
  Real value = static_cast<Real>(mantissa);
  // Dividing by an exact power of ten rounds once: 12.34 reads as the extended real nearest it.
  if (scale < 0)
    value /= std::pow(10.0L, static_cast<Real>(-scale));
  else if (scale > 0)
    value *= std::pow(10.0L, static_cast<Real>(scale));
  // Catches a power too large, as in "1e99999", and also "0e99999", where zero times infinity is
  // not a number. "1e-99999" passes as 0.
  if (!std::isfinite(value)) return false;
  *out = negative ? -value : value;
  return true;
}

// Reads exactly n digits, with no sign or space allowed, and leaves the output alone on failure.
bool digitsAt(std::string_view s, std::size_t at, std::size_t n, int* out) {
  if (at + n > s.size()) return false;
  int value = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!isDigit(s[i])) return false;
    value = value * 10 + (s[i] - '0');
  }
  *out = value;
  return true;
}

// Two kinds of failure, because the user is told different things: the text is no date, or the
// date lies outside the range the program can hold.
enum class DateRead { Read, Bad, OutsideCalendar };

// The length and the places of the marks choose the form, so 2024-03-05 and 05.03.2024, both ten
// characters, cannot be confused. The output is written only for Read.
DateRead parseDate(std::string_view s, DayNo* out) {
  int year = 0, month = 0, day = 0;
  bool read = false;
  if (s.size() == 10 && s[4] == '-' && s[7] == '-')
    read = digitsAt(s, 0, 4, &year) && digitsAt(s, 5, 2, &month) && digitsAt(s, 8, 2, &day);
  else if (s.size() == 8)
    read = digitsAt(s, 0, 4, &year) && digitsAt(s, 4, 2, &month) && digitsAt(s, 6, 2, &day);
  else if (s.size() == 10 && s[2] == '.' && s[5] == '.')
    read = digitsAt(s, 0, 2, &day) && digitsAt(s, 3, 2, &month) && digitsAt(s, 6, 4, &year);
  if (!read || month < 1 || month > 12 || day < 1 || day > 31) return DateRead::Bad;
  // The year is tested before isValidDate so that a date in 1985 is reported as outside the
  // calendar and not as wrong.
  if (year < kFirstYear || year > kLastYear) return DateRead::OutsideCalendar;
  if (!isValidDate(day, month, year)) {
    // 30 February is a wrong date; 19 September 2079 a real one the calendar does not hold.
    return year == kLastYear && month >= 9 ? DateRead::OutsideCalendar : DateRead::Bad;
  }
  *out = dayNo(day, month, year);
  return DateRead::Read;
}

std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string text(s.substr(0, kShown));
  if (s.size() > kShown) text += "…";
  return "„" + text + "”";
}

// Usable only after readHeader has returned true, since the columns have no starting values. A
// fresh one is needed for each header, because the needed count only ever grows.
struct Layout {
  char separator = ',';
  int columns[10];  // per Field, the column index, or -1
  int needed = 0;   // fields a row must have: one past the last column read
  int& of(Field f) { return columns[static_cast<int>(f)]; }
  int at(Field f) const { return columns[static_cast<int>(f)]; }
};

char separatorOf(std::string_view header) {
  if (header.find('\t') != std::string_view::npos) return '\t';
  if (header.find(';') != std::string_view::npos) return ';';
  return ',';
}

bool readHeader(std::string_view line, Layout* layout) {
  layout->separator = separatorOf(line);
  for (int& c : layout->columns) c = -1;
  std::vector<std::string_view> fields;
  splitFields(line, layout->separator, &fields);
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
    Field f = fieldOfName(unwrapped(fields[static_cast<std::size_t>(i)]));
    // The first column naming a field wins: with NAME and TICKER both present, the one further
    // left gives the ticker.
    if (f == Field::Other || layout->of(f) >= 0) continue;
    layout->of(f) = i;
  }
  if (layout->at(Field::Date) < 0 || layout->at(Field::Close) < 0) return false;
  // Counts every recognised column, open, high and low included. For DATE,OPEN,CLOSE,VOL,OPENINT
  // it is 4, so a row may lack the last field but not the volume's place.
  for (int c : layout->columns) layout->needed = std::max(layout->needed, c + 1);
  return true;
}

}  // namespace

std::string tickerOfFileName(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::size_t dot = base.find_last_of('.');
  // A dot at the very start is part of the name, so ".wig" stays whole; "data/a.b.csv" gives
  // "a.b".
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

// The size of the list before adding is the new entry's index, so map and list must grow together,
// through this method. Texts are compared exactly: "wig" and "WIG" get two entries here.
int DailyParse::tickerOf(std::string_view text) {
  auto [it, added] = tickerIndex.try_emplace(std::string(text), static_cast<int>(tickers.size()));
  if (added) tickers.emplace_back(text);
  return it->second;
}

void addDailyProblem(DailyParse* out, const std::string& file, int line, std::string what) {
  ++out->problemCount;
  if (out->problems.size() < kMaxListedProblems)
    out->problems.push_back({file, line, std::move(what)});
}

void parseDailyText(std::string_view bytes, const std::string& name, DailyParse* out) {
  // The file takes its place in the list before anything can fail, so even a refused file keeps an
  // index.
  const int fileIndex = static_cast<int>(out->files.size());
  out->files.push_back(name);
  std::string converted;
  std::string_view text = bytes;
  if (looksLikeUtf8(bytes)) {
    // Left in place, the byte order mark would stand before the first header name, and a name
    // written <DATE> would not be unwrapped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  } else {
    // The line and field views below point into this string, so it must outlive the loop.
    converted = cp1250ToUtf8(bytes);
    text = converted;
  }
  // File names are UTF-8 on the systems we run on; one copied from an old disk may not be.
  const std::string base = tickerOfFileName(name);
  const std::string fileTicker = looksLikeUtf8(base) ? base : cp1250ToUtf8(base);
  int fileTickerIndex = -1;
  std::string lastTicker;
  int lastTickerIndex = -1;

  Layout layout;
  bool haveHeader = false;
  int lineNumber = 0;
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a line feed is read like the others; the position then passes the end
    // and stops the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines give nothing but have been counted, so the numbers in problems match those of an
    // editor.
    if (trimmed(line).empty()) continue;
    if (!haveHeader) {
      if (!readHeader(line, &layout)) {
        addDailyProblem(out, name, lineNumber,
                        "nie rozpoznano nagłówka (potrzebne są pola daty i kursu zamknięcia); "
                        "plik pominięto");
        return;
      }
      haveHeader = true;
      if (layout.at(Field::Open) >= 0 || layout.at(Field::High) >= 0 || layout.at(Field::Low) >= 0)
        out->openHighLowSeen = true;
      continue;
    }
    splitFields(line, layout.separator, &fields);
    // This test lets the fields below be indexed without a check of their own.
    if (static_cast<int>(fields.size()) < layout.needed) {
      addDailyProblem(out, name, lineNumber, "za mało pól w wierszu");
      continue;
    }
    // Only for a field the header has: an absent one has column -1, which would index far outside
    // the list.
    auto field = [&](Field f) { return fields[static_cast<std::size_t>(layout.at(f))]; };
    // Tested before ticker, date and numbers, so an intraday row adds no ticker and reports no
    // problem in them. An empty period counts as another period.
    if (layout.at(Field::Period) >= 0) {
      std::string_view period = field(Field::Period);
      if (period != "D" && period != "d") {
        ++out->otherPeriodRows;
        continue;
      }
    }
    DailyRow row;
    row.file = fileIndex;
    row.line = lineNumber;
    if (layout.at(Field::Ticker) >= 0) {
      std::string_view ticker = field(Field::Ticker);
      if (ticker.empty()) {
        addDailyProblem(out, name, lineNumber, "brak symbolu instrumentu");
        continue;
      }
      // Rows of one instrument come together: the last one's index serves the next.
      if (lastTickerIndex < 0 || ticker != lastTicker) {
        // The ticker is entered before the date and price are checked, so one whose rows are all
        // refused still stands in the list, without rows.
        lastTickerIndex = out->tickerOf(ticker);
        lastTicker = ticker;
      }
      row.ticker = lastTickerIndex;
    } else {
      // Entered at the first row that needs it, so a file with its own ticker field does not add
      // its name as an instrument.
      if (fileTickerIndex < 0) fileTickerIndex = out->tickerOf(fileTicker);
      row.ticker = fileTickerIndex;
    }
    switch (parseDate(field(Field::Date), &row.date)) {
      case DateRead::Read: break;
      case DateRead::Bad:
        addDailyProblem(out, name, lineNumber, "zła data " + quoted(field(Field::Date)));
        // Inside the switch, continue goes on with the next line of the file.
        continue;
      case DateRead::OutsideCalendar:
        addDailyProblem(out, name, lineNumber,
                        "data " + quoted(field(Field::Date)) +
                            " leży poza kalendarzem programu (1990 do 18.09.2079)");
        continue;
    }
    // With ';' as separator "12,5" reads as 12.5; in a comma-separated file even a quoted "12,5"
    // is refused.
    const bool comma = layout.separator != ',';
    if (!parseNumber(field(Field::Close), comma, &row.close)) {
      addDailyProblem(out, name, lineNumber, "zły kurs zamknięcia " + quoted(field(Field::Close)));
      continue;
    }
    // The price later divides the turnover to give the volume, so zero cannot stand; a close too
    // small to represent has become 0 and ends here too.
    if (row.close <= 0) {
      addDailyProblem(out, name, lineNumber, "kurs zamknięcia nie jest większy od zera");
      continue;
    }
    // True means the row may go on: a missing column or an empty field leaves the value at
    // kMissingValue, distinct from a written 0, which is accepted. False means the problem has
    // been reported and the row is to be dropped.
    auto optional = [&](Field f, Real* value, const char* what) {
      if (layout.at(f) < 0 || field(f).empty()) return true;
      if (!parseNumber(field(f), comma, value)) {
        addDailyProblem(out, name, lineNumber, std::string("zły ") + what + " " + quoted(field(f)));
        return false;
      }
      if (*value < 0) {
        addDailyProblem(out, name, lineNumber, std::string("ujemny ") + what);
        return false;
      }
      return true;
    };
    // A bad volume ends the test before the turnover is looked at, so a row reports one problem at
    // most.
    if (!optional(Field::Volume, &row.volume, "wolumen") ||
        !optional(Field::Turnover, &row.turnover, "obrót"))
      continue;
    out->rows.push_back(std::move(row));
  }
  // Reached without a header only when every line was blank; a header with no rows under it is no
  // problem.
  if (!haveHeader) addDailyProblem(out, name, 0, "plik jest pusty; pominięto");
}

}  // namespace meron
