#include "exchange/spreadsheet_export.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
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
// The rows go to the file in blocks of at least this many bytes: few system calls, and a block
// small enough to stay in the cache.
constexpr std::size_t kRowBlockBytes = 1 << 16;

// The cells of one column over its quoted sessions, formatted once, column after column while
// its prices are at hand: each cell's length in a byte, then its text (WritePriceCells). The
// columns lie one after another in one block (PriceCells), with kCopyBytes to spare at the end.
// The rows take them in session order, so each column is read from front to back through a
// cursor: a row touches a few bytes of every column, which stay in the processor's cache from
// one row to the next.
struct ColumnCells {
  int first = 0;  // the session of cell 0
  int count = 0;
  int next = 0;        // the cursor: the next cell ...
  std::size_t at = 0;  // ... and where it begins in the block

  // Copies the cell of `session` (nothing without one) from the block `data` to `out` and
  // returns the end. Sessions come in increasing order; the cells of numbers without a session
  // are stepped over.
  char* copyCell(char* out, int session, const char* data) {
    const int cell = session - first;
    if (cell < 0 || cell >= count) return out;
    for (; next < cell; ++next) at += 1 + static_cast<std::uint8_t>(data[at]);
    const std::size_t n = static_cast<std::uint8_t>(data[at]);
    // Where the cell is copied to hangs on the length of the one before, so a cell not yet in
    // the cache would hold up the whole row: the cells some rows ahead are asked for now.
    __builtin_prefetch(data + at + kPrefetchAhead);
    std::memcpy(out, data + at + 1, kCopyBytes);
    if (n > kCopyBytes) std::memcpy(out, data + at + 1, n);
    at += 1 + n;
    ++next;
    return out + n;
  }
};

// The cells of every column in one block, written in place: one allocation for the export,
// and no copy of a column's cells once formatted.
struct PriceCells {
  std::vector<ColumnCells> columns;
  std::unique_ptr<char[]> block;
  std::size_t room = 0;
  std::size_t used = 0;

  // Room for `bytes` more at the end; the block moves when it must grow.
  void makeRoom(std::size_t bytes) {
    if (used + bytes <= room) return;
    const std::size_t grown = std::max(room * 3 / 2, used + bytes);
    auto larger = std::make_unique_for_overwrite<char[]>(grown);
    if (used != 0) std::memcpy(larger.get(), block.get(), used);
    block = std::move(larger);
    room = grown;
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
                 PriceCells* out, std::string* failedInstrument) {
  out->columns.assign(columns.size(), ColumnCells());
  std::vector<QuotedRange> ranges;
  std::size_t cells = 0;
  int longest = 0;
  for (InstrumentNo no : columns) {
    ranges.push_back(db.quotedRange(no));
    const int count = ranges.back().last - ranges.back().first + 1;
    cells += static_cast<std::size_t>(count);
    longest = std::max(longest, count);
  }
  // A price of a market takes a handful of characters: the block is sized for eight bytes a
  // cell and grows in the rare case it must.
  out->makeRoom(cells * 8 + static_cast<std::size_t>(longest) * kPriceCellRoom + kCopyBytes);
  std::vector<Real> prices;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    ColumnCells& column = out->columns[c];
    column.first = ranges[c].first;
    column.count = ranges[c].last - ranges[c].first + 1;
    column.at = out->used;
    prices.resize(static_cast<std::size_t>(column.count));
    if (!db.readSeries(columns[c], column.first, column.count, {prices.data()})) {
      *failedInstrument = db.instrumentName(columns[c]);
      return false;
    }
    out->makeRoom(prices.size() * kPriceCellRoom + kCopyBytes);
    char* begin = out->block.get() + out->used;
    char* end = WritePriceCells(prices.data(), prices.size(), newZloty, begin);
    out->used += static_cast<std::size_t>(end - begin);
  }
  // The spare bytes of the last cell's copy.
  std::memset(out->block.get() + out->used, 0, kCopyBytes);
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
void writeRows(const Database& db, const std::vector<InstrumentNo>& columns, PriceCells& priceCells,
               const std::vector<SessionDate>& sessions, const ExportProgress& progress,
               OutputFile& file) {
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

  // The session rows are put together in place, many rows to a block that goes to the file
  // as it stands. Cells are copied a fixed number of bytes at a time, so a block is begun only
  // with room for the widest possible row and some bytes to spare.
  const std::size_t widestRow = 64 + priceCells.columns.size() * (kPriceCellRoom + 1) + kCopyBytes;
  std::vector<char> block(kRowBlockBytes + widestRow);
  char* const begin = block.data();
  const char* const data = priceCells.block.get();
  char* at = begin;
  auto writeBlock = [&] {
    file.write(std::string_view(begin, static_cast<std::size_t>(at - begin)));
    at = begin;
  };
  for (int r = 0; r < count && !file.failed(); ++r) {
    const SessionDate& session = sessions[static_cast<std::size_t>(r)];
    at = writeSessionCells(at, session);
    for (ColumnCells& column : priceCells.columns) {
      at = column.copyCell(at, session.number, data);
      *at++ = '\t';
    }
    *at++ = '\r';
    *at++ = '\n';
    line.rowWritten(r);
    if (static_cast<std::size_t>(at - begin) >= kRowBlockBytes) writeBlock();
  }
  if (at != begin) writeBlock();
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
    PriceCells cells;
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
