/*
 * Checks a database directory and returns what it finds as lines of text, notes apart from
 * problems. checkDatabase goes in stages, from the journal to the files, an open for reading and
 * the records, and a stage that finds damage ends the run, so the record checks work on a database
 * that did open. checkRecords passes one Findings object to the checks of the shared files and
 * then of each company in turn; it limits the lines per file. Reals are judged in their stored
 * bytes, dates and counts of events in decoded form.
 */
#include "db/database_check.h"

#include <algorithm>
#include <functional>
#include <map>

#include "db/data_folder.h"
#include "db/database.h"
#include "db/file_layer.h"
#include "db/financial_store.h"
#include "db/journal.h"
#include "db/quote_record.h"
#include "db/staged_install.h"
#include "util/calendar.h"
#include "util/le_codec.h"

namespace meron {

namespace {

// A file of many damaged records is told by its first lines.
constexpr int kLinesPerFile = 20;

// The vector is the caller's and must outlive this object. Problems past the limit are counted but
// not written: 23 in one file give 20 lines and, from finish, "3 more problems".
class Findings {
 public:
  explicit Findings(std::vector<std::string>& out) : out_(out) {}
  void add(const RecordFile& file, const std::string& what) {
    int& n = perFile_[file.name()];
    if (++n <= kLinesPerFile) out_.push_back(file.name() + ": " + what);
  }
  void addRecord(const RecordFile& file, int record, const std::string& what) {
    add(file, "record " + std::to_string(record) + ": " + what);
  }
  // Call once, after the last add: a second call would append the totals again. They come in order
  // of file name, as perFile_ is a sorted map.
  void finish() {
    for (const auto& [name, n] : perFile_)
      if (n > kLinesPerFile)
        out_.push_back(name + ": " + std::to_string(n - kLinesPerFile) + " more problems");
  }

