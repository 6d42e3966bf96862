/*
 * Opens and checks a data folder, keeps its companies and lists in memory, and carries out the
 * changes to companies and their events. Opening recovers the journal, reads the company numbers
 * from the SUM file, then loads the other stores and the files of each company. A change edits
 * memory, writes the files it touches as one journal entry and, on failure, puts the edited lists
 * back. companyOrder_ and companies_ run in the same order, and positions_ maps a number to its
 * place there, so it is rebuilt whenever companies_ changes.
 */
#include "db/database.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "db/data_folder.h"
#include "db/file_layer.h"
#include "db/journal.h"
#include "db/staged_install.h"
#include "util/calendar.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

// SUM header data, as offsets into the kind-specific bytes.
constexpr int kNextNumberOffset = 0;
constexpr int kMarketTotalsOffset = 2;
constexpr int kSortedOffset = 4;
constexpr int kGroupedOffset = 6;

// These kinds exist once per folder, under number 0; install creates them and checkFiles checks
// them.
constexpr FileKind kSmallStoreKinds[] = {FileKind::Sum, FileKind::Cas, FileKind::Ses, FileKind::For,
                                         FileKind::Als};

std::string fileName(FileKind kind, int number) { return DataFolder::nameOf(kind, number); }

// While the database opens, failures are collected instead of reaching the application: the
// result code of open() says what happened.
class QuietAppErrors {
 public:
  // Replaces the application's error sink with one that ignores each code. The destructor puts the
  // previous sink back on every way out of the scope, early returns and exceptions included.
  QuietAppErrors() : previous_(SetAppErrorSink([](int) {})) {}
  ~QuietAppErrors() { SetAppErrorSink(previous_); }

 private:
  AppErrorSink previous_;
};

// A company number is even because number + 1 belongs to its rights; an odd one would clash with
// another company's rights.
bool validCompanyNumber(int no) {
  return no >= kFirstCompany && no <= Database::kLastCompanyNumber && no % 2 == 0;
}

// Puts the event at `index` back in date order: towards the front while it is earlier than
// its predecessor (never before the Entry), towards the end while its successor is earlier.
int settle(std::vector<CompanyEvent>& events, int index) {
  // Index 1 is the lowest place an event can sink to, which keeps the Entry at record 0. Only
  // strictly earlier dates swap, so events of one day keep their order. Example: in dates 10, 20,
  // 30, 15 the event at index 3 passes 30 and 20 and stops at index 1.
  while (index > 1 && events[index].date < events[index - 1].date) {
    std::swap(events[index], events[index - 1]);
    --index;
  }
  while (index + 1 < static_cast<int>(events.size()) &&
         events[index + 1].date < events[index].date) {
    std::swap(events[index], events[index + 1]);
    ++index;
  }
  return index;
}

// The rights blocks of the event list, each naming the part of the old rights file it keeps
// (base and count into `old`), laid one after another again with fresh bases.
std::vector<std::uint8_t> compactRights(std::vector<CompanyEvent>& events,
                                        const std::vector<std::uint8_t>& old, int recordSize) {
  std::vector<std::uint8_t> records;
  for (CompanyEvent& event : events) {
    if (event.kind != EventKind::Rights) continue;
    // The new base is the number of records copied so far, taken before this block is appended.
    // Blocks of 4 and 5 records left from old bases 0 and 10 get new bases 0 and 4.
    int newBase = static_cast<int>(records.size()) / recordSize;
    std::size_t from = static_cast<std::size_t>(event.rightsBase) * recordSize;
    std::size_t n = static_cast<std::size_t>(event.rightsSessionCount) * recordSize;
    // A block that reaches past the end of the old bytes is shortened to what is there, and the
    // count stored below follows the bytes really copied.
    if (from + n > old.size()) n = from < old.size() ? old.size() - from : 0;
    records.insert(records.end(), old.begin() + static_cast<std::ptrdiff_t>(from),
                   old.begin() + static_cast<std::ptrdiff_t>(from + n));
    // The old base was used above to find the block, so it can be overwritten only now. The events
    // now differ from the LTD file, so callers must write that file after this call.
    event.rightsBase = static_cast<std::int16_t>(newBase);
    event.rightsSessionCount = static_cast<std::int16_t>(n / recordSize);
  }
  return records;
}

// Keeps the sessions up to `lastKept` of a rights block.
void cutBlockEnd(CompanyEvent& rights, int lastKept) {
  // For a block of 20 sessions from 100 on, lastKept 109 keeps 10, lastKept 200 keeps all 20, and
  // lastKept 90 gives -9, which the clamp turns into an empty block.
  int keep = std::clamp(lastKept - rights.rightsFirstSession + 1, 0,
                        static_cast<int>(rights.rightsSessionCount));
  rights.rightsSessionCount = static_cast<std::int16_t>(keep);
}

// Drops the sessions before `firstKept` from a rights block.
void cutBlockStart(CompanyEvent& rights, int firstKept) {
  // An empty block has no records to drop and keeps its base and first session.
  if (rights.rightsSessionCount == 0) return;
  int drop = std::clamp(firstKept - rights.rightsFirstSession, 0,
                        static_cast<int>(rights.rightsSessionCount));
  // The base moves with the start, so that the block still points at its own records in the old
  // file: base 50, first session 100 and 20 sessions with firstKept 105 become base 55 and 15
  // sessions.
  rights.rightsBase = static_cast<std::int16_t>(rights.rightsBase + drop);
  rights.rightsSessionCount = static_cast<std::int16_t>(rights.rightsSessionCount - drop);
  rights.rightsFirstSession = static_cast<std::int16_t>(firstKept);
}

