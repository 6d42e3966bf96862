#include "exchange/spreadsheet_export.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "db/database.h"
#include "db/sessions.h"
#include "exchange/output_file.h"
#include "exchange/price_cell_text.h"
#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/format_settings.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kTitleText = 919;
constexpr int kCompanyText = 920;
constexpr int kSessionText = 921;
constexpr int kDateText = 922;
constexpr int kProgressText = 923;
constexpr int kLeadingCells = 4;  // session, date and the two spare cells

// Cells are copied this many bytes at a time: the texts of a column keep that many to spare.
constexpr std::size_t kCopyBytes = 16;
// How far ahead of a column's cursor its cells are fetched into the cache: about ten rows.
constexpr std::size_t kPrefetchAhead = 64;

// The cells of one column over its quoted sessions, formatted once, column after column while
// its prices are at hand: each cell's length in a byte, then its text (WritePriceCells), with
// kCopyBytes to spare at the end. The rows take them in session order, so each column is read
// from front to back through a cursor: a row touches a few bytes of every column, which stay
// in the processor's cache from one row to the next.
struct ColumnCells {
  std::vector<char> cells;
  int first = 0;  // the session of cell 0
  int count = 0;
  int next = 0;          // the cursor: the next cell ...
  std::uint32_t at = 0;  // ... and where it begins

  // Copies the cell of `session` (nothing without one) to `out` and returns the end. Sessions
  // come in increasing order; the cells of numbers without a session are stepped over.
  char* copyCell(char* out, int session) {
    const int cell = session - first;
    if (cell < 0 || cell >= count) return out;
    const char* data = cells.data();
    for (; next < cell; ++next) at += 1 + static_cast<std::uint8_t>(data[at]);
    const std::size_t n = static_cast<std::uint8_t>(data[at]);
    // Where the cell is copied to hangs on the length of the one before, so a cell not yet in
    // the cache would hold up the whole row: the cells some rows ahead are asked for now.
    __builtin_prefetch(data + at + kPrefetchAhead);
    std::memcpy(out, data + at + 1, kCopyBytes);
    if (n > kCopyBytes) std::memcpy(out, data + at + 1, n);
    at += static_cast<std::uint32_t>(1 + n);
    ++next;
    return out + n;
  }
};

void appendCell(std::string& row, const std::string& text) {
  row += text;
  row += '\t';
}

void appendEmptyCells(std::string& row, std::size_t n) { row.append(n, '\t'); }

// Reads every column's prices (the prices alone: the turnovers and notes are not decoded),
// each instrument's quotations in one read, and formats them. False when a read failed (the
// database has reported it).
bool readColumns(Database& db, const std::vector<InstrumentNo>& columns, bool newZloty,
                 std::vector<ColumnCells>* out, std::string* failedInstrument) {
  out->clear();
  out->resize(columns.size());
  std::vector<Real> prices;
  std::vector<char> scratch;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    QuotedRange range = db.quotedRange(columns[c]);
    ColumnCells& column = (*out)[c];
    column.first = range.first;
    column.count = range.last - range.first + 1;
    prices.resize(static_cast<std::size_t>(column.count));
    if (!db.readSeries(columns[c], range.first, column.count, {prices.data()})) {
      *failedInstrument = db.instrumentName(columns[c]);
      return false;
    }
    scratch.resize(prices.size() * kPriceCellRoom);
    char* end = WritePriceCells(prices.data(), prices.size(), newZloty, scratch.data());
    column.cells.reserve(static_cast<std::size_t>(end - scratch.data()) + kCopyBytes);
    column.cells.assign(scratch.data(), end);
    column.cells.resize(column.cells.size() + kCopyBytes);
  }
  return true;
}

// The session's number, its date (05-03-1996, or nothing when unknown) and the two spare
// cells, each followed by its tab, at `out`; returns the end. Written digit by digit: there is
// a row for every session.
char* writeSessionCells(char* out, const SessionDate& session) {
  auto digits = [&out](int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    out += width;
  };
  out = std::to_chars(out, out + 16, session.number).ptr;
  *out++ = '\t';
  if (session.date <= kLastDay) {  // as dateWithYear: kNoDate and beyond show nothing
    const CalendarDate d = splitDay(session.date);
    digits(d.day, 2);
    *out++ = '-';
    digits(d.month, 2);
    *out++ = '-';
    digits(d.year, 4);
  }
  for (int i = 0; i < 3; ++i) *out++ = '\t';
  return out;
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
    progress_(percent, text);
  }

 private:
  const ExportProgress& progress_;
  int rows_;
  std::string title_;
  std::string last_;
};

// Writes the four head rows and a row per session; stops at the first failed write (the
// file keeps it).
void writeRows(const Database& db, const std::vector<InstrumentNo>& columns,
               std::vector<ColumnCells>& cellsOf, const std::vector<SessionDate>& sessions,
               const ExportProgress& progress, OutputFile& file) {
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

  // A session row is put together in place: its cells are copied a fixed number of bytes at a
  // time, so the buffer holds the widest possible row and some bytes to spare.
  std::vector<char> sessionRow(64 + cellsOf.size() * (kPriceCellRoom + 1) + kCopyBytes);
  for (int r = 0; r < count && !file.failed(); ++r) {
    const SessionDate& session = sessions[static_cast<std::size_t>(r)];
    char* at = writeSessionCells(sessionRow.data(), session);
    for (ColumnCells& column : cellsOf) {
      at = column.copyCell(at, session.number);
      *at++ = '\t';
    }
    *at++ = '\r';
    *at++ = '\n';
    line.rowWritten(r);
    file.write(
        std::string_view(sessionRow.data(), static_cast<std::size_t>(at - sessionRow.data())));
  }
}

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

ExportResult ExportSpreadsheet(Database& db, const std::string& path,
                               const ExportProgress& progress) {
  OutputFile file;
  if (!file.create(path)) return {kExportOpenFailedText, file.errorText()};
  try {
    const std::vector<InstrumentNo> columns = SpreadsheetColumns(db);
    std::vector<ColumnCells> cells;
    std::string failed;
    if (!readColumns(db, columns, formatSettings().newZloty, &cells, &failed)) {
      file.discard();
      return writeFailed("the quotations of " + failed + " cannot be read");
    }
    writeRows(db, columns, cells, db.sessions().sessionList(), progress, file);
  } catch (const std::bad_alloc&) {
    file.discard();
    return writeFailed("out of memory for the table");
  }
  if (!file.close()) return writeFailed(file.errorText());
  return {};
}

}  // namespace meron
