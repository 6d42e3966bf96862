#include "db/holdings_store.h"

#include "util/le_codec.h"

namespace meron {

namespace {
constexpr int kHoldingSize = 6;
bool ofCompany(InstrumentNo instrument, InstrumentNo company) {
  return (instrument & ~1) == (company & ~1);
}
}  // namespace

HoldingsStore::HoldingsStore() : cas_(FileKind::Cas, 0) {}

bool HoldingsStore::load() {
  holdings_.clear();
  std::vector<std::uint8_t> records;
  if (!cas_.loadHeader() || !cas_.readAll(&records)) return false;
  for (std::size_t at = 0; at + kHoldingSize <= records.size(); at += kHoldingSize)
    holdings_.push_back(Holding{getI16(&records[at]), getI32(&records[at + 2])});
  return true;
}

bool HoldingsStore::holds(InstrumentNo no) const {
  for (const Holding& holding : holdings_)
    if (holding.instrument == no) return true;
  return false;
}

Real HoldingsStore::cash() const { return getReal(cas_.headerData()); }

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

void HoldingsStore::forgetCompany(InstrumentNo company) {
  std::erase_if(holdings_, [&](const Holding& h) { return ofCompany(h.instrument, company); });
}

}  // namespace meron
