// Checks and opens a database made of fuzzed files: SUM, CAS, SES, FOR, ALS, company 100's LTD,
// NOT, NOT (rights) and FIN, and a journal. Neither may end the program: a damaged file is a
// result, so any FatalError reached here is a finding (the sink aborts).
//
// Input: one mode byte, then per file a 16-bit little-endian length and that many bytes. When
// bit i of the mode is set, file i gets a correct 12-byte header start (magic, kind, number,
// record size, a count that fits its length) before its bytes, so the fuzzer reaches the
// checks behind the header. The last piece is the journal: when its first byte is odd, the rest
// is framed as one entry with a sound checksum, so the fuzzer reaches the checks of a change.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/database.h"
#include "db/database_check.h"
#include "db/database_dump.h"
#include "db/journal.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace {

using namespace meron;

struct FuzzFile {
  FileKind kind;
  int number;
};

constexpr FuzzFile kFiles[] = {{FileKind::Sum, 0},   {FileKind::Cas, 0},   {FileKind::Ses, 0},
                               {FileKind::For, 0},   {FileKind::Als, 0},   {FileKind::Ltd, 100},
                               {FileKind::Not, 100}, {FileKind::Not, 101}, {FileKind::Fin, 100}};

const std::string& dataDirectory() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "meron-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directory(pattern + "/DANE");
    SetAppErrorSink([](int) {});
    SetStatusSink([](const std::string&, bool) {});
    SetFatalSink([](int, const std::string& text) {
      std::fprintf(stderr, "%s\n", text.c_str());
      std::abort();
    });
    return pattern;
  }();
  return dir;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string headerStart(const FuzzFile& file, std::size_t payload) {
  std::uint8_t start[12];
  int size = recordSizeOf(file.kind);
  putU16(start, kRecordFileMagic);
  putI16(start + 2, static_cast<std::int16_t>(file.kind));
  putI16(start + 4, static_cast<std::int16_t>(file.number));
  putU16(start + 6, static_cast<std::uint16_t>(size));
  std::size_t records = payload > 25 ? (payload - 25) / size : 0;
  putU16(start + 8, static_cast<std::uint16_t>(records));
  putI16(start + 10, 0);
  return std::string(reinterpret_cast<const char*>(start), sizeof start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = dataDirectory();
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/DANE"))
    std::filesystem::remove(entry.path());
  if (size == 0) return 0;
  unsigned mode = data[0];
  std::size_t at = 1;
  auto take = [&](std::string* bytes) {
    if (at + 2 > size) return false;
    std::size_t n = getU16(data + at);
    at += 2;
    if (n > size - at) n = size - at;
    bytes->assign(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return true;
  };
  DataFolder folder(dir);
  int index = 0;
  for (const FuzzFile& file : kFiles) {
    std::string bytes;
    if (!take(&bytes)) break;
    if (index < 8 && (mode >> index & 1)) bytes = headerStart(file, bytes.size()) + bytes;
    writeFile(folder.pathOf(file.kind, file.number), bytes);
    ++index;
  }
  std::string journal;
  if (take(&journal)) {
    if (!journal.empty() && (journal[0] & 1)) {
      std::vector<std::uint8_t> payload(journal.begin() + 1, journal.end());
      std::vector<std::uint8_t> framed = Journal::fileHeader(1);
      std::vector<std::uint8_t> entry = Journal::frameEntry(payload, 1, 0);
      framed.insert(framed.end(), entry.begin(), entry.end());
      journal.assign(framed.begin(), framed.end());
    }
    writeFile(folder.inDane(kJournalName), journal);
  }

  checkDatabase(dir);
  Database database(dir);
  if (database.open() != Database::kOpened) return 0;
  dumpDatabase(database);
  database.instrumentList(true);
  for (int i = 0; i < database.companyCount(); ++i) {
    const Company& company = database.companyAt(i);
    Real shares = kMissingValue, circulation = kMissingValue;
    for (const CompanyEvent& event : company.events())
      describeEvent(event, company.floor(), company.isBank(), shares, circulation);
    company.sharesAt(0x7fff);
    company.circulationAt(0x7fff);
    company.splitFactor(0, 0x7fff);
    company.dividendsOfYear(0x7fff);
  }
  return 0;
}
