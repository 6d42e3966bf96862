// HoldingsStore: the user's share account, the CAS file: one 6-byte record per instrument held
// (i16 instrument, i32 shares, always above 0, in order of first purchase) and the cash balance,
// an extended real in the header data (offset 12). Read whole when the database opens; every
// trade or cash change is written before it returns, a trade with its cash in one step, so a
// crash leaves the account before or after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

struct Holding {
  InstrumentNo instrument = kNoInstrument;
  std::int32_t shares = 0;
  bool operator==(const Holding&) const = default;
};

class HoldingsStore {
 public:
  // Whether a company number (even) belongs to the database.
  using CompanyTest = std::function<bool(InstrumentNo company)>;

  explicit HoldingsStore(DataFolder& folder);

  // False, with `why`, when the file is missing or damaged: a holding of an instrument whose
  // company is unknown, a count not above 0, an instrument held twice, a balance that is no
  // number.
  bool load(const CompanyTest& isCompany, std::string* why);
  RecordFile& file() { return cas_; }

  const std::vector<Holding>& holdings() const { return holdings_; }
  int holdingCount() const { return static_cast<int>(holdings_.size()); }
  bool holds(InstrumentNo no) const;
  // FATAL 71 when the instrument is not held.
  std::int32_t sharesHeld(InstrumentNo no) const;

  Real cash() const;
  // Stores the balance and writes the header; a value that is not a number is refused with
  // status 108.
  bool setCash(Real x);
  // cash + x, never below 0.
  bool addCash(Real x);

  // A purchase (`buy`) or a sale of `shares` at `price`; with `changeCash` the balance falls
  // (purchase) or rises (sale) by shares x price, never below 0. Selling an instrument not held
  // is FATAL 70; a sale of every share held removes the holding. Refused with status 178 (the
  // shares held) for a sale of more than are held, with 126 (the allowed range of shares) when
  // shares is below 1 or a purchase would take the holding past the 32-bit count, with 108
  // when the cash is to change by an unknown price, with 110 when memory runs out; a refusal
  // changes nothing.
  bool trade(InstrumentNo no, Real price, std::int32_t shares, bool buy, bool changeCash);

  // Drops the holdings of a company's shares and rights and rewrites the file.
  bool removeHoldingsOfCompany(InstrumentNo company);
  // For a change that also touches other files: the CAS records without the company's
  // holdings, and, once they were written, the same change in memory.
  std::vector<std::uint8_t> encodedWithoutCompany(InstrumentNo company) const;
  void forgetCompany(InstrumentNo company);

  static std::vector<std::uint8_t> encode(const std::vector<Holding>& holdings);

 private:
  bool commit(std::vector<Holding> holdings, Real cash);

  RecordFile cas_;
  std::vector<Holding> holdings_;
};

}  // namespace meron