 private:
  std::vector<std::string>& out_;
  std::map<std::string, int> perFile_;
};

void checkReal(Findings& found, const RecordFile& file, int record, const std::uint8_t* p,
               const char* field) {
  RealDamage damage = realDamage(p);
  if (damage != RealDamage::None)
    found.addRecord(file, record, std::string(field) + " is " + describe(damage));
}

// An empty file passes whatever its first key, as it holds no record.
void checkFirstKey(Findings& found, const RecordFile& file, int expected) {
  if (file.count() > 0 && file.firstKey() != expected)
    found.add(file, "first key " + std::to_string(file.firstKey()) + ", should be " +
                        std::to_string(expected));
}

// False means the failure is already reported, so callers just leave out their record checks.
bool readRecords(Findings& found, RecordFile& file, std::vector<std::uint8_t>* records) {
  if (file.readAll(records)) return true;
  found.add(file, "cannot be read");
  return false;
}

const std::uint8_t* recordAt(const std::vector<std::uint8_t>& records, const RecordFile& file,
                             int i) {
  return records.data() + static_cast<std::size_t>(i) * file.recordSize();
}

// The layout is price at byte 0, turnover at 10 and a 16-bit note code at 20. A record with
// nothing but a note is not blank, so its place is still checked.
bool isBlankQuote(const std::uint8_t* p) {
  return isMissing(getReal(p)) && isMissing(getReal(p + 10)) && getI16(p + 20) == 0;
}

std::string sessionText(const SessionIndex& sessions, int session) {
  DayNo date = sessions.dateOrNone(session);
  return "session " + std::to_string(session) + (date == kNoDate ? "" : ", " + shortDate(date));
}

// The reals and the note of each quotation record; `where(i)` names its session, or says why
// the record should not be there.
void checkQuotes(Findings& found, const RecordFile& file, const std::vector<std::uint8_t>& records,
                 const std::function<std::string(int index)>& misplaced) {
  for (int i = 0; i < file.count(); ++i) {
    const std::uint8_t* p = recordAt(records, file, i);
    checkReal(found, file, i, p, "the price");
    checkReal(found, file, i, p + 10, "the turnover");
    if (!QuoteRecord::noteCodeValid(p))
      found.addRecord(file, i, "note code " + std::to_string(getI16(p + 20)));
    // A blank record quotes nothing, so it may stand for a session the company had no part in. Its
    // reals and note code were checked above all the same.
    if (isBlankQuote(p)) continue;
    std::string why = misplaced(i);
    if (!why.empty()) found.addRecord(file, i, why);
  }
}

// Relies on event i being record i of the file: kinds, dates and counts come from the decoded
// events, the reals from the raw records.
void checkEvents(Findings& found, Company& company) {
  RecordFile& ltd = company.ltdFile();
  checkFirstKey(found, ltd, 0);
  const std::uint8_t* name = ltd.headerData();
  // std::find returns the end of its range when no byte is 0, so 20 characters and a NUL still
  // pass.
  if (std::find(name, name + 21, 0) == name + 21)
    found.add(ltd, "the name has no end (no NUL in its 21 bytes)");
  std::vector<std::uint8_t> records;
  if (!readRecords(found, ltd, &records)) return;
  const std::vector<CompanyEvent>& events = company.events();
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const CompanyEvent& e = events[i];
    const std::uint8_t* p = recordAt(records, ltd, i);
    if (e.date != kNoDate && e.date > kLastDay) found.addRecord(ltd, i, "date beyond the calendar");
    // Events of the same day are in order; an earlier date than the one before is not.
    if (i > 0 && e.date < events[i - 1].date)
      found.addRecord(ltd, i,
                      "dated " + shortDate(e.date) + ", before the event before it (" +
                          shortDate(events[i - 1].date) + ")");
    // The kind decides which offsets hold reals. Testing those of another kind would report damage
    // in bytes that mean something else.
    switch (e.kind) {
      case EventKind::Entry:
      case EventKind::Issue:
        // The mark for an unknown count is let through first: as a signed number it is negative,
        // and the second test would report it.
        if (e.shares != kUnknownCount && e.shares <= 0)
          found.addRecord(ltd, i, "a share count of " + std::to_string(e.shares));
        checkReal(found, ltd, i, p + 8, "the percent in circulation");
        checkReal(found, ltd, i, p + 18, "the issue price");
        if (e.kind == EventKind::Entry) checkReal(found, ltd, i, p + 28, "the nominal price");
        break;
      case EventKind::Split:
        if (e.splitRatio <= 0)
          found.addRecord(ltd, i, "a split ratio of " + std::to_string(e.splitRatio));
        break;
      case EventKind::Dividend: checkReal(found, ltd, i, p + 4, "the dividend"); break;
      case EventKind::Circulation:
        checkReal(found, ltd, i, p + 4, "the percent in circulation");
        break;
      case EventKind::Rights: checkReal(found, ltd, i, p + 12, "the issue price"); break;
      case EventKind::Leave: break;
    }
  }
}

// Keys here are session numbers: with a first key of 12, record 3 is session 15. Keys out of range
// give one line, and the records are still checked.
void checkShareQuotes(Findings& found, const Database& db, Company& company) {
  RecordFile& file = company.sharesFile();
  const SessionIndex& sessions = db.sessions();
  if (file.count() > 0 && (file.firstKey() < 1 || file.lastKey() > kMaxSession))
    found.add(file, "keys " + std::to_string(file.firstKey()) + " to " +
                        std::to_string(file.lastKey()) + " lie outside the sessions 1 to " +
                        std::to_string(kMaxSession));
  std::vector<std::uint8_t> records;
  if (!readRecords(found, file, &records)) return;
  checkQuotes(found, file, records, [&](int i) -> std::string {
    int session = file.firstKey() + i;
    if (!sessions.exists(session))
      return "a quotation of session " + std::to_string(session) + ", which does not exist";
    if (!company.isListed(sessions.dateOf(session)))
      return "a quotation of " + sessionText(sessions, session) +
             ", when the company was not listed";
    return "";
  });
}

// Finds the event that owns each record, reports records with no owner or several as runs, then
// checks the singly owned ones against their event's dates.
void checkRightsQuotes(Findings& found, const Database& db, Company& company) {
  // The first key of a rights file moves with records taken from or put before its first block;
  // the blocks, not the keys, place its records.
  RecordFile& file = company.rightsFile();
  const SessionIndex& sessions = db.sessions();
  std::vector<std::uint8_t> records;
  if (!readRecords(found, file, &records)) return;
  // For each record the Rights event whose block holds it; -1 none, -2 more than one.
  std::vector<int> owner(static_cast<std::size_t>(file.count()), -1);
  const std::vector<CompanyEvent>& events = company.events();
  for (int e = 0; e < static_cast<int>(events.size()); ++e) {
    if (events[e].kind != EventKind::Rights) continue;
    for (int k = 0; k < events[e].rightsSessionCount; ++k) {
      int index = events[e].rightsBase + k;
      // owner has one entry per stored record, so positions outside the file must be passed over
      // before indexing it.
      if (index < 0 || index >= file.count()) continue;
      // A second claim turns the entry to -2 and a third leaves it so. If event 1 holds records 0
      // to 2 and event 4 records 2 to 4, owner is 1, 1, -2, 4, 4.
      owner[index] = owner[index] == -1 ? e : -2;
    }
  }
  // Equal neighbours form one run, so a long stray stretch costs one line. j passes i at least
  // once, as owner[i] equals itself, so the loop moves on.
  for (int i = 0; i < file.count();) {
    int j = i;
    while (j < file.count() && owner[j] == owner[i]) ++j;
    if (owner[i] < 0)
      found.add(file, "records " + std::to_string(i) + " to " + std::to_string(j - 1) +
                          (owner[i] == -1 ? " belong to no rights issue"
                                          : " belong to two rights issues"));
    i = j;
  }
  checkQuotes(found, file, records, [&](int i) -> std::string {
    // Already reported as part of a run.
    if (owner[i] < 0) return "";
    const CompanyEvent& rights = events[owner[i]];
    // With a first session of 40 and a base of 6, record 8 is session 42.
    int session = rights.rightsFirstSession + (i - rights.rightsBase);
    if (!sessions.exists(session))
      return "a quotation of session " + std::to_string(session) + ", which does not exist";
    DayNo date = sessions.dateOf(session);
    // Both end days count as inside, and an issue without an end date has no upper bound.
    if (date < rights.date || (rights.rightsEnd != kNoDate && date > rights.rightsEnd))
      return "a quotation of " + sessionText(sessions, session) + ", outside the rights issue of " +
             shortDate(rights.date);
    return "";
  });
}

void checkMonths(Findings& found, Company& company) {
  RecordFile& file = company.finFile();
  MonthRange range = company.financials().finRange();
  if (range.count > 0 && (range.first < 0 || range.last() > lastCalendarMonth()))
    found.add(file, "months " + std::to_string(range.first) + " to " +
                        std::to_string(range.last()) + " reach beyond the calendar (0 to " +
                        std::to_string(lastCalendarMonth()) + ")");
  std::vector<std::uint8_t> records;
  if (!readRecords(found, file, &records)) return;
  for (int i = 0; i < file.count(); ++i) {
    const std::uint8_t* p = recordAt(records, file, i);
    for (int v = 0; v < kFinancialValues; ++v) {
      RealDamage damage = realDamage(p + kReal80Size * static_cast<std::size_t>(v));
      if (damage == RealDamage::None) continue;
      found.addRecord(file, i, "value " + valueCode(v) + " is " + describe(damage));
      // One line per record, so that a month full of damaged values does not use up the file's
      // share of lines.
      break;
    }
  }
}

}  // namespace