// The records of a keyed file without the keys above `key` / below `key`, and the first key.
std::vector<std::uint8_t> keysUpTo(RecordFile& file, std::vector<std::uint8_t> records, int key) {
  // The keys come from the file's header, so this must run before the file is rewritten. With
  // first key 1, last key 10 and key 6, six records stay; a key below the first leaves none.
  if (file.count() > 0 && file.lastKey() > key) {
    int keep = std::max(0, key - file.firstKey() + 1);
    records.resize(static_cast<std::size_t>(keep) * file.recordSize());
  }
  return records;
}

// Makes room for the elements a change adds, so that the change itself cannot run out of
// memory half way; a shortage is status message 110 and nothing changes.
template <typename T>
bool roomForOneMore(std::vector<T>& list, std::size_t n = 1) {
  try {
    list.reserve(list.size() + n);
    return true;
  } catch (const std::bad_alloc&) {
    ShowStatus(110, true);
    return false;
  }
}

}  // namespace

// The stores are each given folder_, so it must be declared before them: members are built in
// declaration order, whatever the order written here.
Database::Database(std::string dataDirectory, DataFolder::Access access, FileLayer* files)
    : folder_(std::move(dataDirectory), access, files),
      sum_(folder_, FileKind::Sum, 0),
      sessions_(folder_),
      holdings_(folder_),
      aliases_(folder_),
      formations_(folder_) {}

Database::~Database() = default;

bool Database::installEmpty(const std::string& dataDirectory, std::string* why) {
  Status installed = install(dataDirectory, FileLayer::system());
  if (installed.ok()) return true;
  // The caller may pass null for the reason and learn only that the installation failed.
  if (why != nullptr) *why = installed.detail();
  return false;
}

Status Database::install(const std::string& dataDirectory, FileLayer& files,
                         const std::function<Status(Database&)>& fill) {
  return installStaged(dataDirectory, files, [&](const std::string& root) {
    {
      // This inner block ends before the database below is opened on the same root. Its folder is
      // then destroyed and its journal closed, so the two are not open there at once.
      QuietAppErrors quiet;
      DataFolder folder(root, DataFolder::Access::ReadWrite, &files);
      folder.setDurable(false);
      ChangeScope change(folder);
      for (FileKind kind : kSmallStoreKinds) {
        RecordFile file(folder, kind, 0);
        // loadSum refuses a next number below kFirstCompany, so even an empty database needs this
        // value in its header.
        if (kind == FileKind::Sum) putI16(file.headerData() + kNextNumberOffset, kFirstCompany);
        if (kind == FileKind::Cas) putReal(file.headerData(), 0);
        if (!file.rewrite({}, 0)) return failedStatus(fileName(kind, 0), "cannot be written");
      }
      Status written = change.commit();
      if (!written.ok()) return written;
    }
    // Without a fill step the empty files are the whole result. With one, the new files first go
    // through the normal open, so fill starts on a database that passed its checks.
    if (!fill) return Status();
    Database db(root, DataFolder::Access::ReadWrite, &files);
    db.folder().setDurable(false);
    if (db.open() != kOpened)
      return failedStatus("", "the new database does not open: " + db.problem());
    return fill(db);
  });
}

int Database::damaged(const std::string& file, const std::string& what) {
  // Records one fault in two forms, the status and the plain text of problem(), and returns the
  // result code, so that a loader can report and leave in one statement.
  status_ = damagedStatus(file, what);
  problem_ = file.empty() ? what : file + ": " + what;
  return kDamaged;
}

bool Database::checkpoint() { return folder_.journal().checkpoint().ok(); }

int Database::open() {
  QuietAppErrors quiet;
  problem_.clear();
  status_ = Status();
  companies_.clear();
  positions_.clear();
  try {
    // Recovery comes before any file is read, because it can change what the files hold.
    Status recovered = folder_.journal().recover();
    if (!recovered.ok()) {
      // A damaged database and a recovery that merely failed give different result codes, told
      // apart by the text number of the status.
      int code = recovered.textId() == kDamagedDatabaseText ? kDamaged : kFailed;
      status_ = recovered;
      problem_ = recovered.detail();
      return code;
    }
    int result = loadSum();
    if (result != kOpened) return result;
    // Searches companyOrder_ and not company(), because the holdings are checked before
    // loadCompanies has built the companies and their index. loadSum must therefore have run
    // first.
    auto isCompany = [this](InstrumentNo no) {
      return std::find(companyOrder_.begin(), companyOrder_.end(), no) != companyOrder_.end();
    };
    std::string why;
    if (!holdings_.load(isCompany, &why)) return damaged(fileName(FileKind::Cas, 0), why);
    if (!sessions_.load(&why)) return damaged(fileName(FileKind::Ses, 0), why);
    result = loadCompanies();
    if (result != kOpened) return result;
    formations_.load();
    if (!aliases_.load(isCompany, &why)) return damaged(fileName(FileKind::Als, 0), why);
  } catch (const std::bad_alloc&) {
    // Drops the companies loaded so far, so that a lookup after the failure finds none of them.
    companies_.clear();
    positions_.clear();
    problem_ = "out of memory";
    status_ = Status(80, {});
    return kNoMemory;
  }
  return kOpened;
}

