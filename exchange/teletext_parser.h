// Reading a session's results from a text file captured from the exchange's teletext pages.
//
// The capture is Windows-1250 text, or UTF-8 when the whole of it is well-formed UTF-8 with
// letters beyond ASCII (as a capture saved by today's tools is). Its lines are read one at a time
// (at most 249 characters each: a line that goes on beyond them with anything but blanks was cut,
// and is refused), upper-cased, with every "," turned into "." and the line end into a blank.
// Nothing is taken before a line holding "AKCJE" and a date, which gives the session date; a line
// holding "DOGRYWKA" or "OBLIGACJE" ends the session's part of the page, and so does the header of
// another date's page (a capture of several days ends with its first). In between come the index
// lines (WIG, WIG20) and one quotation line per instrument in a fixed layout: an 11-character name
// field, price, note, price change, turnover in thousands. Lines that fit none of these, and lines
// with a price not above 0 or a number larger than its field can sensibly hold, are refused with a
// code and otherwise ignored.
//
// The result holds names as read (UTF-8); matching them to instruments is matchTeletextQuotes,
// which takes the alias resolution and the instrument lookup as callbacks. Nothing here touches
// the database, shows anything or ends the program, whatever the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/types.h"

namespace meron {

// Results of reading a whole capture. 3 and 4 arise later, while the session is being built;
// they are here so that every conversion error shown to the user has one numbering.
enum class TeletextResult : int {
  Read = 0,                // a session was read
  NoQuotes = 1,            // the session's part held no quotation line
  NoMemory = 2,            // more quotation lines than any session can hold
  NoListedInstrument = 3,  // no instrument was listed on the session date
  NoSessionNumber = 4,     // no session number is free for the session date
  ReadError = 5,           // the file could not be read to its end
  NoSectionHeader = 8,     // no line with "AKCJE" and a date
};

// The string-table text explaining a conversion error: 379 + code, codes above 5 use 380.
int teletextErrorTextId(TeletextResult result);

// Why a line is not a quotation line (the line is then ignored).
enum class QuoteLineResult : int {
  Valid = 0,
  EmptyLine = 1,
  BadName = 2,         // the line ends before the name field does, or the name is blank
  BadPrice = 3,        // no number (with at least one digit) followed by a blank
  BadNote = 4,         // nothing after the price, or a note without its number 0 to 100
  NoPriceChange = 5,   // the line ends after the note
  BadPriceChange = 6,  // the price change is not a number followed by a blank
  LineCut = 7,         // the line goes on beyond the 249 characters that are read
  PriceNotAboveZero = 8,
  NumberTooLarge = 9,  // a price, price change or turnover beyond the limits below
};

inline constexpr std::size_t kTeletextLineLimit = 249;
// The largest values the page's fields can sensibly hold; a larger one is a misread or damaged
// page, never a quotation to store. Prices and price changes: the largest price the program
// takes anywhere (a share's price in the company dialogs). Indices: the session dialog's range.
// Turnover: a trillion złoty, more than the exchange trades in a year.
inline constexpr Real kTeletextMaxPrice = 1e6L;
inline constexpr Real kTeletextMaxIndex = 1e7L;
inline constexpr Real kTeletextMaxTurnover = 1e12L;
inline constexpr std::size_t kTeletextNameLimit = 11;
// The largest capture file read: about twice what the most quotation lines a session can hold,
// each as long as a line is read, would fill. A capture of one session takes a few kilobytes.
inline constexpr std::size_t kTeletextMaxCaptureBytes = 16u << 20;
// A session holds at most one quotation per instrument, and instrument numbers are 16-bit;
// a capture with more quotation lines than this is refused as "no memory for the lines".
inline constexpr std::size_t kTeletextMaxQuotes = 32767;

struct TeletextQuote {
  std::string name;  // UTF-8, as read (upper case, trailing blanks cut)
  Real price = kMissingValue;
  Real turnover = kMissingValue;  // in currency units; unknown when the line has none
  std::int16_t note = 0;          // quotation note code 0 .. 206
  int lineNumber = 0;             // 1-based line of the capture
};

struct TeletextRefusal {
  int lineNumber = 0;
  QuoteLineResult reason = QuoteLineResult::EmptyLine;
};

struct TeletextFile {
  DayNo date = kNoDate;
  Real wig = kMissingValue;
  Real wig20 = kMissingValue;
  std::int32_t orders = kUnknownCount;  // the pages never carry it
  bool readAsUtf8 = false;
  std::vector<TeletextQuote> quotes;
  // The lines of the session's part that were neither index nor quotation lines, the first
  // kTeletextMaxQuotes of them; refusedCount counts them all.
  std::vector<TeletextRefusal> refusals;
  std::size_t refusedCount = 0;
};

// Reads a whole capture (line ends "\n" or "\r\n"; a Ctrl-Z ends the text as it does in a DOS
// text file). `parsed` is reset first. The file itself is read by readInputFile (only a regular
// file of at most kTeletextMaxCaptureBytes); a file that cannot be read to its end is ReadError.
TeletextResult readTeletextText(std::string_view bytes, TeletextFile& parsed);

// The first valid date at any position of `text`: day (1-2 digits), separator ("-", "/" or
// ":"), month (1-2 digits), separator, year. A year of two digits means 2000-2079 for 00-79 and
// 1980-1999 for 80-99, except that 19 and 20 must go on with two more digits (a four-digit
// year). Valid when the date exists and lies in the calendar. kNoDate when there is none.
DayNo parseTeletextDate(std::string_view text);

// One line as prepared by the reader (upper case, "." for ",", ending in a blank). The turnover
// takes at most 20 digits and points; a longer run of them is a number too large, and so is a
// turnover beyond kTeletextMaxTurnover.
QuoteLineResult parseQuoteLine(std::string_view line, TeletextQuote& item);

// The quotation note at `cursor` (blanks skipped first): false when the line is to be refused.
// Without a note the code is 0 and the cursor stays at the next non-blank. For "OK" and "OS"
// the cursor stays on the note; for the others it ends three characters after the first digit
// of the note's number (never past the end of the line).
bool parseNote(std::string_view line, std::size_t& cursor, std::int16_t& code);

// Matching names to instruments: first through the aliases, then by display name.
//   resolveAlias(name, displayName): as the alias store's resolveName: false means the name is
//     marked to be skipped; otherwise displayName is the instrument's display name for an alias,
//     else the name itself.
//   findInstrument(displayName): the instrument of that display name (letter case ignored).
using AliasResolver = std::function<bool(const std::string& name, std::string& displayName)>;
using InstrumentFinder = std::function<std::optional<InstrumentNo>(const std::string& name)>;

struct TeletextMatches {
  // One entry per parsed quotation, in order: the instrument, or none when the line is skipped
  // through an alias or its name matches nothing.
  std::vector<std::optional<InstrumentNo>> instruments;
  int matched = 0;  // lines matched to an instrument
  int ignored = 0;  // lines whose name matched nothing (skipped lines are not counted)
};

TeletextMatches matchTeletextQuotes(const std::vector<TeletextQuote>& quotes,
                                    const AliasResolver& resolveAlias,
                                    const InstrumentFinder& findInstrument);

}  // namespace meron
