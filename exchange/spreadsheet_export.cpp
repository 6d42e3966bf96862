#include "exchange/spreadsheet_export.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "db/database.h"
#include "db/sessions.h"
#include "exchange/output_file.h"
#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/format_settings.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

constexpr int kTitleText = 919;
constexpr int kCompanyText = 920;
constexpr int kSessionText = 921;
constexpr int kDateText = 922;
constexpr int kProgressText = 923;
constexpr int kLeadingCells = 4;  // session, date and the two spare cells

// The prices of one column over its quoted sessions.
struct ColumnPrices {
  int first = 0;  // the session of prices[0]
  std::vector<Real> prices;

  Real at(int session) const {
    int i = session - first;
    return i >= 0 && i < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(i)]
                                                         : kMissingValue;
  }
};

// The text formatAmount gives, without printf for the prices of a real market. roundTo keeps
// k / 1000 for the whole number k below; while k has at most ten digits, "%.10Lg" of the real
// nearest to k / 1000 shows exactly the digits of k with the point three places from the right
// and the trailing zeros of the fraction dropped (the real lies far closer to k / 1000 than half
// a unit of the tenth digit). Anything larger takes printf itself.
void appendPrice(std::string& out, Real price) {
  if (isMissing(price)) return;
  Real shown = formatSettings().newZloty ? price : price * 10000 / 1000;
  Real k = std::floor(shown * 1000.0L + 0.5L);
  if (!(std::fabs(k) < 1e10L)) {
    out += decimalComma(formatAmount(price, 3, 0, false));
    return;
  }
  auto thousandths = static_cast<std::int64_t>(k);
  if (thousandths < 0) {
    out += '-';
    thousandths = -thousandths;
  }
  out += std::to_string(thousandths / 1000);
  int fraction = static_cast<int>(thousandths % 1000);
  if (fraction == 0) return;
  char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10), 0};
  int length = 3;
  while (digits[length - 1] == '0') --length;
  out += ',';
  out.append(digits, static_cast<std::size_t>(length));
}

void appendCell(std::string& row, const std::string& text) {
  row += text;
  row += '\t';
}

void appendEmptyCells(std::string& row, std::size_t n) { row.append(n, '\t'); }

// Reads every column's prices, each instrument's quotations in one read. False when a read
// failed (the database has reported it).
bool readColumns(Database& db, const std::vector<InstrumentNo>& columns,
                 std::vector<ColumnPrices>* out, std::string* failedInstrument) {
  out->assign(columns.size(), ColumnPrices());
  std::vector<Real> turnovers;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    QuotedRange range = db.quotedRange(columns[c]);
    ColumnPrices& column = (*out)[c];
    column.first = range.first;
    if (!db.series(columns[c], range.first, range.last - range.first + 1, &column.prices, &turnovers)) {
      *failedInstrument = db.instrumentName(columns[c]);
      return false;
    }
  }
  return true;
}

class ProgressLine {
 public:
  ProgressLine(const ExportProgress& progress, int sessions)
      : progress_(progress), rows_(sessions + 3) {
    if (progress_) title_ = LoadText(kProgressText);
  }
  // After row r, counted from -4 for the title.
  void rowWritten(int r) {
    if (!progress_) return;
    double percent = static_cast<double>(r + 4) * 100.0 / static_cast<double>(rows_);
    std::string text = title_ + FormatText(std::string("%.1f%%"), percent);
    if (text == last_) return;
    last_ = text;
    progress_(text);
  }

 private:
  const ExportProgress& progress_;
  int rows_;
  std::string title_;
  std::string last_;
};

ExportResult writeFailed(const std::string& reason) { return {kExportWriteFailedText, reason}; }

}  // namespace

std::vector<InstrumentNo> SpreadsheetColumns(const Database& db) {
  std::vector<InstrumentNo> columns;
  for (InstrumentNo company : db.companyOrder()) {
    if (db.quotedRange(company).empty()) continue;
    columns.push_back(company);
    auto rights = static_cast<InstrumentNo>(company + 1);
    if (!db.quotedRange(rights).empty()) columns.push_back(rights);
  }
  return columns;
}

std::string SpreadsheetPriceText(Real price) {
  std::string text;
  appendPrice(text, price);
  return text;
}

ExportResult ExportSpreadsheet(Database& db, const std::string& path, const ExportProgress& progress) {
  OutputFile file;
  if (!file.create(path)) return {kExportOpenFailedText, file.errorText()};

  std::vector<InstrumentNo> columns;
  std::vector<ColumnPrices> prices;
  std::vector<SessionDate> sessions;
  try {
    columns = SpreadsheetColumns(db);
    std::string failed;
    if (!readColumns(db, columns, &prices, &failed)) {
      file.discard();
      return writeFailed("the quotations of " + failed + " cannot be read");
    }
    sessions = db.sessions().sessionList();
  } catch (const std::bad_alloc&) {
    file.discard();
    return writeFailed("out of memory for the table of columns");
  }

  const std::size_t cells = kLeadingCells + columns.size();
  const int count = static_cast<int>(sessions.size());
  ProgressLine line(progress, count);
  std::string row;
  auto endRow = [&](int r) {
    line.rowWritten(r);
    row += "\r\n";
    file.write(row);
    row.clear();
  };

  appendCell(row, utf8ToCp1250(LoadText(kTitleText)));
  appendEmptyCells(row, cells - 1);
  endRow(-4);

  appendEmptyCells(row, 2);
  appendCell(row, utf8ToCp1250(LoadText(kCompanyText)));
  appendEmptyCells(row, 1);
  for (InstrumentNo no : columns) appendCell(row, utf8ToCp1250(db.instrumentName(no)));
  endRow(-3);

  appendCell(row, utf8ToCp1250(LoadText(kSessionText)));
  appendCell(row, utf8ToCp1250(LoadText(kDateText)));
  appendEmptyCells(row, cells - 2);
  endRow(-2);

  appendEmptyCells(row, cells);
  endRow(-1);

  for (int r = 0; r < count && !file.failed(); ++r) {
    const SessionDate& session = sessions[static_cast<std::size_t>(r)];
    appendCell(row, std::to_string(session.number));
    appendCell(row, dateWithYear(session.date, false));
    appendEmptyCells(row, 2);
    for (const ColumnPrices& column : prices) {
      appendPrice(row, column.at(session.number));
      row += '\t';
    }
    endRow(r);
  }

  if (!file.close()) return writeFailed(file.errorText());
  return {};
}

}  // namespace meron