int Database::loadSum() {
  const std::string name = fileName(FileKind::Sum, 0);
  std::vector<std::uint8_t> records;
  std::string why;
  if (!sum_.loadHeader(&why)) return damaged(name, why);
  if (!sum_.readAll(&records)) return damaged(name, "cannot be read");
  // Each company takes three records: its own number, then two instruments, shares and rights. The
  // first third of the file is the company list and the rest is the instrument list; with two
  // companies, records 0 and 1 are companies and 2 to 5 instruments.
  if (sum_.count() % 3 != 0) return damaged(name, "record count is not a multiple of 3");
  int n = sum_.count() / 3;
  companyOrder_.clear();
  instrumentOrder_.clear();
  for (int i = 0; i < n; ++i) companyOrder_.push_back(getI16(&records[2 * i]));
  for (int i = n; i < 3 * n; ++i) instrumentOrder_.push_back(getI16(&records[2 * i]));
  // The checks work on sorted copies, because the stored orders are free and have to survive
  // loading.
  std::vector<InstrumentNo> sortedCompanies = companyOrder_;
  std::sort(sortedCompanies.begin(), sortedCompanies.end());
  std::vector<InstrumentNo> sortedInstruments = instrumentOrder_;
  std::sort(sortedInstruments.begin(), sortedInstruments.end());
  for (int i = 0; i < n; ++i) {
    // After sorting, each company must match its own pair of instruments. Companies 20 and 14 sort
    // to 14, 20, so the instruments must sort to 14, 15, 20, 21. A duplicate, a stray or a missing
    // number breaks the pattern.
    if (!validCompanyNumber(sortedCompanies[i]) ||
        (i > 0 && sortedCompanies[i] == sortedCompanies[i - 1]) ||
        sortedInstruments[2 * i] != sortedCompanies[i] ||
        sortedInstruments[2 * i + 1] != sortedCompanies[i] + 1)
      return damaged(name, "company or instrument list inconsistent");
  }
  // A next number at or below an existing company would give a new company the files of an
  // old one.
  int next = nextCompanyNumber();
  if (next % 2 != 0 || next < kFirstCompany || (n > 0 && next <= sortedCompanies.back()))
    return damaged(name, "next company number inconsistent");
  return kOpened;
}

int Database::loadCompanies() {
  companies_.reserve(companyOrder_.size());
  for (InstrumentNo no : companyOrder_) {
    auto company = std::make_unique<Company>(folder_, no);
    std::string file, why;
    if (!company->load(&file, &why)) return damaged(file, why);
    // Companies are added in the order of companyOrder_. deleteCompany finds a position in one
    // list and erases at it in the other, so the two must stay parallel.
    companies_.push_back(std::move(company));
  }
  indexCompanies();
  return kOpened;
}

std::vector<std::string> Database::checkFiles(const std::string& dataDirectory, FileLayer* files) {
  QuietAppErrors quiet;
  DataFolder folder(dataDirectory, DataFolder::Access::ReadOnly, files);
  std::vector<std::string> problems;
  // Nothing else is checked when recovery fails, since the files may then be in the middle of a
  // change.
  Status journal = folder.journal().recover();
  if (!journal.ok()) {
    problems.push_back(journal.detail());
    return problems;
  }
  // Adds a line for a bad header and goes on, so one run lists the problems of several files. Only
  // headers are checked here, not the records behind them.
  auto check = [&](RecordFile& file) {
    std::string why;
    if (!file.loadHeader(&why)) problems.push_back(file.name() + ": " + why);
  };
  RecordFile sum(folder, FileKind::Sum, 0);
  check(sum);
  for (FileKind kind : kSmallStoreKinds) {
    if (kind == FileKind::Sum) continue;
    RecordFile file(folder, kind, 0);
    check(file);
  }
  std::vector<std::uint8_t> records;
  // The company numbers come from the SUM file, so they are used only if its header loaded. SUM
  // was checked first, so a problem with it would be the first in the list.
  if (problems.empty() || problems.front().rfind("PLIK0000.SUM", 0) != 0) {
    if (sum.readAll(&records)) {
      int n = sum.count() / 3;
      for (int i = 0; i < n; ++i) {
        int no = getI16(&records[2 * i]);
        // A number outside the valid range is passed over, so that no file names are formed from
        // it.
        if (!validCompanyNumber(no)) continue;
        RecordFile ltd(folder, FileKind::Ltd, no), shares(folder, FileKind::Not, no),
            rights(folder, FileKind::Not, no + 1), fin(folder, FileKind::Fin, no);
        check(ltd);
        check(shares);
        check(rights);
        check(fin);
      }
    }
  }
  return problems;
}

// ---- Lookup ----

void Database::indexCompanies() {
  positions_.clear();
  for (std::size_t i = 0; i < companies_.size(); ++i) {
    // Numbers go up in steps of two, so kFirstCompany + 4 falls in slot 2. Slots without a
    // company, such as those of deleted ones, hold -1.
    std::size_t slot = static_cast<std::size_t>(companies_[i]->number() - kFirstCompany) / 2;
    if (positions_.size() <= slot) positions_.resize(slot + 1, -1);
    positions_[slot] = static_cast<int>(i);
  }
}

Company* Database::company(InstrumentNo no) {
  // Clearing the lowest bit turns a rights number into that of its company, so 20 and 21 find the
  // same one. Numbers below the first company, past the last slot or in a gap give null.
  int number = no & ~1;
  if (number < kFirstCompany) return nullptr;
  std::size_t slot = static_cast<std::size_t>(number - kFirstCompany) / 2;
  if (slot >= positions_.size() || positions_[slot] < 0) return nullptr;
  return companies_[static_cast<std::size_t>(positions_[slot])].get();
}

