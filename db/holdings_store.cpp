/*
 * Keeps the user's share account in memory and mirrors it to one record file whose header data
 * carries the cash balance. Loading checks every record before any of it is taken over. A trade or
 * a removal builds a changed copy of the holdings and hands it to the commit step, which rewrites
 * the file first and replaces the list in memory only on success. The balance has no field of its
 * own: it is read from and written into the file's header in memory, so load must run first.
 */
#include "db/holdings_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "db/journal.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {
constexpr int kHoldingSize = 6;
constexpr std::int32_t kMostShares = std::numeric_limits<std::int32_t>::max();

// Shares and rights of one company differ only in the lowest bit: 6 and 7 both mask to 6.
bool ofCompany(InstrumentNo instrument, InstrumentNo company) {
  return (instrument & ~1) == (company & ~1);
}

// A NaN fails the comparison and passes through unchanged, so setCash can still refuse it.
Real notBelowZero(Real x) { return x < 0 ? 0 : x; }
}  // namespace

HoldingsStore::HoldingsStore(DataFolder& folder) : cas_(folder, FileKind::Cas, 0) {}

// The old list is dropped at once and the new one is assigned only after the last check, so a
// failed load leaves no holdings.
bool HoldingsStore::load(const CompanyTest& isCompany, std::string* why) {
  holdings_.clear();
  std::vector<std::uint8_t> records;
  if (!cas_.loadHeader() || !cas_.readAll(&records)) {
    *why = "header or length wrong";
    return false;
  }
  if (!std::isfinite(cash())) {
    *why = "the cash balance is not a number";
    return false;
  }
  std::vector<Holding> loaded;
  for (std::size_t at = 0; at + kHoldingSize <= records.size(); at += kHoldingSize) {
    Holding holding{getI16(&records[at]), getI32(&records[at + 2])};
    if (!isCompany(static_cast<InstrumentNo>(holding.instrument & ~1))) {
      *why = "a holding of an unknown company";
      return false;
    }
    if (holding.shares <= 0) {
      *why = "a holding of no shares";
      return false;
    }
    // Lookups stop at the first match, so a second record for the same instrument would never be
    // seen.
    for (const Holding& earlier : loaded) {
      if (earlier.instrument == holding.instrument) {
        *why = "an instrument held twice";
        return false;
      }
    }
    loaded.push_back(holding);
  }
  holdings_ = std::move(loaded);
  return true;
}

bool HoldingsStore::holds(InstrumentNo no) const {
  return std::any_of(holdings_.begin(), holdings_.end(),
                     [&](const Holding& h) { return h.instrument == no; });
}

std::int32_t HoldingsStore::sharesHeld(InstrumentNo no) const {
  for (const Holding& holding : holdings_)
    if (holding.instrument == no) return holding.shares;
  FatalError(71);
}

Real HoldingsStore::cash() const { return getReal(cas_.headerData()); }

bool HoldingsStore::setCash(Real x) {
  if (!std::isfinite(x) || isMissing(x)) {
    ShowStatus(108, true);
    return false;
  }
  // The file must join the change before the balance is put in: joining saves the header that is
  // restored if the write or the commit fails.
  ChangeScope change(cas_.folder());
  change.of(cas_);
  putReal(cas_.headerData(), x);
  return cas_.writeHeader() && commitOrReport(change);
}

bool HoldingsStore::addCash(Real x) { return setCash(notBelowZero(cash() + x)); }

bool HoldingsStore::trade(InstrumentNo no, Real price, std::int32_t shares, bool buy,
                          bool changeCash) {
  // All edits go to a copy, so each refusal below can simply return.
  std::vector<Holding> next = holdings_;
  auto held =
      std::find_if(next.begin(), next.end(), [&](const Holding& h) { return h.instrument == no; });
  // Past this line a sale has a valid `held`, which the checks below dereference.
  if (!buy && held == next.end()) FatalError(70);
  if (changeCash && (!std::isfinite(price) || isMissing(price))) {
    ShowStatus(108, true);
    return false;
  }
  // Selling more than is held would credit the cash with shares that never were there.
  if (!buy && shares > held->shares) {
    ShowStatus(178, true, static_cast<long>(held->shares));
    return false;
  }
  // The room is found by subtraction, as adding first could overflow: with 2147483600 held, at
  // most 47 more can be bought.
  std::int32_t most = kMostShares;
  if (buy && held != next.end()) most = kMostShares - held->shares;
  if (!buy) most = held->shares;
  if (shares < 1 || (buy && shares > most)) {
    ShowStatus(126, true, 1, static_cast<int>(std::max(most, 1)));
    return false;
  }
  if (buy) {
    if (held != next.end()) {
      held->shares += shares;
    } else {
      try {
        next.push_back(Holding{no, shares});
      } catch (const std::bad_alloc&) {
        ShowStatus(110, true);
        return false;
      }
    }
  } else {
    held->shares -= shares;
    if (held->shares == 0) next.erase(held);
  }
  // With 1000 in cash, buying 10 at 50 leaves 500, and buying 30 at 50 leaves 0, not -500.
  Real amount = static_cast<Real>(shares) * price;
  Real newCash = changeCash ? notBelowZero(cash() + (buy ? -amount : amount)) : cash();
  return commit(std::move(next), newCash);
}

// The holdings and the balance share one file: both go in one rewrite, so neither can be
// written without the other.
bool HoldingsStore::commit(std::vector<Holding> holdings, Real newCash) {
  ChangeScope change(cas_.folder());
  change.of(cas_);
  putReal(cas_.headerData(), newCash);
  if (!cas_.rewrite(encode(holdings), 0) || !commitOrReport(change)) return false;
  // Reached only after both steps succeeded; on failure the list still matches the restored
  // header.
  holdings_ = std::move(holdings);
  return true;
}

bool HoldingsStore::removeHoldingsOfCompany(InstrumentNo company) {
  std::vector<Holding> kept = holdings_;
  std::erase_if(kept, [&](const Holding& h) { return ofCompany(h.instrument, company); });
  // Nothing was dropped, so the file is not rewritten.
  if (kept.size() == holdings_.size()) return true;
  return commit(std::move(kept), cash());
}

std::vector<std::uint8_t> HoldingsStore::encode(const std::vector<Holding>& holdings) {
  std::vector<std::uint8_t> records(holdings.size() * kHoldingSize);
  for (std::size_t i = 0; i < holdings.size(); ++i) {
    putI16(&records[i * kHoldingSize], holdings[i].instrument);
    putI32(&records[i * kHoldingSize + 2], holdings[i].shares);
  }
  return records;
}

std::vector<std::uint8_t> HoldingsStore::encodedWithoutCompany(InstrumentNo company) const {
  std::vector<Holding> kept;
  for (const Holding& holding : holdings_)
    if (!ofCompany(holding.instrument, company)) kept.push_back(holding);
  return encode(kept);
}

// Changes memory only; calling it before the file is written would lose the holdings here if that
// write failed.
void HoldingsStore::forgetCompany(InstrumentNo company) {
  std::erase_if(holdings_, [&](const Holding& h) { return ofCompany(h.instrument, company); });
}

}  // namespace meron
