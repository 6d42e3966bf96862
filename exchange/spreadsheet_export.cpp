#include "exchange/spreadsheet_export.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "db/database.h"
#include "db/quote_fields.h"
#include "db/quote_record.h"
#include "db/sessions.h"
#include "exchange/output_file.h"
#include "exchange/price_cell_text.h"
#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/format_settings.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kTitleText = 919;
constexpr int kCompanyText = 920;
constexpr int kSessionText = 921;
constexpr int kDateText = 922;
constexpr int kProgressText = 923;
constexpr int kLeadingCells = 4;  // session, date and the two spare cells

// The rows go to the file in blocks of at least this many bytes: few system calls, and a block
// small enough to stay in the cache.
constexpr std::size_t kRowBlockBytes = 1 << 16;

// The memory of the table, fresh at every export, where every page costs a fault when first
// written: a large database's table has many thousand pages of 4 KB, so it is asked for in
// pages of 2 MB where the system offers them.
class CellMemory {
 public:
  CellMemory() = default;
  explicit CellMemory(std::size_t cells) : bytes_(std::max<std::size_t>(cells, 1) * 8) {
    void* at = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(at, bytes_, MADV_HUGEPAGE);  // only a wish: without it the pages are small
#endif
    cells_ = static_cast<std::uint64_t*>(at);
  }
  ~CellMemory() {
    if (cells_ != nullptr) ::munmap(cells_, bytes_);
  }
  CellMemory(const CellMemory&) = delete;
  CellMemory& operator=(const CellMemory&) = delete;
  CellMemory& operator=(CellMemory&& other) noexcept {
    std::swap(cells_, other.cells_);
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  std::uint64_t* get() const { return cells_; }

 private:
  std::uint64_t* cells_ = nullptr;
  std::size_t bytes_ = 0;
};

// Every cell of the table as its text and the tab after it, packed in 64 bits (PackStoredPrices),
// column after column: a column's cells are made one after another, and a row takes a cell of
// every column, eight rows' cells to a cache line. The columns lie an odd number of cache lines
// apart, so that the lines a row takes fall into all the sets of the processor's cache (an even
// number of lines, a power of two at worst, would crowd them into a few). A text too long to
// pack (rare: a price of ten thousand złoty with decimals) lies in `longTexts`, its cell a mark
// (low byte kUnpackedCell) with where it begins and its length.
struct CellTable {
  std::size_t columnStep = 0;  // from a column's cells to the next column's
  CellMemory cells;
  std::string longTexts;
  std::size_t longestText = 0;