const Company* Database::company(InstrumentNo no) const {
  // The other overload changes no member, so the cast lets both share one lookup.
  return const_cast<Database*>(this)->company(no);
}

Company& Database::mustFind(InstrumentNo no, int fatalCode) {
  Company* found = company(no);
  // FatalError must not return, or the next line would dereference null. The callers below pass
  // different codes, which tell where the lookup failed.
  if (found == nullptr) FatalError(fatalCode);
  return *found;
}

Company* Database::companyByName(const std::string& name) {
  auto found = findByName(companies_.begin(), companies_.end(), name,
                          [](const std::unique_ptr<Company>& company) { return company->name(); });
  return found == companies_.end() ? nullptr : found->get();
}

std::string Database::fixedInstrumentName(InstrumentNo no) {
  if (no == kNoInstrument) return "< żadna >";
  if (no == kWig) return "<  WIG  >";
  if (no == kWig20) return "< WIG20 >";
  return "";
}

std::string Database::instrumentName(InstrumentNo no) const {
  // The fixed names are handled before the company lookup. An unknown number gives an empty name
  // and is not fatal here.
  if (no == kNoInstrument || no == kWig || no == kWig20) return fixedInstrumentName(no);
  const Company* found = company(no);
  if (found == nullptr) return "";
  return (no & 1) ? "PP " + found->name() : found->name();
}

bool Database::resolveName(const std::string& name, std::string* out) const {
  // A name without an alias stands for itself and is returned unchanged, whether or not any
  // instrument bears it.
  const Alias* alias = aliases_.find(name);
  if (alias == nullptr) {
    *out = name;
    return true;
  }
  // An alias to instrument 0 leads to no instrument: the output is emptied and the result is
  // false, the only case in which it is.
  if (alias->instrument == 0) {
    out->clear();
    return false;
  }
  *out = instrumentName(alias->instrument);
  return true;
}

int Database::nextCompanyNumber() const { return getI16(sum_.headerData() + kNextNumberOffset); }
bool Database::marketTotalsValid() const {
  return getI16(sum_.headerData() + kMarketTotalsOffset) != 0;
}
bool Database::sortedByName() const { return getI16(sum_.headerData() + kSortedOffset) != 0; }
bool Database::groupedByFloor() const { return getI16(sum_.headerData() + kGroupedOffset) != 0; }

void Database::setSumFlag(int offset, bool value) {
  putI16(sum_.headerData() + offset, value ? 1 : 0);
}

bool Database::setMarketTotalsValid(bool valid) {
  // An unchanged flag costs no write. Otherwise this opens and commits a change of its own, while
  // invalidateMarketTotals adds to the change its caller has open.
  if (marketTotalsValid() == valid) return true;
  ChangeScope change(folder_);
  change.of(sum_);
  setSumFlag(kMarketTotalsOffset, valid);
  return sum_.writeHeader() && commitOrReport(change);
}

std::vector<std::uint8_t> Database::encodedSum() const {
  // Companies first, then instruments, two bytes each, as loadSum expects: three companies give 3
  // + 6 records, or 18 bytes.
  std::vector<std::uint8_t> records(2 * (companyOrder_.size() + instrumentOrder_.size()));
  std::size_t at = 0;
  for (InstrumentNo no : companyOrder_) putI16(&records[at++ * 2], no);
  for (InstrumentNo no : instrumentOrder_) putI16(&records[at++ * 2], no);
  return records;
}

bool Database::writeSum(ChangeScope& change) {
  // The callers here edit the SUM header before they call this, so that header and lists go out
  // together.
  change.of(sum_);
  return sum_.rewrite(encodedSum(), 0);
}

bool Database::invalidateMarketTotals(ChangeScope& change) {
  // Totals already marked stale need no second write. Otherwise the flag is cleared inside the
  // caller's change, so it takes effect together with the quotations that made the totals stale.
  if (!marketTotalsValid()) return true;
  change.of(sum_);
  setSumFlag(kMarketTotalsOffset, false);
  return sum_.writeHeader();
}

// ---- Instrument lists ----

InstrumentList Database::instrumentList(bool sorted) const {
  InstrumentList list;
  list.sortByName = sortedByName();
  list.groupByFloor = groupedByFloor();
  list.items.reserve(instrumentOrder_.size());
  for (InstrumentNo no : instrumentOrder_) {
    const Company* found = company(no);
    InstrumentListItem item;
    item.number = no;
    item.name = instrumentName(no);
    // Shares and rights of one company can be on different floors, so the lowest bit picks which
    // is shown. An item without a company gets floor 1.
    item.floor = static_cast<std::uint8_t>(
        found == nullptr ? 1 : ((no & 1) ? found->rightsFloor() : found->floor()));
    list.items.push_back(std::move(item));
  }
  // Sorting follows the two flags copied into the list above, so they must be set by now.
  if (sorted) list.sortByFlags();
  list.recount();
  return list;
}

