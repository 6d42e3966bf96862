// Reading end-of-day quote files: the text files data vendors and brokers hand out, one per
// instrument or many instruments in one.
//
// A file is recognised from its header line (the first line that is not empty): field names,
// letter case ignored, bare or written <NAME>, "NAME", 'NAME' or [NAME], separated by tabs,
// semicolons or commas (whichever the header uses, in that order of preference). The fields
// taken: the date (DATE, DATA, DTYYYYMMDD, DAY, DZIEN) and the close (CLOSE, ZAMKNIECIE, KURS)
// are required; the ticker (TICKER, SYMBOL, NAME, NAZWA, WALOR, INSTRUMENT), the period (PER,
// PERIOD, OKRES), volume (VOL, VOLUME, WOLUMEN) and turnover (TURNOVER, OBROT, WARTOSC) are
// optional; open, high and low are recognised (the program keeps one price per session, so
// only their presence is told); time, open interest and unknown fields are passed over. Polish
// field names may carry their Polish letters (ZAMKNIĘCIE, OBRÓT). Without a ticker field the
// instrument is the file's name without its extension.
//
// Rows: a date as YYYY-MM-DD, YYYYMMDD or DD.MM.YYYY (inside the calendar, 1990 to 18 Sep
// 2079), numbers with a decimal point, or a decimal comma when the separator is not the comma;
// a field may be quoted. A row whose period is not D (daily) is passed over and counted. A row
// that does not parse, or has a close of 0 or below or a negative volume or turnover, is a
// problem with its file and line number and gives no row. The text is Windows-1250, or UTF-8
// when it is well-formed UTF-8 beyond ASCII; tickers come out in UTF-8. Nothing here touches
// the database or shows anything, whatever the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/types.h"

namespace meron {

struct DailyRow {
  int ticker = 0;  // index into DailyParse::tickers
  DayNo date = kNoDate;
  Real close = kMissingValue;
  Real volume = kMissingValue;    // shares, when the file has the field
  Real turnover = kMissingValue;  // currency units, when the file has the field
  int file = 0;                   // index into DailyParse::files
  int line = 0;                   // from 1
};

// A line of a file that gave nothing (or, with line 0, a whole file), with the reason in
// Polish.
struct DailyProblem {
  std::string file;
  int line = 0;
  std::string what;
};

struct DailyParse {
  std::vector<std::string> files;    // the names handed to parseDailyText, in order
  std::vector<std::string> tickers;  // UTF-8, as read, each text once
  std::vector<DailyRow> rows;        // in file order, then line order
  std::vector<DailyProblem> problems;
  long problemCount = 0;         // problems seen; only the first kMaxListedProblems are kept
  long otherPeriodRows = 0;      // rows whose period is not daily, passed over
  bool openHighLowSeen = false;  // some file has an open, high or low field
  std::unordered_map<std::string, int> tickerIndex;  // text -> index into tickers

  int tickerOf(std::string_view text);
};

inline constexpr std::size_t kMaxListedProblems = 1000;

// Reads one file's text (name: the path or name it was read from; its last part without the
// extension names the instrument when the file has no ticker field), adding to `out`.
void parseDailyText(std::string_view text, const std::string& name, DailyParse* out);

// Adds a problem to the list (counted always, kept while the list is short).
void addDailyProblem(DailyParse* out, const std::string& file, int line, std::string what);

// The instrument a per-instrument file names: its last path part without the extension.
std::string tickerOfFileName(const std::string& name);

}  // namespace meron
