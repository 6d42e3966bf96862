#include "exchange/teletext_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/calendar.h"
#include "util/cp1250.h"

namespace meron {
namespace {

// ---- Characters ----
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' '; }

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

std::size_t skipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

bool onlyBlanksFrom(std::string_view text, std::size_t at) {
  return skipSpaces(text, at) >= text.size();
}

// A decimal number as the runtime's conversion reads it (leading blanks skipped, optional sign,
// digits with an optional point, optional exponent), but only with at least one digit, in any
// locale, and never infinite. `end` is the position after the number.
std::optional<Real> readNumber(std::string_view text, std::size_t from, std::size_t& end) {
  std::size_t at = skipSpaces(text, from);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t start = at;
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      at = exponent;
      while (at < text.size() && isDigit(text[at])) ++at;
    }
  }
  Real value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + at, value);
  if (ec != std::errc() || ptr != text.data() + at || !std::isfinite(value)) return std::nullopt;
  end = at;
  return negative ? -value : value;
}

// A number that must be followed by a blank, as the price, the price change and the index
// values are.
std::optional<Real> readBlankEndedNumber(std::string_view text, std::size_t from,
                                         std::size_t& end) {
  std::size_t after = 0;
  const std::optional<Real> value = readNumber(text, from, after);
  if (!value || after >= text.size() || !isBlank(text[after])) return std::nullopt;
  end = after;
  return value;
}

// Turnover in thousands: up to 20 digits and points (thousands separators), followed by a
// blank; without one, or without a digit, the turnover is unknown. False when digits and
// points with a digit among them run on beyond the 20, or the turnover is beyond its limit:
// the line is refused.
bool readTurnover(std::string_view text, std::size_t from, Real& turnover) {
  const std::size_t start = skipSpaces(text, from);
  std::size_t end = start;
  std::string digits;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) {
    if (isDigit(text[end])) digits += text[end];
    ++end;
  }
  turnover = kMissingValue;
  if (digits.empty()) return true;
  if (end - start > 20) return false;
  if (end >= text.size() || !isBlank(text[end])) return true;
  Real thousands = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), thousands);
  if (thousands * 1000 > kTeletextMaxTurnover) return false;
  turnover = thousands * 1000;
  return true;
}

// Reads `digits` (1 or 2) at `at`; false when there is no digit there.
bool readSmallNumber(std::string_view text, std::size_t& at, int maxDigits, int& value) {
  if (at >= text.size() || !isDigit(text[at])) return false;
  value = 0;
  for (int n = 0; n < maxDigits && at < text.size() && isDigit(text[at]); ++n, ++at) {
    value = value * 10 + (text[at] - '0');
  }
  return true;
}

bool isDateSeparator(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '-' || text[at] == '/' || text[at] == ':');
}

// A date is a whole group of digits and separators: one that starts inside a number or runs on
// into more digits is no date, so "31-04-96" is not read as 1 April and "1896" not as 2018.
DayNo dateAt(std::string_view text, std::size_t at) {
  if (at > 0 && isDigit(text[at - 1])) return kNoDate;
  int day = 0;
  int month = 0;
  if (!readSmallNumber(text, at, 2, day) || !isDateSeparator(text, at++)) return kNoDate;
  if (!readSmallNumber(text, at, 2, month) || !isDateSeparator(text, at++)) return kNoDate;
  if (at + 1 >= text.size() || !isDigit(text[at]) || !isDigit(text[at + 1])) return kNoDate;
  int year = (text[at] - '0') * 10 + (text[at + 1] - '0');
  at += 2;
  if (year == 19 || year == 20) {
    if (at + 1 >= text.size() || !isDigit(text[at]) || !isDigit(text[at + 1])) return kNoDate;
    year = year * 100 + (text[at] - '0') * 10 + (text[at + 1] - '0');
    at += 2;
  } else {
    year += year < 80 ? 2000 : 1900;
  }
  if (at < text.size() && isDigit(text[at])) return kNoDate;
  return isValidDate(day, month, year) ? dayNo(day, month, year) : kNoDate;
}

// Reads the lines of one capture, fed in pieces of any size.
class CaptureReader {
 public:
  explicit CaptureReader(TeletextFile& parsed) : parsed_(parsed) { parsed_ = TeletextFile{}; }