bool Database::filter(InstrumentList& list, ListPredicate predicate, int argument) const {
  bool changed = false;
  for (InstrumentListItem& item : list.items) {
    const Company* c = company(item.number);
    bool shares = (item.number & 1) == 0;
    // An item whose company is not found stays hidden under every predicate, All included. The
    // argument is a day or a period number, depending on the predicate.
    bool visible = false;
    if (c != nullptr) {
      switch (predicate) {
        case ListPredicate::All: visible = true; break;
        case ListPredicate::Shares: visible = shares; break;
        case ListPredicate::ListedAtDay:
          // Shares count as listed by the company's own dates, rights only if a Rights event
          // covers that day.
          visible = shares ? c->isListed(static_cast<DayNo>(argument))
                           : c->rightsCovering(static_cast<DayNo>(argument)) >= 0;
          break;
        case ListPredicate::SharesListedInHalfYear:
          visible = shares && c->isListedInHalfYear(argument);
          break;
        case ListPredicate::SharesListedInQuarter:
          visible = shares && c->isListedInQuarter(argument);
          break;
        case ListPredicate::SharesListedInMonth:
          visible = shares && c->isListedInMonth(argument);
          break;
        case ListPredicate::SharesListedInYear:
          visible = shares && c->isListedInYear(argument);
          break;
        case ListPredicate::SharesListedInMonthOfDay:
          visible = shares && c->isListedInMonth(monthNo(static_cast<DayNo>(argument)));
          break;
        case ListPredicate::SharesListedInQuarterOfDay:
          visible = shares && c->isListedInQuarter(quarterNo(static_cast<DayNo>(argument)));
          break;
        case ListPredicate::SharesListedInHalfYearOfDay:
          visible = shares && c->isListedInHalfYear(halfYearNo(static_cast<DayNo>(argument)));
          break;
        case ListPredicate::SharesNotLeft: visible = shares && !c->hasLeft(); break;
        // Bank and NonBank ask only about the company, so its rights pass as well; NonBankShares
        // leaves them out.
        case ListPredicate::Bank: visible = c->isBank(); break;
        case ListPredicate::NonBank: visible = !c->isBank(); break;
        case ListPredicate::NonBankShares: visible = shares && !c->isBank(); break;
        case ListPredicate::NonBankSharesListedInHalfYear:
          visible = shares && !c->isBank() && c->isListedInHalfYear(argument);
          break;
        // Asks for the item's own number, so shares and rights are looked up separately.
        case ListPredicate::Held: visible = holdings_.holds(item.number); break;
        case ListPredicate::RightsCanBeIssued: visible = !shares && !c->hasQuotedRights(); break;
        case ListPredicate::RightsQuoted: visible = !shares && c->hasQuotedRights(); break;
      }
    }
    // Compared before the flag is overwritten, so the result tells whether any item appeared or
    // vanished.
    if (visible != item.visible) changed = true;
    item.visible = visible;
  }
  list.recount();
  return changed;
}

// ---- Changes ----
//
// Each change is one ChangeScope: every file it writes, and the SUM header when the market
// totals go stale, become one journal entry. A failure before the commit drops the change
// whole; the in-memory lists are put back where the change had already moved them.

bool Database::addCompany(const std::string& name, std::int32_t shares, Real circulationPercent,
                          Real issuePrice, Real nominalPrice, DayNo entryDate, bool bank,
                          int floor) {
  int number = nextCompanyNumber();
  if (!validCompanyNumber(number)) {
    ShowStatus(190, true);
    return false;
  }
  // Room is made before anything changes, so the additions to these lists below, one of them after
  // the commit, need no new memory. The instrument list grows by two, shares and rights.
  if (!roomForOneMore(companyOrder_) || !roomForOneMore(companies_) ||
      !roomForOneMore(instrumentOrder_, 2))
    return false;
  auto created = std::make_unique<Company>(folder_, static_cast<InstrumentNo>(number));
  created->setName(name);
  // Company::load accepts only floors 1 to 3, so others are pulled to the nearest: 0 becomes 1 and
  // 7 becomes 3.
  created->setFloor(std::clamp(floor, 1, 3));
  created->setRightsFloor(3);
  created->setBank(bank);
  CompanyEvent entry;
  entry.kind = EventKind::Entry;
  entry.date = entryDate;
  entry.shares = shares;
  entry.circulationPercent = circulationPercent;
  entry.issuePrice = issuePrice;
  entry.nominalPrice = nominalPrice;
  created->mutableEvents().push_back(entry);

  // The company's files and the SUM file that names them appear together.
  ChangeScope change(folder_);
  change.of(sum_);
  companyOrder_.push_back(static_cast<InstrumentNo>(number));
  instrumentOrder_.push_back(static_cast<InstrumentNo>(number));
  instrumentOrder_.push_back(static_cast<InstrumentNo>(number + 1));
  // The next number skips the rights number. deleteCompany does not lower it, so a deleted
  // company's number and file names are not given out again.
  putI16(sum_.headerData() + kNextNumberOffset, static_cast<std::int16_t>(number + 2));
  // The empty files are needed too, because Company::load expects all four headers. The first step
  // that fails stops the rest.
  bool ok = created->ltdFile().rewrite(created->encodedEvents(), 0) &&
            created->sharesFile().rewrite({}, 0) && created->rightsFile().rewrite({}, 0) &&
            created->finFile().rewrite({}, 0) && writeSum(change) && commitOrReport(change);
  if (!ok) {
    companyOrder_.pop_back();
    instrumentOrder_.resize(instrumentOrder_.size() - 2);
    return false;
  }
  // The company becomes visible to lookups only once its files are committed.
  companies_.push_back(std::move(created));
  indexCompanies();
  return true;
}

bool Database::renameCompany(InstrumentNo no, const std::string& name) {
  Company& c = mustFind(no, 26);
  ChangeScope change(folder_);
  // The header is named to the change before it is edited, as elsewhere here; this method itself
  // does not restore the old name on failure.
  change.of(c.ltdFile());
  c.setName(name);
  return c.ltdFile().writeHeader() && commitOrReport(change);
}

