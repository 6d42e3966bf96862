// The spreadsheet export: the whole quotation history of a database as one tab-separated text
// file (Windows-1250, every line ended by CR LF) that a spreadsheet opens with every price in
// its cell. Every row has 4 + N cells, each followed by a tab: the session, the date, two
// spare cells, then one cell per instrument column. The rows: the title (text 919), the
// instrument names (text 920 in the first spare cell), the headings (921, 922), a blank row,
// then one row per session in calendar order with its number, its date (05-03-1996) and the
// prices, in the currency of formatSettings() (PLN, or thousands of PLZ with the old złoty),
// rounded to three decimals with a decimal comma; an unknown price is an empty cell.
//
// Each instrument's quotations are read once, before the file is touched: a read that fails
// leaves an earlier file as it was. The file is the caller's choice and is replaced; whenever
// the export fails after that, the file is removed, so a spreadsheet never opens half a table.
// Nothing here shows anything: progress goes to a callback and the outcome is an ExportResult.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "util/types.h"

namespace meron {

class Database;

// The outcome of an export: ok, or the message it failed with and the system's reason.
struct ExportResult {
  int textId = 0;      // 193: the file cannot be created; 195: writing the data failed
  std::string reason;  // what the system said (or which read failed), for a tool to print
  bool ok() const { return textId == 0; }
};

inline constexpr int kExportOpenFailedText = 193;  // " Nie mogę otworzyć pliku do zapisania danych"
inline constexpr int kExportWriteFailedText = 195;  // " Błąd zapisu danych do pliku"

// The instrument columns in the database's company order: a company's shares when they have at
// least one quotation, then its subscription rights when they have at least one.
std::vector<InstrumentNo> SpreadsheetColumns(const Database& db);

// The progress after a row: the share of the rows written, (r + 4) * 100 / (S + 3) for row r
// counted from -4 (the title) to S - 1, and its text for the status line ("Eksport: 33.3%",
// text 923 and "%.1f%%"). Called whenever the text differs from the last one, ending with 100.0%.
using ExportProgress = std::function<void(double percent, const std::string& text)>;

// Writes the file at `path`, creating or replacing it.
ExportResult ExportSpreadsheet(Database& db, const std::string& path,
                               const ExportProgress& progress = {});

}  // namespace meron