  // False once the rest of the capture does not matter.
  bool feed(std::string_view bytes) {
    for (char c : bytes) {
      if (done_) return false;
      if (c == '\x1A') {
        finishText();
        return false;
      }
      if (c == '\n') {
        endLine();
      } else {
        pendingLine_ = true;
        // Up to a NUL the line is what a C string of it would hold.
        if (c == '\0') afterNul_ = true;
        if (afterNul_) continue;
        if (line_.size() < kTeletextLineLimit) {
          line_ += c;
        } else if (c != ' ' && c != '\t' && c != '\r') {
          // Blanks after the limit lose nothing; anything else would be lost.
          lineCut_ = true;
        }
      }
    }
    return !done_;
  }

  void finishText() {
    if (pendingLine_) endLine();
    done_ = true;
  }

  TeletextResult result() const {
    if (!inSection_) return TeletextResult::NoSectionHeader;
    if (tooManyQuotes_) return TeletextResult::NoMemory;
    if (parsed_.quotes.empty()) return TeletextResult::NoQuotes;
    return TeletextResult::Read;
  }

 private:
  void endLine() {
    ++lineNumber_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (!done_) handleLine(line_);
    line_.clear();
    lineCut_ = false;
    afterNul_ = false;
    pendingLine_ = false;
  }

  void handleLine(std::string& text) {
    for (char& c : text) c = c == ',' ? '.' : upperCp1250(c);
    text += ' ';
    if (!inSection_) {
      if (!contains(text, "AKCJE")) return;
      const DayNo date = parseTeletextDate(text);
      if (date == kNoDate) return;
      inSection_ = true;
      parsed_.date = date;
    } else if (contains(text, "AKCJE")) {
      // The header of another day's page: what follows are that day's prices.
      const DayNo date = parseTeletextDate(text);
      if (date != kNoDate && date != parsed_.date) {
        done_ = true;
        return;
      }
    }
    if (contains(text, "DOGRYWKA") || contains(text, "OBLIGACJE")) {
      done_ = true;
      return;
    }
    // A cut line would give its last number short of its digits.
    if (lineCut_) {
      refuse(QuoteLineResult::LineCut);
      return;
    }
    if (handleIndexLine(text)) return;

    TeletextQuote item;
    const QuoteLineResult result = parseQuoteLine(text, item);
    if (result != QuoteLineResult::Valid) {
      refuse(result);
      return;
    }
    if (parsed_.quotes.size() >= kTeletextMaxQuotes) {
      tooManyQuotes_ = true;
      done_ = true;
      return;
    }
    item.lineNumber = lineNumber_;
    parsed_.quotes.push_back(std::move(item));
  }

  void refuse(QuoteLineResult reason) {
    if (parsed_.refusals.size() < kTeletextMaxQuotes)
      parsed_.refusals.push_back({lineNumber_, reason});
    ++parsed_.refusedCount;
  }

  // True when the line is done: an index line with a valid value (above 0 and within the
  // index's limit), or one of the indices the session does not keep.
  bool handleIndexLine(std::string_view text) {
    if (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    if (startsWith(text, "NIF ") || startsWith(text, "WIRR ")) return true;
    Real* index = nullptr;
    std::size_t valueFrom = 0;
    if (startsWith(text, "WIG ")) {
      index = &parsed_.wig;
      valueFrom = 4;
    } else if (startsWith(text, "WIG20 ")) {
      index = &parsed_.wig20;
      valueFrom = 6;
    } else {
      return false;
    }
    // The value stands in the eighth column of the page; it is read from the first non-blank
    // after the name, so that a line "WIG 1234.5" reads the same as the page's layout.
    std::size_t end = 0;
    const std::optional<Real> value = readBlankEndedNumber(text, valueFrom, end);
    if (!value || *value <= 0 || *value > kTeletextMaxIndex) return false;
    *index = *value;
    return true;
  }

  TeletextFile& parsed_;
  std::string line_;
  bool lineCut_ = false;  // something other than blanks went beyond the limit
  bool afterNul_ = false;
  bool pendingLine_ = false;
  bool inSection_ = false;
  bool tooManyQuotes_ = false;
  bool done_ = false;
  int lineNumber_ = 0;
};

}  // namespace

int teletextErrorTextId(TeletextResult result) {
  const int code = static_cast<int>(result);
  return code > 5 ? 380 : 379 + code;
}