std::vector<std::string> checkRecords(Database& db) {
  std::vector<std::string> problems;
  Findings found(problems);
  checkFirstKey(found, db.sumFile(), 0);

  RecordFile& cas = db.holdings().file();
  checkFirstKey(found, cas, 0);
  // The cash balance lies in the header data, not in a record, so no loop over records reaches it.
  RealDamage cash = realDamage(cas.headerData());
  if (cash != RealDamage::None)
    found.add(cas, std::string("the cash balance is ") + describe(cash));

  RecordFile& ses = db.sessions().file();
  std::vector<std::uint8_t> records;
  if (readRecords(found, ses, &records)) {
    for (int i = 0; i < ses.count(); ++i) {
      const std::uint8_t* p = recordAt(records, ses, i);
      // A slot without a date holds no session, so its reals are not judged.
      if (getU16(p) == kNoDate) continue;
      checkReal(found, ses, i, p + 2, "WIG");
      checkReal(found, ses, i, p + 12, "WIG20");
      checkReal(found, ses, i, p + 22, "the turnover");
    }
  }

  RecordFile& formations = db.formations().file();
  // checkDatabase reports formations that were not loaded.
  if (db.formations().loaded()) {
    checkFirstKey(found, formations, 0);
    for (int i = 0; i < static_cast<int>(db.formations().records().size()); ++i) {
      const FormationRecord& record = db.formations().records()[i];
      checkReal(found, formations, i, record.data() + 8, "the first point's value");
      checkReal(found, formations, i, record.data() + 20, "the second point's value");
    }
  }
  checkFirstKey(found, db.aliases().file(), 0);

  for (int position = 0; position < db.companyCount(); ++position) {
    Company& company = db.companyAt(position);
    checkEvents(found, company);
    checkShareQuotes(found, db, company);
    checkRightsQuotes(found, db, company);
    checkMonths(found, company);
  }
  found.finish();
  return problems;
}

CheckReport checkDatabase(const std::string& dataDirectory, FileLayer* files) {
  CheckReport report;
  {
    // The block ends the folder's life before the Database below opens the same directory.
    DataFolder folder(dataDirectory, DataFolder::Access::ReadOnly, files);
    Journal::Findings journal = folder.journal().inspect();
    if (!journal.damage.ok()) {
      report.problems.push_back(journal.damage.detail());
      return report;
    }
    if (journal.completeChanges > 0)
      report.notes.push_back(
          std::string(kJournalName) + ": " + std::to_string(journal.completeChanges) +
          " changes not yet carried out into the record files; the next open completes them "
          "(the files are checked as they will be then)");
    if (journal.incompleteTail)
      report.notes.push_back(
          std::string(kJournalName) +
          ": the end of a change that never counted (interrupted before its flush); the next "
          "open drops it");
    for (const std::string& name : journal.leftovers)
      report.notes.push_back(
          name + ": left by an interrupted change of an earlier version; the next open removes it");
    if (folder.files().exists(folder.root() + "/" + kStagingFolderName))
      report.notes.push_back(
          std::string(kStagingFolderName) +
          ": left by an interrupted installation; the next meron db init or demo removes it");
  }
  // Assigning drops nothing, since a problem found so far has led to a return.
  report.problems = Database::checkFiles(dataDirectory, files);
  if (!report.problems.empty()) return report;
  Database db(dataDirectory, DataFolder::Access::ReadOnly, files);
  if (db.open() != Database::kOpened) {
    report.problems.push_back(db.problem());
    return report;
  }
  report.problems = checkRecords(db);
  // The program runs without its formations when their file cannot be read; say so here.
  if (!db.formations().loaded())
    report.problems.push_back("PLIK0000.FOR: formations cannot be read and are switched off");
  return report;
}

}  // namespace meron