bool Database::reorder(const std::vector<InstrumentListItem>& orderedItems, bool sortedFlag,
                       bool groupedFlag) {
  bool sumChanged = sortedFlag != sortedByName() || groupedFlag != groupedByFloor();
  std::vector<InstrumentNo> order;
  for (const InstrumentListItem& item : orderedItems) order.push_back(item.number);
  // The caller must pass exactly the known instruments in a new order. Comparing sorted copies
  // catches a missing, extra or repeated number before anything is changed.
  std::vector<InstrumentNo> a = order, b = instrumentOrder_;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b) FatalError(27);
  bool orderChanged = order != instrumentOrder_;
  ChangeScope change(folder_);
  std::vector<Company*> floorsChanged;
  for (const InstrumentListItem& item : orderedItems) {
    Company& c = mustFind(item.number, 28);
    // An item with a floor outside 1 to 3 leaves the stored floor as it is.
    if (item.floor < 1 || item.floor > 3) continue;
    int current = (item.number & 1) ? c.rightsFloor() : c.floor();
    if (current == item.floor) continue;
    change.of(c.ltdFile());
    if (item.number & 1)
      c.setRightsFloor(item.floor);
    else
      c.setFloor(item.floor);
    // Shares and rights share one LTD header, so a company changed on both floors is listed, and
    // its header written, once.
    if (std::find(floorsChanged.begin(), floorsChanged.end(), &c) == floorsChanged.end())
      floorsChanged.push_back(&c);
  }
  // False here means that there was nothing to change, which status 113 tells the user; the change
  // is left without a commit.
  if (!sumChanged && !orderChanged && floorsChanged.empty()) {
    ShowStatus(113, false);
    return false;
  }
  std::vector<InstrumentNo> previousOrder = instrumentOrder_;
  change.of(sum_);
  setSumFlag(kSortedOffset, sortedFlag);
  setSumFlag(kGroupedOffset, groupedFlag);
  instrumentOrder_ = order;
  // When only floors moved, the SUM file is not rewritten.
  bool ok = !(sumChanged || orderChanged) || writeSum(change);
  for (Company* c : floorsChanged) ok = ok && c->ltdFile().writeHeader();
  if (ok && commitOrReport(change)) return true;
  instrumentOrder_ = previousOrder;
  return false;
}

bool Database::addEvent(InstrumentNo no, const CompanyEvent& event) {
  Company& c = mustFind(no, 29);
  // These kinds have their own ways in: addCompany, leaveFloor and addRights. They bring files,
  // trims or quotation blocks that a plain insertion would miss.
  if (event.kind == EventKind::Entry || event.kind == EventKind::Leave ||
      event.kind == EventKind::Rights)
    FatalError(39);
  auto& events = c.mutableEvents();
  if (!roomForOneMore(events)) return false;
  // On a day that already has events the new one goes before them: with dates 10, 20, 20, 30 a new
  // 20 lands at index 1.
  events.insert(events.begin() + c.insertPosition(event.date), event);
  if (c.writeEvents()) return true;
  events.erase(std::find(events.begin(), events.end(), event));
  return false;
}

bool Database::addRights(InstrumentNo no, DayNo date, std::int16_t ratioA, std::int16_t ratioB,
                         Real issuePrice) {
  Company& c = mustFind(no, 30);
  CompanyEvent rights;
  rights.kind = EventKind::Rights;
  rights.date = date;
  rights.rightsEnd = kNoDate;
  rights.rightsFirstSession = 0;
  rights.rightsSessionCount = 0;
  // The new block is empty and starts just past the last one, so no quotation record has to move:
  // a last block with base 30 and 12 sessions gives base 42.
  rights.rightsBase = static_cast<std::int16_t>(c.nextRightsBase());
  rights.issuePrice = issuePrice;
  rights.rightsRatioA = ratioA;
  rights.rightsRatioB = ratioB;
  auto& events = c.mutableEvents();
  if (!roomForOneMore(events)) return false;
  auto at = events.insert(events.begin() + c.insertPosition(date), rights);
  if (c.writeEvents()) return true;
  events.erase(at);
  return false;
}

bool Database::rightsLeave(InstrumentNo no, DayNo date) {
  Company& c = mustFind(no, 31);
  int last = c.lastRightsIndex();
  if (last < 0) FatalError(32);
  // The whole list is copied, because compacting can change the base of every Rights event, not
  // just the one that ends.
  std::vector<CompanyEvent> previous = c.events();
  ChangeScope change(folder_);
  bool ok = invalidateMarketTotals(change);
  CompanyEvent& rights = c.mutableEvents()[last];
  rights.rightsEnd = date;
  // Without quotations the rights file has nothing to cut, and only the end date in the LTD file
  // changes.
  if (ok && rights.rightsSessionCount > 0) {
    std::vector<std::uint8_t> old;
    ok = c.rightsFile().readAll(&old);
    cutBlockEnd(rights, sessions_.numberUpTo(date));
    ok = ok && c.rightsFile().rewrite(
                   compactRights(c.mutableEvents(), old, c.rightsFile().recordSize()), 0);
  }
  // The events are encoded after compactRights has set the new bases; encoding them earlier would
  // store old positions beside the new rights file.
  ok = ok && c.ltdFile().rewrite(c.encodedEvents(), 0) && commitOrReport(change);
  if (!ok) c.mutableEvents() = previous;
  return ok;
}