  static bool isLong(std::uint64_t cell) { return (cell & 0xFF) == kUnpackedCell; }
  std::uint64_t addLong(const std::string& text) {
    if (longTexts.size() >= (std::uint64_t{1} << 40) || text.size() >= 0xFFFF)
      throw std::bad_alloc();
    const std::uint64_t cell =
        kUnpackedCell | longTexts.size() << 8 | std::uint64_t{text.size() + 1} << 48;
    longTexts += text;
    longTexts += '\t';
    longestText = std::max(longestText, text.size() + 1);
    return cell;
  }
  std::string_view longText(std::uint64_t cell) const {
    return std::string_view(longTexts).substr((cell >> 8) & ((std::uint64_t{1} << 40) - 1),
                                              cell >> 48);
  }
};

void appendCell(std::string& row, const std::string& text) {
  row += text;
  row += '\t';
}

void appendEmptyCells(std::string& row, std::size_t n) { row.append(n, '\t'); }

// Reads every column's stored quotations, each block of them in one read, and makes the table
// of their cells straight from the prices' bytes (nothing else is decoded). False when a read
// failed (the database has reported it).
bool readColumns(Database& db, const std::vector<InstrumentNo>& columns,
                 const std::vector<SessionDate>& sessions, bool newZloty, CellTable* table,
                 std::string* failedInstrument) {
  const std::size_t rows = sessions.size();
  constexpr std::size_t kCellsToALine = 8;
  table->columnStep = ((rows + kCellsToALine - 1) / kCellsToALine | 1) * kCellsToALine;
  table->cells = CellMemory(columns.size() * table->columnStep);
  // Where the run of sessions without a number between them that row r is in ends.
  std::vector<std::size_t> runEnd(rows);
  for (std::size_t r = rows; r-- > 0;)
    runEnd[r] =
        r + 1 < rows && sessions[r + 1].number == sessions[r].number + 1 ? runEnd[r + 1] : r + 1;
  const std::uint64_t emptyCell = '\t' | std::uint64_t{1} << 56;
  // The rows of the sessions from `number` on (the session list goes up by number).
  const auto rowOf = [&sessions](int number) {
    const auto byNumber = [](const SessionDate& s, int n) { return s.number < n; };
    return static_cast<std::size_t>(
        std::lower_bound(sessions.begin(), sessions.end(), number, byNumber) - sessions.begin());
  };
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const QuotedRange range = db.quotedRange(columns[c]);
    std::uint64_t* const column = table->cells.get() + c * table->columnStep;
    // The rows before `filled` have their cells; those of no block's session are empty.
    std::size_t filled = 0;
    auto fillEmpty = [&](std::size_t until) {
      for (; filled < until; ++filled) column[filled] = emptyCell;
    };
    auto packBlock = [&](const QuoteBlock& block) {
      // Within the range, as the range is made of the blocks; anything else is stepped over.
      const int first = std::max<int>(block.firstSession, range.first);
      const int end = std::min<int>(block.firstSession + block.count, range.last + 1);
      if (first >= end) return;
      const std::size_t rowBegin = std::max(rowOf(first), filled);
      const std::size_t rowEnd = rowOf(end);
      fillEmpty(rowBegin);
      const auto recordOf = [&](std::size_t r) {
        return block.records +
               static_cast<std::size_t>(sessions[r].number - block.firstSession) *
                   QuoteRecord::kSize +
               kQuotePriceOffset;
      };
      // A run of sessions without a number between them is packed at once, straight into the
      // table.
      for (std::size_t r = rowBegin; r < rowEnd;) {
        const std::size_t until = std::min(rowEnd, runEnd[r]);
        if (PackStoredPrices(recordOf(r), QuoteRecord::kSize, until - r, newZloty, column + r) !=
            0) {
          for (std::size_t u = r; u < until; ++u)
            if (column[u] == kUnpackedCell)
              column[u] = table->addLong(PriceCellText(getValue(recordOf(u))));
        }
        r = until;
      }
      filled = std::max(filled, rowEnd);
    };
    if (!db.readQuoteBlocks(columns[c], range.first, range.last - range.first + 1, packBlock)) {
      *failedInstrument = db.instrumentName(columns[c]);
      return false;
    }
    fillEmpty(rows);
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
void writeRows(const Database& db, const std::vector<InstrumentNo>& columns, const CellTable& table,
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
  // as it stands. A packed cell is written whole, so a block is begun only with room for the
  // widest possible row and some bytes to spare.
  const std::size_t cellRoom = std::max<std::size_t>(8, table.longestText);
  const std::size_t widestRow = 64 + columns.size() * cellRoom;
  std::vector<char> block(kRowBlockBytes + widestRow);
  char* const begin = block.data();
  char* at = begin;
  auto writeBlock = [&] {
    file.write(std::string_view(begin, static_cast<std::size_t>(at - begin)));
    at = begin;
  };
  // Held here: the stores into the block could otherwise change them for all the compiler knows.
  const std::size_t columnCount = columns.size();
  const std::size_t columnStep = table.columnStep;
  const std::uint64_t* const tableCells = table.cells.get();
  for (int r = 0; r < count && !file.failed(); ++r) {
    const auto n = static_cast<std::size_t>(r);
    at = writeSessionCells(at, sessions[n]);
    const std::uint64_t* const cellsOfRow = tableCells + n;
    for (std::size_t c = 0; c < columnCount; ++c) {
      const std::uint64_t cell = cellsOfRow[c * columnStep];
      if (CellTable::isLong(cell)) [[unlikely]] {
        const std::string_view text = table.longText(cell);
        std::memcpy(at, text.data(), text.size());
        at += text.size();
      } else {
        // The first character lowest: as the bytes lie on this processor, or reversed.
        const std::uint64_t bytes =
            std::endian::native == std::endian::little ? cell : __builtin_bswap64(cell);
        std::memcpy(at, &bytes, 8);
        at += cell >> 56;
      }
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
  // The quotations are read before the file is touched: a read that fails leaves an earlier
  // file as it was, and the system has the time of the reads to finish with the pages of a
  // file it is asked to empty (emptying one still being written out waits for the disk).
  OutputFile file;
  try {
    const std::vector<InstrumentNo> columns = SpreadsheetColumns(db);
    const std::vector<SessionDate> sessions = db.sessions().sessionList();
    CellTable table;
    std::string failed;
    if (!readColumns(db, columns, sessions, formatSettings().newZloty, &table, &failed))
      return writeFailed("the quotations of " + failed + " cannot be read");
    if (!file.create(path)) return {kExportOpenFailedText, file.errorText()};
    writeRows(db, columns, table, sessions, progress, file);
  } catch (const std::bad_alloc&) {
    file.discard();
    return writeFailed("out of memory for the table");
  }
  if (!file.close()) return writeFailed(file.errorText());
  return {};
}

}  // namespace meron
