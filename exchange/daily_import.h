// Importing end-of-day quote files (exchange/daily_quotes_parser.h) into the database: reading
// the files, matching their tickers to instruments, placing their dates among the sessions, and
// the plan that is then stored as one change (db/quote_batch.h).
//
// Matching, for each ticker (tickers equal but for letter case are one): an alias of that text
// first (one marked to be skipped drops the ticker's rows silently), then WIG and WIG20, whose
// closes fill the sessions' index values, then the company names, letter case ignored (Polish
// letters included). An unknown ticker is listed and its rows skipped, or, when the caller asks
// for it, becomes a new company named by the ticker with its first date as entry date (the
// other values of the entry stay unknown, as the company entry allows).
//
// Dates: a date with a session updates that session for the instruments of the files only;
// every other quotation stays. New dates are numbered in date order, each following the last
// session before it; where the numbers up to the next session (or the last number) run out,
// the earliest dates of that stretch are listed and refused. Rows listed and given nothing: a
// second row of a date for one instrument, a row of a company on a date it was not listed.
//
// Quotations: the close is the price; the turnover is the file's, else close x volume x 2000,
// so that the charts' derived volume (turnover / (price x 2000)) gives back the file's volume;
// the note is none. A quotation equal to the stored one (price and turnover) is not written, so
// importing the same files again plans nothing.
//
// Nothing here shows anything; planning reads the database and writes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/quote_batch.h"
#include "exchange/daily_quotes_parser.h"
#include "util/types.h"

namespace meron {

class Database;

// The largest file taken (a file of 35 years of one instrument is well under 1 MB; of a whole
// market with many tickers some tens of MB).
inline constexpr std::size_t kDailyMaxFileBytes = std::size_t{512} << 20;

// Reads the files and folders given (a folder: every regular file in it, not its subfolders,
// in name order) into `out`. A file that cannot be read is a problem of that file.
void readDailyFiles(const std::vector<std::string>& paths, DailyParse* out);

enum class TickerMatch {
  Company,  // a company's shares, by name
  Alias,    // a company's shares, through an alias
  Index,    // WIG or WIG20
  Skipped,  // an alias marks it to be skipped
  Unknown,  // nothing matches: skipped
  Created,  // nothing matches: created as a company
};

struct DailyTicker {
  std::string ticker;  // as read first
  TickerMatch match = TickerMatch::Unknown;
  InstrumentNo instrument = 0;  // Company, Alias, Index; a new company's batch number if Created
  std::string instrumentName;   // the company's name, "WIG" or "WIG20"
  int rows = 0;                 // rows read
  DayNo first = kNoDate;        // first and last date of its rows
  DayNo last = kNoDate;
};

struct DailyImportPlan {
  std::vector<DailyTicker> tickers;  // ordered by name
  std::vector<DailyProblem> problems;
  long problemCount = 0;     // beyond the problems listed
  long otherPeriodRows = 0;  // rows of other periods than daily, passed over
  bool openHighLowDropped = false;
  DayNo firstDate = kNoDate;  // of the rows taken
  DayNo lastDate = kNoDate;
  int newSessions = 0;
  int updatedSessions = 0;    // existing sessions with something changed
  int unchangedSessions = 0;  // existing sessions the files leave as they are
  int refusedDates = 0;       // new dates without a session number
  long quotesWritten = 0;     // quotations new or changed
  QuoteBatch batch;           // what is to be stored; empty when nothing changes

  bool changesSomething() const { return !batch.empty(); }
};

// Which unknown tickers become companies.
using CreateTicker = std::function<bool(const std::string& ticker)>;

DailyImportPlan planDailyImport(Database& db, const DailyParse& parsed, const CreateTicker& create);

// Stores the plan (one change; progress as Database::storeQuoteBatch). A plan that changes
// nothing writes nothing and gives Stored.
BatchResult storeDailyImport(Database& db, const DailyImportPlan& plan,
                             const BatchProgress& progress);

// The turnover stored for a close and a volume (both known): what gives the volume back.
Real turnoverOfVolume(Real close, Real volume);

// What the plan does, in one line: the date range, the sessions new, updated and unchanged,
// the quotations written.
std::string planSummary(const DailyImportPlan& plan);
// How a ticker was matched, for a list: "spółka Orlen (alias)", "WIG", "nieznany - pominięty".
std::string matchText(const DailyTicker& ticker);
// Whether anything of the files can be taken (a row of a known or created instrument).
bool planTakesAnything(const DailyImportPlan& plan);

// The problems listed as lines "FILE, wiersz N: what" ("FILE: what" for the whole file).
std::string problemLine(const DailyProblem& problem);

}  // namespace meron
