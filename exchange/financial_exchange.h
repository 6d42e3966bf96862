// The financial data exchange file (extension "frb", offered as "Format TRAVEKO"): one
// company's financial months passed between installations. Little-endian:
//   0  u32  magic 0x29387462 (bytes 62 74 38 29)
//   4  21   company name, Windows-1250, NUL-terminated
//  25  i16  the company's number in the exporting database (not used on import)
//  27  i16  first month (MonthNo)
//  29  i16  number of months n
//  31  4    not used: written as zero, ignored when read
//  35  n whole 750-byte month records (db/financial_record.h), consecutive from the first month,
//      nothing after them.
//
// Export and import are core operations here; the dialogs and the command-line tool only ask
// for their arguments and show the Status they return (the program's message numbers):
// - export: 197 no stored month in the range, 198 a read failure, 193 the file cannot be
//   created, 195 a short write (the file is removed);
// - import: 194 the file cannot be opened, 198 a header cut short, 200 a file that is not a
//   sound exchange file (wrong magic; n below 1; months outside the calendar; a length other
//   than 35 + 750 n; a value no program writes), 199 no company of that name (through the
//   aliases), 201 the months cannot be stored. The file is checked whole before anything is
//   stored, and all its months are stored in one change of the journal, or none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/status.h"
#include "util/types.h"

namespace meron {

class Database;

inline constexpr std::uint32_t kExchangeMagic = 0x29387462;
inline constexpr int kExchangeHeaderSize = 35;
inline constexpr int kExchangeNameWidth = 21;
// The most months one export may ask for (edit 202 of the export dialog).
inline constexpr int kExportMostMonths = 48;
inline constexpr int kExportDefaultMonths = 12;

struct ExchangeFile {
  std::string name;  // UTF-8
  InstrumentNo number = 0;
  int firstMonth = 0;
  int count = 0;
  std::vector<std::uint8_t> records;  // count x 750 bytes
};

// The bytes of a file, and a file from bytes (the checks of the import, listed above).
std::vector<std::uint8_t> encodeExchangeFile(const ExchangeFile& file);
Status decodeExchangeFile(const std::uint8_t* bytes, std::size_t n, ExchangeFile* out);

// The months of company `company` from `firstMonth`, `count` of them, clamped to the months
// it has stored (a start before the first stored month moves to it, the count shrinking with
// it; a range beyond the last is shortened).
Status collectExport(Database& db, InstrumentNo company, int firstMonth, int count,
                     ExchangeFile* out);
// Writes the file at `path`; nothing is left behind a failure.
Status writeExchangeFile(const std::string& path, const ExchangeFile& file);

// Reads and checks the file at `path`.
Status readExchangeFile(const std::string& path, ExchangeFile* out);
// The company the file's name stands for, through the aliases, letter case ignored.
Status importTarget(const Database& db, const ExchangeFile& file, InstrumentNo* company);
// Stores every month of the file into the company: one change, blank months padding the gap
// between what was stored and the file's months.
Status storeImport(Database& db, InstrumentNo company, const ExchangeFile& file);

}  // namespace meron
