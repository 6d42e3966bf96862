// Company: one listed company: its number (shares) and number + 1 (rights), the LTD header data
// (name, floors, bank flag), the dated event list in memory, and its four record files: LTD
// (events), NOT (share quotations), NOT number + 1 (rights quotation blocks), FIN (financial
// months). Queries answer from memory; the Database makes every change and writes it through.
//
// Event list invariants: record 0 is the only Entry; dates ascend; a Leave, if any, is last; the
// rights blocks lie one after another in the rights NOT file in event order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/company_event.h"
#include "db/financial_store.h"
#include "db/record_file.h"
#include "util/types.h"

namespace meron {

// How an edited event is confirmed (Database::editEvent): each flag stands for the question the
// dialog asked and the user accepted.
struct EditFlags {
  bool entryMovedLater = false;     // message 724: events before the new entry date go
  bool leaveMovedEarlier = false;   // message 723: the leave-floor procedure runs again
  bool rightsRangeChanged = false;  // message 725: quotations outside the new range go
};

struct DividendsOfYear {
  Real sum = 0;
  int financialYear = kUnknown16;  // year index (0 = 1990), the year paid for; kUnknown16 when none
};

class Company {
 public:
  // The company's files are those of `folder`, which must outlive it.
  Company(DataFolder& folder, InstrumentNo number);
  Company(const Company&) = delete;
  Company& operator=(const Company&) = delete;

  InstrumentNo number() const { return number_; }
  InstrumentNo rightsNumber() const { return static_cast<InstrumentNo>(number_ + 1); }

  // LTD header data; the setters change memory only (Database writes the header).
  std::string name() const;
  int floor() const;
  int rightsFloor() const;
  bool isBank() const;
  void setName(const std::string& name);
  void setFloor(int floor);
  void setRightsFloor(int floor);
  void setBank(bool bank);

  RecordFile& ltdFile() { return ltd_; }
  RecordFile& sharesFile() { return shares_; }
  RecordFile& rightsFile() { return rights_; }
  RecordFile& finFile() { return financials_.file(); }
  const RecordFile& ltdFile() const { return ltd_; }
  const RecordFile& sharesFile() const { return shares_; }
  const RecordFile& rightsFile() const { return rights_; }
  const RecordFile& finFile() const { return financials_.file(); }
  // The financial statements (the FIN file).
  FinancialStore& financials() { return financials_; }
  const FinancialStore& financials() const { return financials_; }

  // Loads the four headers and all events and checks them (floors 1 to 3, record 0 the only
  // Entry, a Leave only last, known kinds, rights blocks inside the rights file). False when
  // anything is missing or damaged, with the file's name and what is wrong; nothing on the way
  // there ends the program.
  bool load(std::string* file, std::string* why);

  // ---- Events ----
  int eventCount() const { return static_cast<int>(events_.size()); }
  EventKind eventKind(int index) const { return events_[index].kind; }
  CompanyEvent copyEvent(int index) const { return events_[index]; }
  const std::vector<CompanyEvent>& events() const { return events_; }
  // For the session store, which moves rights blocks: change the list, then writeEvents().
  std::vector<CompanyEvent>& mutableEvents() { return events_; }
  // The whole event list as LTD records.
  std::vector<std::uint8_t> encodedEvents() const;
  // Rewrites the LTD file (header and all events) from memory: one change, or part of the one
  // open on the folder.
  bool writeEvents();

  // Where a new event of that date goes: before the first record from index 1 dated on or
  // after it, else at the end.
  int insertPosition(DayNo date) const;

  // ---- Queries ----
  DayNo entryDate() const;  // FatalError(5) when record 0 is not an Entry
  DayNo leaveDate() const;  // kNoDate when the company has not left
  bool hasLeft() const { return leaveDate() != kNoDate; }
  bool isListed(DayNo date) const;
  bool isListedInMonth(int month) const;
  bool isListedInQuarter(int quarter) const;
  bool isListedInHalfYear(int halfYear) const;
  bool isListedInYear(int yearIndex) const;

  // Shares outstanding after every Entry, Issue and Split dated on or before `date`; kMissingValue
  // when a needed count is unknown. Counted exactly in 64 bits: a count beyond the 32 bits of
  // the stored fields is still returned exactly, never wrapped.
  Real sharesAt(DayNo date) const;
  Real circulationAt(DayNo date) const;          // percent; 100 when none is known
  Real splitFactor(DayNo from, DayNo to) const;  // product of the ratios of splits in [from, to]
  // The dividends paid in the year of the last Dividend before the reference date.
  DividendsOfYear dividendsOfYear(DayNo referenceDate) const;
  // By year: the reference date is 1 December of the year (0 = 1990).
  DividendsOfYear dividendsForYear(int yearIndex) const;

  int rightsCovering(DayNo date) const;  // index of the Rights event covering the day, or -1
  int rightsIssueCount() const;
  bool hasQuotedRights() const;  // a Rights event with end date kNoDate
  int lastRightsIndex() const;   // -1 when none
  int nextRightsBase() const;    // base + count of the last Rights event, 0 when none

 private:
  bool loadEvents(std::string* why);

  InstrumentNo number_;
  RecordFile ltd_;
  RecordFile shares_;
  RecordFile rights_;
  FinancialStore financials_;
  std::vector<CompanyEvent> events_;
};

// The company presentation line of one event, e.g. "3" + date + tab + name + tab + text; the
// running totals carry the shares and circulation from one event to the next (start them from
// kMissingValue). A line is at most 255 bytes (Windows-1250), cut there if the values are
// absurdly long; an unknown kind is FatalError(25).
std::string describeEvent(const CompanyEvent& event, int floor, bool bank, Real& runningShares,
                          Real& runningCirculation);

}  // namespace meron
