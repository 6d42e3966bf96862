/*
 * Handles a test database as the files in its DANE folder: copies them out and back, compares
 * their bytes around an open, and writes sessions and quotations as raw records. The writers go
 * through RecordFile, so the byte offsets used here must match the stored record layouts.
 * quoteRecord builds the 22-byte record that writeShareQuotes and writeRightsBlock store and that
 * prices reads back.
 */
#include "support/db_fixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron::testing {

namespace fs = std::filesystem;

DaneFiles saveDane(const std::string& dataDirectory) {
  DaneFiles files;
  for (const auto& entry : fs::directory_iterator(dataDirectory + "/DANE"))
    files[entry.path().filename().string()] = readFileBytes(entry.path().string());
  return files;
}

void restoreDane(const std::string& dataDirectory, const DaneFiles& files) {
  // The folder is emptied first, so files created after the save disappear instead of staying
  // beside the restored ones.
  for (const auto& entry : fs::directory_iterator(dataDirectory + "/DANE"))
    fs::remove(entry.path());
  for (const auto& [name, bytes] : files) writeFileBytes(dataDirectory + "/DANE/" + name, bytes);
}

void expectDamagedAtOpen(const std::string& dataDirectory, const std::string& file) {
  int fatal = 0;
  int appErrors = 0;
  FatalSink previousFatal = SetFatalSink([&](int code, const std::string&) { fatal = code; });
  AppErrorSink previousApp = SetAppErrorSink([&](int) { ++appErrors; });
  // Taken before the open. The inner block destroys the Database before the second snapshot, so a
  // write made while closing would show up as well.
  std::string before = snapshotDane(dataDirectory);
  {
    Database reopened(dataDirectory);
    EXPECT_EQ(reopened.open(), Database::kDamaged);
    EXPECT_FALSE(reopened.problem().empty());
    EXPECT_EQ(reopened.status().textId(), 83);
    if (!file.empty()) {
      // An ASSERT, because the next line reads the first argument and must not run on an empty
      // list.
      ASSERT_FALSE(reopened.status().arguments().empty());
      EXPECT_EQ(reopened.status().arguments()[0], file) << reopened.problem();
    }
  }
  EXPECT_EQ(snapshotDane(dataDirectory), before) << "a damaged database was written";
  EXPECT_EQ(fatal, 0);
  EXPECT_EQ(appErrors, 0);
  SetFatalSink(previousFatal);
  SetAppErrorSink(previousApp);
}

std::string namedSnapshot(const std::string& dataDirectory) {
  Database database(dataDirectory);
  int opened = database.open();
  EXPECT_EQ(opened, Database::kOpened) << database.problem();
  // ASSERT macros need a function that returns void, so the failure is recorded by the EXPECT
  // above and this text takes the place of the snapshot.
  if (opened != Database::kOpened) return "not opened: " + database.problem();
  const DataFolder& folder = database.folder();
  std::vector<std::string> paths;
  for (FileKind kind : {FileKind::Sum, FileKind::Cas, FileKind::Ses, FileKind::For, FileKind::Als})
    paths.push_back(folder.pathOf(kind, 0));
  for (InstrumentNo no : database.companyOrder()) {
    paths.push_back(folder.pathOf(FileKind::Ltd, no));
    paths.push_back(folder.pathOf(FileKind::Not, no));
    // Two NOT files count for a company, one under its own number and one under the number after
    // it.
    paths.push_back(folder.pathOf(FileKind::Not, no + 1));
    paths.push_back(folder.pathOf(FileKind::Fin, no));
  }
  std::string snapshot;
  for (const std::string& path : paths)
    snapshot += path.substr(path.rfind('/') + 1) + "\n" + readFileBytes(path) + "\n";
  return snapshot;
}

void writeSessions(Database& db, const std::vector<DayNo>& dates) {
  RecordFile ses(db.folder(), FileKind::Ses, 0);
  ASSERT_TRUE(ses.loadHeader());
  for (DayNo date : dates) {
    // The 36 bytes are the date at 0, three 10-byte reals at 2, 12 and 22, and a 32-bit count at
    // 32. All but the date are stored as unknown.
    std::uint8_t record[36] = {};
    putU16(record, date);
    for (int at : {2, 12, 22}) putReal(record + at, kMissingValue);
    putI32(record + 32, kUnknownCount);
    // The key after the last one: with first key 1 and 3 records the next is 4. An empty file has
    // no first key to build on, so it starts at 1.
    ASSERT_TRUE(ses.storeAtKey(ses.count() == 0 ? 1 : ses.firstKey() + ses.count(), record));
  }
}

std::vector<std::uint8_t> quoteRecord(Real price) {
  // Price in bytes 0 to 9, an unknown real in bytes 10 to 19, and the last two bytes zero.
  std::vector<std::uint8_t> record(22, 0);
  putReal(record.data(), price);
  putReal(record.data() + 10, kMissingValue);
  return record;
}

void writeShareQuotes(Company& company, int first, int last) {
  for (int session = first; session <= last; ++session)
    ASSERT_TRUE(company.sharesFile().storeAtKey(session, quoteRecord(session).data()));
}

void writeRightsBlock(Company& company, int index, int first, int last) {
  CompanyEvent& rights = company.mutableEvents()[index];
  ASSERT_EQ(rights.kind, EventKind::Rights);
  // The block starts where the rights file ends now, so this must be read before the loop appends
  // to it.
  rights.rightsBase = static_cast<std::int16_t>(company.rightsFile().count());
  rights.rightsFirstSession = static_cast<std::int16_t>(first);
  // Both ends are included: sessions 5 to 7 give 3.
  rights.rightsSessionCount = static_cast<std::int16_t>(last - first + 1);
  for (int session = first; session <= last; ++session) {
    std::vector<std::uint8_t> record = quoteRecord(1000 + session);
    // Writing at the current count appends one record, and the count is read afresh on each pass.
    ASSERT_TRUE(company.rightsFile().write(company.rightsFile().count(), 1, record.data(), false));
  }
  ASSERT_TRUE(company.writeEvents());
}

std::vector<int> prices(RecordFile& file) {
  std::vector<std::uint8_t> records;
  EXPECT_TRUE(file.readAll(&records));
  std::vector<int> out;
  // Steps by the record size that quoteRecord uses. The price comes first in the record, and the
  // cast drops any fraction.
  for (std::size_t at = 0; at < records.size(); at += 22)
    out.push_back(static_cast<int>(getReal(&records[at])));
  return out;
}

}  // namespace meron::testing

namespace meron::testing {

// Bytes 4 and 5 stay zero, which is the number 0, and the kind-specific data starts at byte 12.
// The data must fit in kHeaderSize - 12 bytes, or the returned header grows longer than
// kHeaderSize.
std::string smallStoreHeader(FileKind kind, int count, const std::string& data) {
  std::string header(kHeaderSize, '\0');
  auto* bytes = reinterpret_cast<std::uint8_t*>(header.data());
  putU16(bytes, kRecordFileMagic);
  putI16(bytes + 2, static_cast<std::int16_t>(kind));
  putU16(bytes + 6, static_cast<std::uint16_t>(recordSizeOf(kind)));
  putU16(bytes + 8, static_cast<std::uint16_t>(count));
  header.replace(12, data.size(), data);
  return header;
}

}  // namespace meron::testing
