// Database: the single root of every store, opened once at start. It owns the SUM file with
// the company and instrument order lists, one Company per company with its files and events,
// the session index, and the small stores (holdings, formations, aliases). Every change is
// written through to the files before it returns; the in-memory copies are the authority while
// the program runs. Multi-file changes are ordered so that a crash leaves the old or the new
// database (company files exist before the SUM file names them; SUM is rewritten before files
// are deleted).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/company.h"
#include "db/instrument_list.h"
#include "db/record_file.h"
#include "db/session_index.h"
#include "util/types.h"

namespace meron {

struct QuoteRecord;  // db/quote_record.h

class Database {
 public:
  // Result codes of open().
  static constexpr int kOpened = 0;
  static constexpr int kNoMemory = 1;
  static constexpr int kDamaged = 2;

  // `dataDirectory` is the folder that holds DANE.
  explicit Database(std::string dataDirectory);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The one open database of the program (set by the constructor, cleared by the destructor).
  static Database* instance();

  // Installs an empty database: DIR/DANE with the five files of number 0 (count 0, next company
  // number 100). Refuses (false, with `why`) when DANE already holds any of them.
  static bool installEmpty(const std::string& dataDirectory, std::string* why);

  int open();
  const std::string& dataDirectory() const { return dataDirectory_; }

  // ---- Companies (db/database.cpp, db/company.cpp) ----
  Company* company(InstrumentNo no);  // the low bit is ignored; null when unknown
  const Company* company(InstrumentNo no) const;
  int companyCount() const { return static_cast<int>(companies_.size()); }
  Company& companyAt(int position) { return *companies_[position]; }
  const Company& companyAt(int position) const { return *companies_[position]; }
  Company* companyByName(const std::string& name);
  std::string instrumentName(InstrumentNo no) const;
  const std::vector<InstrumentNo>& instrumentOrder() const { return instrumentOrder_; }
  int nextCompanyNumber() const;

  InstrumentList instrumentList(bool sorted) const;
  bool filter(InstrumentList& list, ListPredicate predicate, int argument) const;

  bool addCompany(const std::string& name, std::int32_t shares, Real circulationPercent,
                  Real issuePrice, Real nominalPrice, DayNo entryDate, bool bank, int floor);
  bool renameCompany(InstrumentNo no, const std::string& name);
  bool reorder(const std::vector<InstrumentListItem>& orderedItems, bool sortedFlag,
               bool groupedFlag);
  bool addEvent(InstrumentNo no, const CompanyEvent& event);
  bool addRights(InstrumentNo no, DayNo date, std::int16_t ratioA, std::int16_t ratioB,
                 Real issuePrice);
  bool rightsLeave(InstrumentNo no, DayNo date);
  bool leaveFloor(InstrumentNo no, DayNo date);
  bool editEvent(InstrumentNo no, int index, const CompanyEvent& event, EditFlags flags);
  bool deleteEvent(InstrumentNo no, int index);
  bool deleteCompany(InstrumentNo no);

  // SUM header flags.
  bool marketTotalsValid() const;
  bool sortedByName() const;
  bool groupedByFloor() const;
  bool setMarketTotalsValid(bool valid);

  // ---- Sessions and quotations (db/sessions.cpp) ----
  SessionIndex& sessions() { return sessions_; }
  const SessionIndex& sessions() const { return sessions_; }

  RecordFile& sumFile() { return sum_; }

 private:
  bool loadCompanies();
  bool writeSumRecords();

  std::string dataDirectory_;
  RecordFile sum_;
  std::vector<InstrumentNo> companyOrder_;     // company numbers in creation order
  std::vector<InstrumentNo> instrumentOrder_;  // all 2n instrument numbers in display order
  std::vector<std::unique_ptr<Company>> companies_;  // in company-list position
  SessionIndex sessions_;
};

}  // namespace meron
