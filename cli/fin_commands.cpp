// `meron fin export DIR COMPANY FIRST-MONTH COUNT FILE.frb` and `meron fin import DIR FILE.frb`:
// the financial data exchange file (exchange/financial_exchange.h) without the dialogs, with
// their rules and the program's own messages. COMPANY is a company's number or its name (letter
// case ignored); months are YYYY-MM, from January 1990 to December of the current year; COUNT
// is 1 to 48. Export only reads the database; import checks the whole file first and stores all
// its months in one change, so nothing is stored on any refusal.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "cli/value_text.h"
#include "db/database.h"
#include "db/financial_store.h"
#include "exchange/financial_exchange.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron::cli {

namespace {

// The program's message of a status, with its argument when it takes one.
std::string statusText(const Status& status) {
  std::string text = LoadText(status.ok() ? 100 : status.textId());
  if (!status.arguments().empty()) text = FormatText(text, status.arguments().front());
  // The status line's texts begin with a blank.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

int refuse(const Status& status) { return fail(statusText(status)); }

bool parseMonth(const std::string& text, int* month) {
  if (text.size() != 7 || text[4] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
    if (text[i] < '0' || text[i] > '9') return false;
  const int year = std::stoi(text.substr(0, 4)), monthOfYear = std::stoi(text.substr(5, 2));
  if (year < kFirstYear || monthOfYear < 1 || monthOfYear > 12) return false;
  int m = (year - kFirstYear) * 12 + monthOfYear - 1;
  if (m > lastOfferedMonth()) return false;
  *month = m;
  return true;
}

std::string isoMonth(int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", kFirstYear + month / 12, month % 12 + 1);
  return text;
}

std::string monthSpan(int first, int count) {
  return monthLabel(static_cast<MonthNo>(first), false) + " - " +
         monthLabel(static_cast<MonthNo>(first + count - 1), false);
}

Company* findCompany(Database& database, const std::string& text) {
  long number = 0;
  if (parseInteger(text, kFirstCompany, Database::kLastCompanyNumber, &number) && number % 2 == 0)
    return database.company(static_cast<InstrumentNo>(number));
  return database.companyByName(text);
}

}  // namespace

int runFinExport(const Args& args) {
  if (args.size() != 5)
    return fail("użycie: meron fin export KATALOG SPÓŁKA PIERWSZY-MIESIĄC ILOŚĆ PLIK.frb");
  const std::string& dir = args[0];
  int first = 0;
  if (!parseMonth(args[2], &first))
    return fail("zły miesiąc " + args[2] + " (RRRR-MM, od 1990-01 do " +
                isoMonth(lastOfferedMonth()) + ")");
  long count = 0;
  if (!parseInteger(args[3], 1, kExportMostMonths, &count))
    return fail(FormatText(LoadText(107).substr(1), 0, 1.0L, 0,
                           static_cast<long double>(kExportMostMonths)));
  installSinks(dir);
  Database database(dir, DataFolder::Access::ReadOnly);
  if (!openDatabase(database, dir)) return 1;
  Company* company = findCompany(database, args[1]);
  if (company == nullptr) return fail("w bazie nie ma spółki " + args[1]);
  ExchangeFile file;
  Status collected =
      collectExport(database, company->number(), first, static_cast<int>(count), &file);
  if (!collected.ok()) return refuse(collected);
  Status written = writeExchangeFile(args[4], file);
  if (!written.ok()) return refuse(written);
  std::printf("%s: %d mies. (%s) spółki %s zapisano do pliku %s\n", statusText(Status()).c_str(),
              file.count, monthSpan(file.firstMonth, file.count).c_str(), file.name.c_str(),
              args[4].c_str());
  return 0;
}

int runFinImport(const Args& args) {
  if (args.size() != 2) return fail("użycie: meron fin import KATALOG PLIK.frb");
  const std::string& dir = args[0];
  installSinks(dir);
  Database database(dir);
  if (!openDatabase(database, dir)) return 1;
  ExchangeFile file;
  Status read = readExchangeFile(args[1], &file);
  if (!read.ok()) return refuse(read);
  InstrumentNo target = 0;
  Status found = importTarget(database, file, &target);
  if (!found.ok()) return refuse(found);
  Status stored = storeImport(database, target, file);
  if (!stored.ok()) return refuse(stored);
  std::printf("%s: %d mies. (%s) spółki %s\n", statusText(Status(191, {})).c_str(), file.count,
              monthSpan(file.firstMonth, file.count).c_str(),
              database.company(target)->name().c_str());
  return 0;
}

}  // namespace meron::cli