TeletextResult readTeletextText(std::string_view bytes, TeletextFile& parsed) {
  CaptureReader reader(parsed);
  if (looksLikeUtf8(bytes)) {
    parsed.readAsUtf8 = true;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // One byte a character, so that the page's columns stay where they are.
    reader.feed(utf8ToCp1250(bytes));
  } else {
    reader.feed(bytes);
  }
  reader.finishText();
  return reader.result();
}

DayNo parseTeletextDate(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const DayNo date = dateAt(text, at);
    if (date != kNoDate) return date;
  }
  return kNoDate;
}

bool parseNote(std::string_view line, std::size_t& cursor, std::int16_t& code) {
  cursor = skipSpaces(line, cursor);
  if (cursor + 2 > line.size()) return false;
  const std::string_view letters = line.substr(cursor, 2);
  std::int16_t base = 0;
  bool withPercent = false;
  if (letters == "OS") {
    code = 1;
    return true;
  } else if (letters == "OK") {
    code = 2;
    return true;
  } else if (letters == "NS") {
    base = 3;
  } else if (letters == "NK") {
    base = 4;
  } else if (letters == "RS") {
    base = 5;
    withPercent = true;
  } else if (letters == "RK") {
    base = 106;
    withPercent = true;
  } else {
    code = 0;
    return true;
  }
  std::size_t at = skipSpaces(line, cursor + 2);
  const std::size_t firstDigit = at;
  int number = 0;
  if (!readSmallNumber(line, at, 3, number)) return false;
  if (number > 100 || (at < line.size() && isDigit(line[at]))) return false;
  code = static_cast<std::int16_t>(withPercent ? base + number : base);
  cursor = std::min(firstDigit + 3, line.size());
  return true;
}

QuoteLineResult parseQuoteLine(std::string_view line, TeletextQuote& item) {
  if (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  if (line.empty()) return QuoteLineResult::EmptyLine;
  if (line.size() <= 10) return QuoteLineResult::BadName;

  std::size_t nameEnd = isBlank(line[10]) ? 10 : kTeletextNameLimit;
  while (nameEnd > 0 && isBlank(line[nameEnd - 1])) --nameEnd;
  if (nameEnd == 0) return QuoteLineResult::BadName;

  // The price starts two characters after the name's last letter.
  std::size_t cursor = 0;
  const std::optional<Real> price = readBlankEndedNumber(line, nameEnd + 1, cursor);
  if (!price) return QuoteLineResult::BadPrice;
  if (*price <= 0) return QuoteLineResult::PriceNotAboveZero;
  if (*price > kTeletextMaxPrice) return QuoteLineResult::NumberTooLarge;

  std::int16_t note = 0;
  if (!parseNote(line, cursor, note)) return QuoteLineResult::BadNote;

  Real turnover = kMissingValue;
  // Offers to buy or to sell only: the line carries no price change and no turnover.
  if (note != 1 && note != 2) {
    if (onlyBlanksFrom(line, cursor)) return QuoteLineResult::NoPriceChange;
    std::size_t changeEnd = 0;
    const std::optional<Real> change = readBlankEndedNumber(line, cursor, changeEnd);
    if (!change) return QuoteLineResult::BadPriceChange;
    if (std::fabs(*change) > kTeletextMaxPrice) return QuoteLineResult::NumberTooLarge;
    if (!readTurnover(line, changeEnd, turnover)) return QuoteLineResult::NumberTooLarge;
  }

  item.name = cp1250ToUtf8(line.substr(0, nameEnd));
  item.price = *price;
  item.turnover = turnover;
  item.note = note;
  return QuoteLineResult::Valid;
}

TeletextMatches matchTeletextQuotes(const std::vector<TeletextQuote>& quotes,
                                    const AliasResolver& resolveAlias,
                                    const InstrumentFinder& findInstrument) {
  TeletextMatches matches;
  matches.instruments.reserve(quotes.size());
  for (const TeletextQuote& quote : quotes) {
    std::string displayName;
    if (!resolveAlias(quote.name, displayName)) {
      matches.instruments.push_back(std::nullopt);
      continue;
    }
    const std::optional<InstrumentNo> instrument = findInstrument(displayName);
    matches.instruments.push_back(instrument);
    ++(instrument ? matches.matched : matches.ignored);
  }
  return matches;
}

}  // namespace meron
