/*
 * Turns files of daily quotations into a plan of database changes, and stores that plan on
 * request. readDailyFiles gathers rows and problems into a DailyParse. planDailyImport then
 * matches tickers to instruments, drops rows that cannot be used, gives new dates free session
 * numbers and keeps just the quotations that differ from the stored ones. The plan can be shown
 * through planSummary, matchText and problemLine before storeDailyImport writes its batch. The
 * planning stages depend on their order, because they narrow the same row lists and share arrays
 * indexed by day or session number.
 */
#include "exchange/daily_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "db/database.h"
#include "db/instrument_list.h"
#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/input_file.h"

namespace meron {

namespace {

// Counted in Windows-1250 bytes, so a Polish letter counts as one although it takes two bytes in
// UTF-8.
constexpr int kCompanyNameLength = 20;

// Tickers equal but for letter case are one instrument.
std::string tickerKey(const std::string& ticker) {
  // In Windows-1250 a character is one byte, so the loop can raise the letters byte by byte, which
  // would not work on UTF-8. The key serves for lookup; the ticker is shown in its own spelling.
  std::string key = utf8ToCp1250(ticker);
  for (char& c : key) c = upperCp1250(c);
  return key;
}

// The name must survive the way to Windows-1250 and back unchanged. This refuses a name with
// characters that the code page lacks, which would otherwise be stored as something else.
bool creatableName(const std::string& name) {
  std::string stored = utf8ToCp1250(name);
  return !stored.empty() && static_cast<int>(stored.size()) <= kCompanyNameLength &&
         cp1250ToUtf8(stored) == name;
}

void readOneFile(const std::string& path, DailyParse* out) {
  std::string bytes;
  const char* why = nullptr;
  // A file that was read returns straight from the switch; the other outcomes set the reason and
  // meet below it.
  switch (readInputFile(path, kDailyMaxFileBytes, &bytes)) {
    case InputFileStatus::Read: parseDailyText(bytes, path, out); return;
    case InputFileStatus::Missing: why = "nie ma takiego pliku"; break;
    case InputFileStatus::CannotOpen: why = "nie można otworzyć pliku"; break;
    case InputFileStatus::NotRegular: why = "to nie jest zwykły plik"; break;
    case InputFileStatus::TooLarge: why = "plik jest za duży (ponad 512 MB)"; break;
    case InputFileStatus::ReadError: why = "błąd przy czytaniu pliku"; break;
  }
  out->files.push_back(path);
  addDailyProblem(out, path, 0, why);
}

// A row kept for an instrument: where it came from and what it gives.
struct Taken {
  DayNo date;
  int row;  // index into parsed.rows
};

}  // namespace

void readDailyFiles(const std::vector<std::string>& paths, DailyParse* out) {
  namespace fs = std::filesystem;
  for (const std::string& path : paths) {
    std::error_code error;
    // The form with an error code does not throw. A path that does not exist counts as no folder
    // and goes to readOneFile, which reports why it cannot be read.
    if (!fs::is_directory(path, error)) {
      readOneFile(path, out);
      continue;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file(error)) names.push_back(it->path().string());
    // When the listing breaks off, the names found so far are dropped and the folder is reported
    // as one problem, rather than being imported in part.
    if (error) {
      out->files.push_back(path);
      addDailyProblem(out, path, 0, "nie można przeczytać zawartości folderu");
      continue;
    }
    // The file system promises no order of entries. Sorting makes the result repeatable, which
    // matters because the first of several rows for one instrument and date is the one kept.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) readOneFile(name, out);
  }
}

// Stands in for the turnover when a row gives just a volume. A close of 12.5 and a volume of 100
// give 12.5 * 100 * 2000 = 2,500,000.
Real turnoverOfVolume(Real close, Real volume) { return close * volume * 2000.0L; }

std::string problemLine(const DailyProblem& problem) {
  if (problem.file.empty()) return problem.what;
  if (problem.line == 0) return problem.file + ": " + problem.what;
  return problem.file + ", wiersz " + std::to_string(problem.line) + ": " + problem.what;
}

std::string planSummary(const DailyImportPlan& plan) {
  std::string text;
  if (plan.firstDate != kNoDate)
    text = "daty od " + shortDate(plan.firstDate) + " do " + shortDate(plan.lastDate) + "; ";
  text += "sesje nowe: " + std::to_string(plan.newSessions) +
          ", uzupełniane: " + std::to_string(plan.updatedSessions) +
          ", bez zmian: " + std::to_string(plan.unchangedSessions);
  if (plan.refusedDates > 0) text += ", odrzucone: " + std::to_string(plan.refusedDates);
  text += "; notowania do zapisania: " + std::to_string(plan.quotesWritten);
  if (!plan.batch.companies.empty())
    text += "; nowe spółki: " + std::to_string(plan.batch.companies.size());
  return text;
}

std::string matchText(const DailyTicker& ticker) {
  switch (ticker.match) {
    case TickerMatch::Company: return "spółka " + ticker.instrumentName;
    case TickerMatch::Alias: return "spółka " + ticker.instrumentName + " (alias)";
    case TickerMatch::Index: return "indeks " + ticker.instrumentName;
    case TickerMatch::Skipped: return "alias do pominięcia - pominięty";
    case TickerMatch::Unknown: return "nieznany - pominięty";
    case TickerMatch::Created: return "nowa spółka " + ticker.instrumentName;
  }
  return "";
}

// firstDate is set from rows that passed all the checks, so kNoDate means that none was left. Rows
// equal to what is stored still count, so a plan may take something and yet change nothing.
bool planTakesAnything(const DailyImportPlan& plan) { return plan.firstDate != kNoDate; }

DailyImportPlan planDailyImport(Database& db, const DailyParse& parsed,
                                const CreateTicker& create) {
  DailyImportPlan plan;
  plan.problems = parsed.problems;
  plan.problemCount = parsed.problemCount;
  plan.otherPeriodRows = parsed.otherPeriodRows;
  plan.openHighLowDropped = parsed.openHighLowSeen;
  DailyParse listing;  // collects the problems found here, with the same limit
  // The list is moved out of the plan and comes back at the very end; until then new problems have
  // to go to listing, not to plan.problems.
  listing.problems = std::move(plan.problems);
  listing.problemCount = plan.problemCount;
  auto problem = [&](int row, std::string what) {
    const DailyRow& r = parsed.rows[static_cast<std::size_t>(row)];
    addDailyProblem(&listing, parsed.files[static_cast<std::size_t>(r.file)], r.line,
                    std::move(what));
  };

  // Tickers, one per key, and the rows of each.
  std::unordered_map<std::string, int> byKey;
  // Leads from an index in parsed.tickers to one in plan.tickers. The texts "abc", "XYZ" and "ABC"
  // give 0, 1 and 0, and the first spelling, "abc", is the one shown.
  std::vector<int> tickerOfText(parsed.tickers.size());
  for (std::size_t t = 0; t < parsed.tickers.size(); ++t) {
    auto [it, added] =
        byKey.try_emplace(tickerKey(parsed.tickers[t]), static_cast<int>(plan.tickers.size()));
    if (added) {
      DailyTicker ticker;
      ticker.ticker = parsed.tickers[t];
      plan.tickers.push_back(std::move(ticker));
    }
    tickerOfText[t] = it->second;
  }
  std::vector<std::vector<Taken>> rowsOf(plan.tickers.size());
  for (int i = 0; i < static_cast<int>(parsed.rows.size()); ++i) {
    const DailyRow& r = parsed.rows[static_cast<std::size_t>(i)];
    rowsOf[static_cast<std::size_t>(tickerOfText[static_cast<std::size_t>(r.ticker)])].push_back(
        {r.date, i});
  }

  // Matching.
  int created = 0;
  for (std::size_t t = 0; t < plan.tickers.size(); ++t) {
    DailyTicker& ticker = plan.tickers[t];
    std::vector<Taken>& rows = rowsOf[t];
    ticker.rows = static_cast<int>(rows.size());
    // The sort has to be stable: rows of the same date stay in the order they were read, and the
    // first of them wins later.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Taken& a, const Taken& b) { return a.date < b.date; });
    if (!rows.empty()) {
      ticker.first = rows.front().date;
      ticker.last = rows.back().date;
    }
    // The tests run from the most explicit to the least, so an alias goes before an index name and
    // a company name. An alias to 0 means skip, an odd instrument number means rights, and an even
    // one is taken if its company exists. An alias whose company is not found falls through to the
    // tests by name.
    const Alias* alias = db.aliases().find(ticker.ticker);
    const Company* company = nullptr;
    if (alias != nullptr && alias->instrument == 0) {
      ticker.match = TickerMatch::Skipped;
    } else if (alias != nullptr && (alias->instrument & 1) != 0) {
      // Rights are quoted in blocks of their issues, which a file of closes cannot place.
      ticker.match = TickerMatch::Skipped;
      if (!rows.empty())
        problem(rows.front().row, ticker.ticker +
                                      " to alias praw poboru; notowań praw poboru nie importuje "
                                      "się z plików dziennych");
    } else if (alias != nullptr && (alias->instrument & 1) == 0 &&
               (company = db.company(alias->instrument)) != nullptr) {
      ticker.match = TickerMatch::Alias;
    } else if (sameName(ticker.ticker, "WIG") || sameName(ticker.ticker, "WIG20")) {
      ticker.match = TickerMatch::Index;
      ticker.instrument = sameName(ticker.ticker, "WIG") ? kWig : kWig20;
      ticker.instrumentName = ticker.instrument == kWig ? "WIG" : "WIG20";
    } else if ((company = db.companyByName(ticker.ticker)) != nullptr) {
      ticker.match = TickerMatch::Company;
    } else if (create && create(ticker.ticker)) {
      // A ticker without rows is not created, since its first row supplies the date stored with
      // the new company.
      if (creatableName(ticker.ticker) && !rows.empty()) {
        ticker.match = TickerMatch::Created;
        // The counter must stay in step with plan.batch.companies: the company appended below has
        // the same position as the index used for its provisional instrument number.
        ticker.instrument = QuoteBatch::newCompanyInstrument(created++);
        ticker.instrumentName = ticker.ticker;
        plan.batch.companies.push_back({ticker.ticker, ticker.first});
      } else if (!rows.empty()) {
        problem(rows.front().row, "nazwa „" + ticker.ticker +
                                      "” nie może być nazwą spółki (1 do 20 znaków "
                                      "Windows-1250); instrument pominięto");
      }
    }
    // Fills in the instrument for a match by alias and by name alike; the index and new company
    // branches have set their own and leave company null.
    if (company != nullptr) {
      ticker.instrument = company->number();
      ticker.instrumentName = company->name();
    }
  }

  // Rows taken: one per instrument and date, of a date the instrument is listed on.
  std::vector<std::vector<Taken>> taken(plan.tickers.size());
  std::map<InstrumentNo, std::size_t> tickerOfInstrument;
  for (std::size_t t = 0; t < plan.tickers.size(); ++t) {
    const DailyTicker& ticker = plan.tickers[t];
    if (ticker.match == TickerMatch::Skipped || ticker.match == TickerMatch::Unknown) continue;
    // Two tickers that lead to one instrument (a name and its alias) are one series.
    auto [it, added] = tickerOfInstrument.try_emplace(ticker.instrument, t);
    // A second ticker of the same instrument adds its rows to the slot of the first. Its own slot
    // stays empty and is passed over when the series are built.
    std::vector<Taken>& into = taken[it->second];
    const Company* company =
        ticker.instrument >= kFirstCompany ? db.company(ticker.instrument) : nullptr;
    for (const Taken& row : rowsOf[t]) {
      if (company != nullptr && !company->isListed(row.date)) {
        std::string when = "wejście na parkiet " + shortDate(company->entryDate());
        if (company->hasLeft()) when += ", zejście " + shortDate(company->leaveDate());
        problem(row.row, ticker.instrumentName + " nie była na parkiecie " + shortDate(row.date) +
                             " (" + when + ")");
        continue;
      }
      into.push_back(row);
    }
    if (!added) {
      // Joined rows must be sorted again, because the search for repeated dates below compares
      // neighbours only. Being stable, the sort puts the first ticker's row ahead: dates 3, 5
      // joined with 3 become 3, 3, 5, and the second 3 is dropped.
      std::stable_sort(into.begin(), into.end(),
                       [](const Taken& a, const Taken& b) { return a.date < b.date; });
    }
  }
  for (std::vector<Taken>& rows : taken) {
    std::vector<Taken> kept;
    kept.reserve(rows.size());
    for (const Taken& row : rows) {
      if (!kept.empty() && kept.back().date == row.date) {
        const DailyRow& first = parsed.rows[static_cast<std::size_t>(kept.back().row)];
        problem(row.row, "data " + shortDate(row.date) + " powtórzona (pierwszy raz: " +
                             parsed.files[static_cast<std::size_t>(first.file)] + ", wiersz " +
                             std::to_string(first.line) + ")");
        continue;
      }
      kept.push_back(row);
    }
    rows = std::move(kept);
  }

  // Sessions of the dates.
  std::vector<SessionNo> sessionOn(static_cast<std::size_t>(kLastDay) + 1, 0);
  std::vector<SessionDate> existing = db.sessions().sessionList();
  for (const SessionDate& s : existing) sessionOn[s.date] = s.number;
  std::vector<bool> used(static_cast<std::size_t>(kLastDay) + 1, false);
  for (const std::vector<Taken>& rows : taken)
    for (const Taken& row : rows) used[row.date] = true;
  // New dates, stretch by stretch between existing sessions.
  std::vector<SessionNo> numberOn(static_cast<std::size_t>(kLastDay) + 1, 0);
  std::vector<bool> refused(static_cast<std::size_t>(kLastDay) + 1, false);
  {
    std::size_t next = 0;  // the first existing session dated after the stretch's dates
    std::vector<DayNo> stretch;
    // Numbers the dates collected between two sessions, whose numbers are exclusive bounds. With
    // below 10, above 13 and three dates, room is 2, so the earliest date is refused and the
    // others get 11 and 12. Refusing from the front places the new sessions directly below the
    // later one when room is short. The stretch is emptied for the next gap.
    auto placeStretch = [&](int below, int above) {
      const int room = above - below - 1;
      const int refusedCount = std::max(0, static_cast<int>(stretch.size()) - room);
      for (int k = 0; k < static_cast<int>(stretch.size()); ++k) {
        DayNo d = stretch[static_cast<std::size_t>(k)];
        if (k < refusedCount) {
          refused[d] = true;
          ++plan.refusedDates;
          continue;
        }
        numberOn[d] = static_cast<SessionNo>(below + 1 + (k - refusedCount));
      }
      plan.newSessions += static_cast<int>(stretch.size()) - refusedCount;
      stretch.clear();
    };
    for (int d = 0; d <= kLastDay; ++d) {
      // A session dated on or before this day closes the stretch before the day itself is looked
      // at, so a date is numbered between its true neighbours. This relies on the existing
      // sessions being in order of date.
      while (next < existing.size() && existing[next].date <= d) {
        const int below = next == 0 ? 0 : existing[next - 1].number;
        placeStretch(below, existing[next].number);
        ++next;
      }
      if (used[static_cast<std::size_t>(d)] && sessionOn[static_cast<std::size_t>(d)] == 0)
        stretch.push_back(static_cast<DayNo>(d));
    }
    const int below = existing.empty() ? 0 : existing.back().number;
    // The dates after the last session have no upper neighbour. The bound is exclusive, so
    // kMaxSession itself can still be given out.
    placeStretch(below, kMaxSession + 1);
  }
  // Rows of refused dates must go before any record or series is built: their numberOn is still 0,
  // which would be taken for a session number.
  for (std::vector<Taken>& rows : taken) {
    std::vector<Taken> kept;
    kept.reserve(rows.size());
    for (const Taken& row : rows) {
      if (refused[row.date]) continue;
      kept.push_back(row);
    }
    rows = std::move(kept);
  }
  for (int d = 0; d <= kLastDay; ++d)
    if (refused[static_cast<std::size_t>(d)]) {
      DailyProblem p{"", 0,
                     "sesja z " + shortDate(static_cast<DayNo>(d)) +
                         ": brak wolnego numeru sesji przed następną sesją; jej notowań nie "
                         "zapisano"};
      // The count goes up for every refused date, while the list stops at its limit, so the total
      // stays right when not all are listed.
      ++listing.problemCount;
      if (listing.problems.size() < kMaxListedProblems) listing.problems.push_back(std::move(p));
    }

  // The session records: new ones, and existing ones whose index values change.
  std::map<int, QuoteBatch::Session> records;
  std::vector<bool> touched(static_cast<std::size_t>(kLastDay) + 1, false);
  // Makes the record of a date's session at the first request and returns the same one afterwards.
  // An existing session starts from its stored record, so setting one index value keeps the other
  // fields. The references stay valid while more are added, as a std::map does not move its
  // elements.
  auto recordOf = [&](DayNo d) -> QuoteBatch::Session& {
    SessionNo n = sessionOn[d] != 0 ? sessionOn[d] : numberOn[d];
    auto [it, added] = records.try_emplace(n);
    if (added) {
      it->second.number = n;
      it->second.exists = sessionOn[d] != 0;
      if (it->second.exists)
        db.sessions().readRecord(n, &it->second.record);
      else
        it->second.record.date = d;
    }
    return it->second;
  };
  // Indexed by session number, unlike the arrays by day above.
  std::vector<bool> changed(static_cast<std::size_t>(kMaxSession) + 1, false);
  for (std::size_t t = 0; t < plan.tickers.size(); ++t) {
    const DailyTicker& ticker = plan.tickers[t];
    const std::vector<Taken>& rows = taken[t];
    if (rows.empty()) continue;
    for (const Taken& row : rows) {
      plan.firstDate = plan.firstDate == kNoDate ? row.date : std::min(plan.firstDate, row.date);
      plan.lastDate = plan.lastDate == kNoDate ? row.date : std::max(plan.lastDate, row.date);
      touched[row.date] = true;
    }
    if (ticker.match == TickerMatch::Index) {
      for (const Taken& row : rows) {
        QuoteBatch::Session& s = recordOf(row.date);
        Real& value = ticker.instrument == kWig ? s.record.wig : s.record.wig20;
        const Real close = parsed.rows[static_cast<std::size_t>(row.row)].close;
        // An equal value leaves an existing session unmarked, so importing the same file again
        // does not rewrite it. A new session is marked in any case.
        if (value != close || !s.exists) {
          value = close;
          changed[static_cast<std::size_t>(s.number)] = true;
        }
      }
      continue;
    }
    // What is stored over the rows' sessions, to write only what differs.
    QuoteBatch::Series series;
    series.instrument = ticker.instrument;
    std::vector<Real> prices, turnovers;
    int from = 0;
    if (ticker.match != TickerMatch::Created) {
      auto numberOf = [&](DayNo d) { return sessionOn[d] != 0 ? sessionOn[d] : numberOn[d]; };
      // The stored series is fetched in one piece from the first row's session to the last one's.
      // For sessions 40 to 45 that is 6 values, and the quotation of session 43 is at index 43 -
      // 40 = 3.
      from = numberOf(rows.front().date);
      const int to = numberOf(rows.back().date);
      if (!db.series(ticker.instrument, from, to - from + 1, &prices, &turnovers)) {
        // Without stored values no row can be found equal below, so all of them are written. A new
        // company gets there with its vectors still empty.
        prices.clear();
        turnovers.clear();
      }
    }
    for (const Taken& row : rows) {
      const DailyRow& r = parsed.rows[static_cast<std::size_t>(row.row)];
      QuoteRecord quote;
      quote.price = r.close;
      // A turnover given in the row goes before one worked out from the volume; with neither, the
      // quotation is stored with the turnover missing.
      quote.turnover = !isMissing(r.turnover) ? r.turnover
                       : !isMissing(r.volume) ? turnoverOfVolume(r.close, r.volume)
                                              : kMissingValue;
      const SessionNo n = sessionOn[row.date] != 0 ? sessionOn[row.date] : numberOn[row.date];
      const std::size_t k = static_cast<std::size_t>(n - from);
      // A row is left out only if its session exists and both price and turnover equal the stored
      // ones. The size test comes before the indexing and also covers the empty vectors.
      if (sessionOn[row.date] != 0 && k < prices.size() && prices[k] == quote.price &&
          turnovers[k] == quote.turnover)
        continue;
      series.quotes.emplace_back(n, quote);
      changed[static_cast<std::size_t>(n)] = true;
    }
    plan.quotesWritten += static_cast<long>(series.quotes.size());
    if (!series.quotes.empty()) plan.batch.series.push_back(std::move(series));
  }
  for (int d = 0; d <= kLastDay; ++d) {
    if (!touched[static_cast<std::size_t>(d)]) continue;
    const SessionNo n = sessionOn[static_cast<std::size_t>(d)];
    // New sessions were already counted when they were numbered, so just the existing ones are
    // counted here. The request for a record matters for a date that has company quotations but no
    // index row.
    if (n == 0) {
      recordOf(static_cast<DayNo>(d));  // every new session gets its record
    } else if (changed[static_cast<std::size_t>(n)]) {
      ++plan.updatedSessions;
    } else {
      ++plan.unchangedSessions;
    }
  }
  // An existing record that was loaded for an index value equal to the stored one is left out,
  // unless something else changed in that session. The map hands the records over in order of
  // session number.
  for (auto& [n, s] : records)
    if (!s.exists || changed[static_cast<std::size_t>(n)]) plan.batch.sessions.push_back(s);
  // This has to wait until here: rowsOf, taken and tickerOfInstrument refer to tickers by
  // position, and sorting earlier would attach rows to the wrong ticker.
  std::stable_sort(plan.tickers.begin(), plan.tickers.end(),
                   [](const DailyTicker& a, const DailyTicker& b) {
                     return compareNames(a.ticker, b.ticker) < 0;
                   });
  // In the order of the files and their lines; the refused dates, of no file, last.
  std::stable_sort(listing.problems.begin(), listing.problems.end(),
                   [](const DailyProblem& a, const DailyProblem& b) {
                     return std::make_tuple(a.file.empty(), a.file, a.line) <
                            std::make_tuple(b.file.empty(), b.file, b.line);
                   });
  plan.problems = std::move(listing.problems);
  plan.problemCount = listing.problemCount;
  return plan;
}

BatchResult storeDailyImport(Database& db, const DailyImportPlan& plan,
                             const BatchProgress& progress) {
  // A plan without changes counts as stored and does not reach the database.
  if (!plan.changesSomething()) return BatchResult::Stored;
  return db.storeQuoteBatch(plan.batch, progress);
}

}  // namespace meron
