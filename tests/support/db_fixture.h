// Test helpers for whole databases: installing one in a TempDir, saving and restoring the
// files of DANE, a snapshot of exactly the files an opened database names, and quick ways to
// lay out sessions and quotations without the session store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/database.h"

namespace meron::testing {

using DaneFiles = std::map<std::string, std::string>;
DaneFiles saveDane(const std::string& dataDirectory);
void restoreDane(const std::string& dataDirectory, const DaneFiles& files);

// Opens the database in the directory (it must open with 0) and returns the bytes of every
// file it names, with the names; leftovers it does not name are not part of it.
std::string namedSnapshot(const std::string& dataDirectory);

// Opening the database in the directory must find it damaged and say why (message 83 naming
// `file`, when given), without a fatal error or an application error, and write nothing.
void expectDamagedAtOpen(const std::string& dataDirectory, const std::string& file = "");

// Session records 1..n with the given dates, appended to the SES file of the database, bypassing
// its session index (reopen it to see them).
void writeSessions(Database& db, const std::vector<DayNo>& dates);
// A quotation record whose price is `price`.
std::vector<std::uint8_t> quoteRecord(Real price);
// Share quotations of the sessions first..last, each priced with its session number.
void writeShareQuotes(Company& company, int first, int last);
// Appends a block of rights quotations for Rights event `index` covering sessions first..last
// (priced with 1000 + session) and records it in the event; the event list is rewritten.
void writeRightsBlock(Company& company, int index, int first, int last);
// The prices of a NOT file, in record order.
std::vector<int> prices(RecordFile& file);

// The bytes of a header of kind `kind`, number 0, `count` records, with the kind-specific data.
std::string smallStoreHeader(FileKind kind, int count, const std::string& data = "");

}  // namespace meron::testing
