// MarketData: what the market windows read across every company, kept in memory beside the
// database it comes from (Database::derived) and brought up to date from what changed instead
// of being counted again for every window: the breadth of every session of the market
// (quotedRange(96)), how many share and rights prices rose, fell and stayed against their
// previous quoted session (each company's shares split-adjusted to its own last quotation, each
// rights block to its last session), and the A/D line built from it. The exchange turnover and
// the orders of the sessions are the session records' (Database::sessionTotals), which the
// database keeps itself.
//
// The breadth is counted company by company from the prices alone (nothing else of a quotation
// is decoded), and each company's part is kept with the versions of the files it was counted
// from (RecordFile::version()) and the session numbers it depends on (its counted ranges, the
// last session before each of its splits): after a change only the companies whose files or
// split boundaries moved are counted again, and a company gone from the database takes its part
// with it. Filling it writes nothing.
//
// The figures are exactly those of counting every company anew: the counts are whole numbers,
// so taking a company's part out and putting its new part in changes nothing else, and the line
// is built from the counts in the same steps.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "db/derived_state.h"
#include "util/types.h"

namespace meron {

class Company;
class Database;

class MarketData : public DerivedState {
 public:
  struct Breadth {
    int advances = 0;
    int declines = 0;
    int unchanged = 0;
    bool operator==(const Breadth&) const = default;
  };

  explicit MarketData(Database& database);
  ~MarketData() override;

  // The market data of `database`, made on first use.
  static MarketData& of(Database& database);

  // Brings the breadth and the A/D line up to date; false when a read failed (reported): what
  // was counted stays, the rest is counted at the next update.
  bool updateBreadth();
  // The sessions the breadth and the line cover (the market's first to last session; count 0
  // for a market without sessions), valid after updateBreadth().
  int first() const { return first_; }
  int count() const { return static_cast<int>(line_.size()); }
  // By session of that range: index k for session first() + k.
  const std::vector<Breadth>& breadth() const { return rangeBreadth_; }
  // AD(first) = 0; every later session adds the square root of 100 x (advances - declines) /
  // (unchanged + 1), or takes that of its negative.
  const std::vector<Real>& advanceDeclineLine() const { return line_; }
  // How many companies the last update counted again.
  int lastCounted() const { return lastCounted_; }

 private:
  // What one company adds to the breadth, and what it was counted from.
  struct CompanyPart {
    // The versions of its share, rights and event files.
    std::uint64_t shares = 0;
    std::uint64_t rights = 0;
    std::uint64_t events = 0;
    // The session numbers the counting depended on (sessionInputs()).
    std::vector<int> inputs;
    // Counted runs of sessions: the moves of sessions first + 1 ... first + moves.size() - 1
    // (moves[0], the run's first session, only gives the first price to compare with).
    struct Run {
      int first = 0;
      std::vector<std::int8_t> moves;
    };
    std::vector<Run> runs;
    bool seen = false;
  };
  // Counts the company's runs into `part` and adds them to the totals; false (nothing added)
  // when a read failed.
  bool countCompany(Company& company, CompanyPart& part);
  // Counts the run of sessions from ... to whose records bytes_ holds, split-adjusted to
  // session upTo, into `part` and the totals.
  void countRun(const Company& company, int from, int to, int upTo, CompanyPart& part);
  // Adds (sign 1) or takes out (sign -1) a part, or a run of one, counted before.
  void addPart(const CompanyPart& part, int sign);
  void addRun(const CompanyPart::Run& run, int sign);
  std::vector<int> sessionInputs(const Company& company) const;
  void buildLine();

  Database& database_;
  std::map<InstrumentNo, CompanyPart> parts_;
  // By session number (index s - 1): the sums of every company's part.
  std::vector<int> advances_;
  std::vector<int> declines_;
  std::vector<int> unchanged_;
  std::uint64_t breadthSessionsVersion_ = 0;
  bool lineStale_ = true;
  int lastCounted_ = 0;
  int first_ = 0;
  std::vector<Breadth> rangeBreadth_;
  std::vector<Real> line_;

  // Reused for every company's prices.
  std::vector<std::uint8_t> bytes_;
  std::vector<Real> prices_;
};

}  // namespace meron
