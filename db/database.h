// Database: the root of every store of one data folder. It owns the folder (db/data_folder.h)
// with its journal, the SUM file with the company and instrument order lists, one Company per
// company with its files and events, the session index, and the small stores (holdings,
// aliases, formations). Every change is one change of the journal, durable before it returns,
// however many files it touches, so a crash or a power cut leaves the database as it was before
// the change or as it is after it; the in-memory copies are the authority while the program
// runs. Several databases can be open in one process, each on its own folder; a folder has one
// writer at a time (a read-only database sees what the journal held when it was opened).
//
// The checks of event dates (db/event_rules.h) are the callers' business: a change assumes
// its arguments passed them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/aliases_store.h"
#include "db/company.h"
#include "db/data_folder.h"
#include "db/derived_state.h"
#include "db/formations_store.h"
#include "db/holdings_store.h"
#include "db/instrument_list.h"
#include "db/record_file.h"
#include "db/session_index.h"
#include "util/status.h"
#include "util/types.h"

namespace meron {

class ChangeScope;
class FileLayer;
struct NewSession;
struct QuoteBatch;
enum class BatchResult;
struct QuoteBlock;
struct QuoteRecord;
struct QuotedRange;
struct SeriesColumns;
struct SessionEntry;
struct SessionRecord;

class Database {
 public:
  // Result codes of open().
  static constexpr int kOpened = 0;
  static constexpr int kNoMemory = 1;
  static constexpr int kDamaged = 2;
  static constexpr int kFailed = 4;  // the system failed an operation

  // The highest company number: file numbers have four digits and the rights take number + 1.
  static constexpr int kLastCompanyNumber = 9998;

  // `dataDirectory` is the folder that holds DANE. The database owns it: every file it reads
  // or writes is a file of that folder, through `files` (the system's when null). A read-only
  // database writes nothing, ever: its changes (a cache filled, formations stored) stay in
  // memory.
  explicit Database(std::string dataDirectory,
                    DataFolder::Access access = DataFolder::Access::ReadWrite,
                    FileLayer* files = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Installs an empty database: DIR/DANE with the five files of number 0 (count 0, next company
  // number 100), built beside it and renamed into place (db/staged_install.h). Refuses (false,
  // with `why`) when DANE already holds a file. Touches no other folder and nothing of an open
  // database.
  static bool installEmpty(const std::string& dataDirectory, std::string* why);
  // The same through `files`, and, when `fill` is given, with what it adds through the stores
  // of the new database before it is renamed into place (with durable writes off: a build that
  // fails is thrown away whole). Failed status 81 with what went wrong.
  static Status install(const std::string& dataDirectory, FileLayer& files,
                        const std::function<Status(Database&)>& fill = nullptr);

  // Completes the changes the journal holds (db/journal.h), then loads and checks every file.
  // Never ends the program on a damaged file, and writes nothing when it finds one: it returns
  // kDamaged, status() is message 83 with the file and what is wrong, and problem() says the
  // same in one line. kFailed when the system failed an operation.
  int open();
  const std::string& problem() const { return problem_; }
  const Status& status() const { return status_; }
  const std::string& dataDirectory() const { return folder_.root(); }
  DataFolder& folder() { return folder_; }

  // Every file of the database (as open() would read it, the journal's changes included) whose
  // header or length is wrong or that is missing, as "PLIK0100.LTD: reason"; empty when all are
  // sound. Needs no open(), writes nothing and touches nothing of an open database.
  static std::vector<std::string> checkFiles(const std::string& dataDirectory,
                                             FileLayer* files = nullptr);

  // Carries the changes out into the record files, flushes them and clears the journal (also
  // done when the database closes). Several changes made inside one ChangeScope on folder()
  // become one change.
  bool checkpoint();

  // ---- Companies ----
  Company* company(InstrumentNo no);  // the low bit is ignored; null when unknown
  const Company* company(InstrumentNo no) const;
  int companyCount() const { return static_cast<int>(companies_.size()); }
  Company& companyAt(int position) { return *companies_[position]; }
  const Company& companyAt(int position) const { return *companies_[position]; }
  // The company of that name, letter case ignored, an exact match first (findByName).
  Company* companyByName(const std::string& name);
  std::string instrumentName(InstrumentNo no) const;
  // The names of 94 (none), 96 (WIG) and 98 (WIG20), which need no database; empty otherwise.
  static std::string fixedInstrumentName(InstrumentNo no);
  // A name as read from an import file, through the aliases: an alias of an instrument gives
  // its display name, one marked to be skipped an empty text and false, any other name itself.
  bool resolveName(const std::string& name, std::string* out) const;
  const std::vector<InstrumentNo>& companyOrder() const { return companyOrder_; }
  const std::vector<InstrumentNo>& instrumentOrder() const { return instrumentOrder_; }
  int nextCompanyNumber() const;

  InstrumentList instrumentList(bool sorted) const;
  bool filter(InstrumentList& list, ListPredicate predicate, int argument) const;

  // Each returns true on success. Refusals show their status message (110, 113, 156, 190) and
  // return false; file failures are reported to the application. An unknown company number or
  // an impossible event index is an internal inconsistency (FatalError 26 to 39).
  bool addCompany(const std::string& name, std::int32_t shares, Real circulationPercent,
                  Real issuePrice, Real nominalPrice, DayNo entryDate, bool bank, int floor);
  bool renameCompany(InstrumentNo no, const std::string& name);
  bool reorder(const std::vector<InstrumentListItem>& orderedItems, bool sortedFlag,
               bool groupedFlag);
  bool addEvent(InstrumentNo no, const CompanyEvent& event);  // Issue, Split, Dividend, Circulation
  bool addRights(InstrumentNo no, DayNo date, std::int16_t ratioA, std::int16_t ratioB,
                 Real issuePrice);
  bool rightsLeave(InstrumentNo no, DayNo date);
  bool leaveFloor(InstrumentNo no, DayNo date);
  bool editEvent(InstrumentNo no, int index, const CompanyEvent& event, EditFlags flags);
  bool deleteEvent(InstrumentNo no, int index);  // never record 0
  bool deleteCompany(InstrumentNo no);

  // SUM header flags.
  bool marketTotalsValid() const;
  bool sortedByName() const;
  bool groupedByFloor() const;
  // Writes the SUM header when the flag changes.
  bool setMarketTotalsValid(bool valid);

  // ---- Sessions and quotations (db/sessions.h; n is a session number) ----
  bool addSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                  const std::vector<QuoteRecord>& quotes, const std::vector<std::int16_t>& entered);
  bool addSessions(const std::vector<NewSession>& sessions, const InstrumentList& instruments);
  bool editSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                   const std::vector<QuoteRecord>& quotes,
                   const std::vector<std::int16_t>& changed);
  bool deleteSession(int n);
  // The whole batch as one change (db/quote_batch.h); Failed after a failure was reported.
  BatchResult storeQuoteBatch(const QuoteBatch& batch,
                              const std::function<bool(int, int)>& progress);
  bool series(InstrumentNo no, int fromSession, int n, std::vector<Real>* prices,
              std::vector<Real>* turnovers, std::vector<std::int16_t>* notes = nullptr);
  bool readSeries(InstrumentNo no, int fromSession, int n, const SeriesColumns& out);
  bool readQuoteBlocks(InstrumentNo no, int fromSession, int n,
                       const std::function<void(const QuoteBlock&)>& each);
  bool quotesOfSession(int n, const InstrumentList& list, std::vector<QuoteRecord>* out);
  bool loadSessionEntry(SessionEntry* entry);
  bool quoteOf(InstrumentNo no, int n, QuoteRecord* out);
  bool lastQuote(InstrumentNo no, QuoteRecord* out, DayNo* date);
  QuotedRange quotedRange(InstrumentNo no) const;
  bool sessionTotals(int fromSession, int n, std::vector<Real>* turnovers,
                     std::vector<std::int32_t>* orders);
  bool ensureMarketTotals();