bool Database::applyLeave(Company& c, DayNo date, std::vector<std::uint8_t>& oldRights) {
  // Works inside the caller's change: it neither commits nor restores the events on failure. The
  // caller reads oldRights beforehand, while the bases still match the file.
  auto& events = c.mutableEvents();
  // A company leaves once: an earlier Leave gives way to the new one.
  if (c.hasLeft()) events.pop_back();
  // Events on or after the leave date go. With dates 10, 20, 30, 40 and a leave on 30, the
  // position is 2, so 10 and 20 stay and the Leave follows them. The position is at least 1, so
  // the Entry survives.
  int at = c.insertPosition(date);
  events.resize(at);
  CompanyEvent leave;
  leave.kind = EventKind::Leave;
  leave.date = date;
  events.push_back(leave);

  // Rights still quoted, or quoted past the leave, end with the company: rights cannot stay
  // on the floor after their shares left it.
  int lastSession = sessions_.numberUpTo(date);
  for (CompanyEvent& event : events) {
    if (event.kind != EventKind::Rights) continue;
    if (event.rightsEnd > date) event.rightsEnd = date;
    cutBlockEnd(event, lastSession);
  }
  // Blocks of Rights events removed above vanish by themselves, since compactRights copies only
  // blocks that a remaining event names.
  return c.rightsFile().rewrite(compactRights(events, oldRights, c.rightsFile().recordSize()), 0) &&
         c.ltdFile().rewrite(c.encodedEvents(), 0);
}

bool Database::writeLeaveTrims(Company& c, DayNo date) {
  std::vector<std::uint8_t> shares;
  if (!c.sharesFile().readAll(&shares)) return false;
  // The first key is taken before the rewrite replaces the header. Cutting at the end does not
  // move it.
  int sharesKey = c.sharesFile().firstKey();
  return c.sharesFile().rewrite(
             keysUpTo(c.sharesFile(), std::move(shares), sessions_.numberUpTo(date)), sharesKey) &&
         c.financials().dropMonthsAbove(monthNo(date));
}

bool Database::leaveFloor(InstrumentNo no, DayNo date) {
  Company& c = mustFind(no, 33);
  std::vector<CompanyEvent> previous = c.events();
  std::vector<std::uint8_t> oldRights;
  // Read before the change begins, so a failure here has nothing to undo.
  if (!c.rightsFile().readAll(&oldRights)) return false;
  ChangeScope change(folder_);
  bool ok = invalidateMarketTotals(change) && applyLeave(c, date, oldRights) &&
            writeLeaveTrims(c, date) && commitOrReport(change);
  if (!ok) c.mutableEvents() = previous;
  return ok;
}

bool Database::editEvent(InstrumentNo no, int index, const CompanyEvent& event, EditFlags flags) {
  Company& c = mustFind(no, 34);
  auto& events = c.mutableEvents();
  // An edit cannot change the kind of an event, since each kind is stored and trimmed in its own
  // way.
  if (index < 0 || index >= c.eventCount() || events[index].kind != event.kind) FatalError(35);
  std::vector<CompanyEvent> previous = events;
  std::vector<std::uint8_t> oldRights;
  ChangeScope change(folder_);
  bool ok = true;

  // The Entry is record 0 and no other record is affected, so that one record is overwritten in
  // place.
  if (event.kind == EventKind::Entry && !flags.entryMovedLater) {
    events[0] = event;
    std::uint8_t record[kEventRecordSize];
    event.encode(record);
    ok = c.ltdFile().write(0, 1, record, false);
  } else if (event.kind == EventKind::Entry) {
    ok = c.rightsFile().readAll(&oldRights) && invalidateMarketTotals(change);
    // The Entry moves forward past every event dated on or before its new date; those go.
    std::size_t keepFrom = 1;
    // With the Entry on 10, events on 20, 30 and 40 and a new entry date of 30, keepFrom ends at
    // 3, so 20 and 30 go. A Leave stops the loop and stays, whatever its date.
    while (keepFrom < events.size() && events[keepFrom].date <= event.date &&
           events[keepFrom].kind != EventKind::Leave)
      ++keepFrom;
    events.erase(events.begin() + 1, events.begin() + static_cast<std::ptrdiff_t>(keepFrom));
    events[0] = event;
    ok = ok &&
         c.rightsFile().rewrite(compactRights(events, oldRights, c.rightsFile().recordSize()), 0) &&
         c.ltdFile().rewrite(c.encodedEvents(), 0);
    std::vector<std::uint8_t> shares;
    ok = ok && c.sharesFile().readAll(&shares);
    auto dropBelow = [](RecordFile& file, std::vector<std::uint8_t>& records, int key) {
      int first = file.firstKey();
      if (file.count() == 0 || first >= key) return first;
      // Returns the first key after the cut. With first key 100 and 50 records, key 120 drops 20
      // and returns 120, while key 200 drops all 50 and returns 150.
      int drop = std::min(key - first, file.count());
      records.erase(records.begin(),
                    records.begin() + static_cast<std::ptrdiff_t>(drop) * file.recordSize());
      return first + drop;
    };
    if (ok) {
      // This needs its own statement: it shortens shares, and the rewrite below must see the
      // shortened records together with the new key.
      int sharesKey =
          dropBelow(c.sharesFile(), shares, sessions_.firstSessionOnOrAfter(event.date));
      ok = c.sharesFile().rewrite(shares, sharesKey) &&
           c.financials().dropMonthsBelow(monthNo(event.date));
    }
  } else if (event.kind == EventKind::Leave && !flags.leaveMovedEarlier) {
    // The confirmed date does not call for trimming, so only the event list is written.
    events[index] = event;
    ok = c.writeEvents();
  } else if (event.kind == EventKind::Leave) {
    ok = c.rightsFile().readAll(&oldRights) && invalidateMarketTotals(change);
    // The old Leave is taken out first; applyLeave then places the new one and drops the events
    // from its date on.
    events.erase(events.begin() + index);
    ok = ok && applyLeave(c, event.date, oldRights) && writeLeaveTrims(c, event.date);
  } else if (event.kind == EventKind::Rights) {
    CompanyEvent edited = event;
    // The block is the store's own: the dialog edits dates, ratio and price only.
    edited.rightsBase = events[index].rightsBase;
    edited.rightsSessionCount = events[index].rightsSessionCount;
    edited.rightsFirstSession = events[index].rightsFirstSession;
    // Kept because the slot is overwritten below, and only a start later than this one calls for a
    // cut at the front.
    DayNo oldStart = events[index].date;
    if (flags.rightsRangeChanged) {
      ok = c.rightsFile().readAll(&oldRights) && invalidateMarketTotals(change);
      if (edited.rightsEnd != kNoDate) cutBlockEnd(edited, sessions_.numberUpTo(edited.rightsEnd));
      if (edited.date > oldStart)
        cutBlockStart(edited, sessions_.firstSessionOnOrAfter(edited.date));
    }
    events[index] = edited;
    // Sorted before compactRights runs, since that lays the blocks out in list order.
    settle(events, index);
    if (ok && flags.rightsRangeChanged)
      ok = c.rightsFile().rewrite(compactRights(events, oldRights, c.rightsFile().recordSize()), 0);
    ok = ok && c.ltdFile().rewrite(c.encodedEvents(), 0);
  } else {
    events[index] = event;
    settle(events, index);
    ok = c.writeEvents();
  }
  ok = ok && commitOrReport(change);
  // events refers to the company's own list, so this puts back dates, bases and removed events at
  // once.
  if (!ok) events = previous;
  return ok;
}

