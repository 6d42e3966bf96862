// The spreadsheet export of the full-size market (200 companies over 3000 sessions) measured
// next to its reference: reading every quotation file once with a plain read and writing a
// file of the export's size once with a plain write. The target: within three times the
// reference. Both write into the benchmark's own temporary folder. A third measure shows how
// much of the export is the database's own read of its columns (each column's stored records
// read whole, nothing decoded), a fourth how much is the packing of their cells.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generated_market.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "db/sessions.h"
#include "exchange/price_cell_text.h"
#include "exchange/spreadsheet_export.h"

namespace meron {
namespace {

std::string exportPath() { return bench::generatedMarket().dir() + "/kursy.txt"; }

// What one export writes, read back from a first export.
const std::vector<char>& exportedBytes() {
  static const std::vector<char> bytes = [] {
    std::vector<char> read;
    if (!ExportSpreadsheet(bench::generatedMarket().db(), exportPath()).ok() ||
        bench::readFilePlain(exportPath(), read) < 0)
      read.clear();
    return read;
  }();
  return bytes;
}

bool writeFilePlain(const std::string& path, const std::vector<char>& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

void BM_ExportSpreadsheetReference(benchmark::State& state) {
  const std::vector<std::string> files = bench::generatedMarket().quotationFiles();
  const std::vector<char>& output = exportedBytes();
  if (output.empty()) {
    state.SkipWithError("the export failed");
    return;
  }
  const std::string path = bench::generatedMarket().dir() + "/reference.txt";
  std::vector<char> buffer;
  for (auto _ : state) {
    for (const std::string& file : files) {
      if (bench::readFilePlain(file, buffer) < 0)
        state.SkipWithError("cannot read a quotation file");
      benchmark::DoNotOptimize(buffer.data());
    }
    if (!writeFilePlain(path, output)) state.SkipWithError("cannot write the reference file");
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB out"] = static_cast<double>(output.size()) / 1e6;
}
BENCHMARK(BM_ExportSpreadsheetReference)->Unit(benchmark::kMillisecond);

void BM_ExportSpreadsheet(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  const std::string path = exportPath();
  for (auto _ : state) {
    ExportResult result = ExportSpreadsheet(db, path);
    if (!result.ok()) {
      state.SkipWithError(("the export failed: " + result.reason).c_str());
      break;
    }
  }
  state.counters["columns"] = static_cast<double>(SpreadsheetColumns(db).size());
}
BENCHMARK(BM_ExportSpreadsheet)->Unit(benchmark::kMillisecond);

void BM_ExportSpreadsheetColumnReads(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  const std::vector<InstrumentNo> columns = SpreadsheetColumns(db);
  for (auto _ : state) {
    for (InstrumentNo no : columns) {
      const QuotedRange range = db.quotedRange(no);
      if (!db.readQuoteBlocks(
              no, range.first, range.last - range.first + 1,
              [](const QuoteBlock& block) { benchmark::DoNotOptimize(block.records); }))
        state.SkipWithError("a read of quotations failed");
    }
  }
}
BENCHMARK(BM_ExportSpreadsheetColumnReads)->Unit(benchmark::kMillisecond);

// The cell texts alone: every column's stored prices, read beforehand, packed as the export packs
// them.
void BM_ExportCellTexts(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  std::vector<std::vector<std::uint8_t>> blocks;
  for (InstrumentNo no : SpreadsheetColumns(db)) {
    const QuotedRange range = db.quotedRange(no);
    db.readQuoteBlocks(
        no, range.first, range.last - range.first + 1, [&blocks](const QuoteBlock& block) {
          blocks.emplace_back(block.records, block.records + static_cast<std::size_t>(block.count) *
                                                                 QuoteRecord::kSize);
        });
  }
  std::vector<std::uint64_t> packed;
  std::size_t cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (const std::vector<std::uint8_t>& block : blocks) {
      const std::size_t n = block.size() / QuoteRecord::kSize;
      packed.resize(n);
      benchmark::DoNotOptimize(
          PackStoredPrices(block.data(), QuoteRecord::kSize, n, true, packed.data()));
      cells += n;
    }
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_ExportCellTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