  // ---- The other stores ----
  SessionIndex& sessions() { return sessions_; }
  const SessionIndex& sessions() const { return sessions_; }
  HoldingsStore& holdings() { return holdings_; }
  const HoldingsStore& holdings() const { return holdings_; }
  AliasesStore& aliases() { return aliases_; }
  const AliasesStore& aliases() const { return aliases_; }
  FormationsStore& formations() { return formations_; }
  const FormationsStore& formations() const { return formations_; }

  RecordFile& sumFile() { return sum_; }

  // The state of type State (a DerivedState constructible from the database) that a layer
  // above keeps of this database, made on first use.
  template <typename State>
  State& derived() {
    for (const std::unique_ptr<DerivedState>& state : derived_)
      if (auto* found = dynamic_cast<State*>(state.get())) return *found;
    return static_cast<State&>(*derived_.emplace_back(std::make_unique<State>(*this)));
  }

 private:
  int loadSum();
  int loadCompanies();
  int damaged(const std::string& file, const std::string& what);
  std::vector<std::uint8_t> encodedSum() const;
  bool writeSum(ChangeScope& change);
  // Clears the market totals valid flag as part of the change (nothing when already clear).
  bool invalidateMarketTotals(ChangeScope& change);
  void setSumFlag(int offset, bool value);
  Company& mustFind(InstrumentNo no, int fatalCode);
  // The leave-floor procedure on the event list and the rights blocks (`oldRights`: the rights
  // file as it is), writing the LTD and rights files.
  bool applyLeave(Company& company, DayNo date, std::vector<std::uint8_t>& oldRights);
  // Writes the share quotations and financial months cut after the leave date.
  bool writeLeaveTrims(Company& company, DayNo date);

  DataFolder folder_;  // first: every file below takes its paths from it
  std::string problem_;
  Status status_;
  RecordFile sum_;
  std::vector<InstrumentNo> companyOrder_;           // company numbers in creation order
  std::vector<InstrumentNo> instrumentOrder_;        // all 2n instrument numbers in display order
  std::vector<std::unique_ptr<Company>> companies_;  // in company-list position
  std::vector<int> positions_;  // per (number - 100) / 2 its position in companies_, -1 for none
  void indexCompanies();
  SessionIndex sessions_;
  HoldingsStore holdings_;
  AliasesStore aliases_;
  FormationsStore formations_;
  // The bytes of the quotation reads (readQuoteBlocks, the market totals), kept from one read to the
  // next: a chart or an export reads series after series, the totals every file, and fresh
  // memory for each would cost its pages' faults every time. quoteBytes(size) gives room for
  // at least `size` bytes, its contents undefined.
  std::uint8_t* quoteBytes(std::size_t size);
  std::unique_ptr<std::uint8_t[]> seriesBytes_;
  std::size_t seriesRoom_ = 0;
  // Last, so that it goes first: it may refer to everything above.
  std::vector<std::unique_ptr<DerivedState>> derived_;
};

}  // namespace meron