bool Database::deleteEvent(InstrumentNo no, int index) {
  Company& c = mustFind(no, 36);
  // The Entry must stay record 0, so deleting it is refused with a status message, while an index
  // outside the list is fatal.
  if (index == 0) {
    ShowStatus(156, true);
    return false;
  }
  auto& events = c.mutableEvents();
  if (index < 0 || index >= c.eventCount()) FatalError(37);
  std::vector<CompanyEvent> previous = events;
  CompanyEvent removed = events[index];
  ChangeScope change(folder_);
  bool ok = true;
  // Only a Rights event with quotations touches the rights file. Deleting a Leave removes just the
  // event: quotations and financial months cut when the company left do not come back.
  if (removed.kind != EventKind::Rights || removed.rightsSessionCount == 0) {
    events.erase(events.begin() + index);
    ok = c.writeEvents();
  } else {
    std::vector<std::uint8_t> oldRights;
    ok = c.rightsFile().readAll(&oldRights) && invalidateMarketTotals(change);
    // Removing the event is enough to drop its block. With blocks of 10, 5 and 8 records, deleting
    // the second moves the third from base 15 to base 10.
    events.erase(events.begin() + index);
    ok = ok &&
         c.rightsFile().rewrite(compactRights(events, oldRights, c.rightsFile().recordSize()), 0) &&
         c.ltdFile().rewrite(c.encodedEvents(), 0);
  }
  ok = ok && commitOrReport(change);
  if (!ok) events = previous;
  return ok;
}

bool Database::deleteCompany(InstrumentNo no) {
  Company& c = mustFind(no, 38);
  // Copied because the Company is destroyed below, before the stores are told to forget this
  // number.
  InstrumentNo number = c.number();
  std::size_t position = 0;
  while (companyOrder_[position] != number) ++position;

  std::vector<InstrumentNo> companies = companyOrder_;
  std::vector<InstrumentNo> instruments = instrumentOrder_;
  ChangeScope change(folder_);
  change.of(sum_);
  companyOrder_.erase(companyOrder_.begin() + static_cast<std::ptrdiff_t>(position));
  // Ignoring the lowest bit removes both the shares and the rights.
  std::erase_if(instrumentOrder_, [&](InstrumentNo i) { return (i & ~1) == number; });
  setSumFlag(kMarketTotalsOffset, false);

  // One change: the SUM file, the holdings, aliases and formations without the company, and
  // its four files deleted, so no state names a company whose files are gone.
  bool ok = writeSum(change);
  // Encodes the store without the company but leaves its memory alone until the commit. An equal
  // size means that nothing was removed, so the file is not rewritten.
  std::vector<std::uint8_t> holdings = holdings_.encodedWithoutCompany(number);
  if (ok &&
      static_cast<int>(holdings.size()) != holdings_.file().count() * holdings_.file().recordSize())
    ok = holdings_.file().rewrite(holdings, 0);
  std::vector<std::uint8_t> aliases = aliases_.encodedWithoutCompany(number);
  if (ok &&
      static_cast<int>(aliases.size()) != aliases_.file().count() * aliases_.file().recordSize())
    ok = aliases_.file().rewrite(aliases, 0);
  ok = ok && formations_.writeWithoutCompany(number) && c.ltdFile().remove() &&
       c.sharesFile().remove() && c.rightsFile().remove() && c.finFile().remove() &&
       commitOrReport(change);
  if (!ok) {
    companyOrder_ = companies;
    instrumentOrder_ = instruments;
    return false;
  }
  // Memory follows only after the commit. Later companies move down one place, so the index is
  // rebuilt at once.
  companies_.erase(companies_.begin() + static_cast<std::ptrdiff_t>(position));
  indexCompanies();
  holdings_.forgetCompany(number);
  aliases_.forgetCompany(number);
  formations_.forgetCompany(number);
  return true;
}

}  // namespace meron
