#include "db/aliases_store.h"

#include "util/le_codec.h"

namespace meron {

namespace {
constexpr int kAliasSize = 26;
constexpr int kAliasTextWidth = 24;
bool ofCompany(InstrumentNo instrument, InstrumentNo company) {
  return instrument != 0 && (instrument & ~1) == (company & ~1);
}
}  // namespace

AliasesStore::AliasesStore() : als_(FileKind::Als, 0) {}

bool AliasesStore::load() {
  aliases_.clear();
  std::vector<std::uint8_t> records;
  if (!als_.loadHeader() || !als_.readAll(&records)) return false;
  for (std::size_t at = 0; at + kAliasSize <= records.size(); at += kAliasSize)
    aliases_.push_back(Alias{getI16(&records[at]), getText(&records[at + 2], kAliasTextWidth)});
  return true;
}

std::vector<std::uint8_t> AliasesStore::encode(const std::vector<Alias>& aliases) {
  std::vector<std::uint8_t> records(aliases.size() * kAliasSize);
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    putI16(&records[i * kAliasSize], aliases[i].instrument);
    putText(&records[i * kAliasSize + 2], kAliasTextWidth, aliases[i].text);
  }
  return records;
}

std::vector<std::uint8_t> AliasesStore::encodedWithoutCompany(InstrumentNo company) const {
  std::vector<Alias> kept;
  for (const Alias& alias : aliases_)
    if (!ofCompany(alias.instrument, company)) kept.push_back(alias);
  return encode(kept);
}

void AliasesStore::forgetCompany(InstrumentNo company) {
  std::erase_if(aliases_, [&](const Alias& a) { return ofCompany(a.instrument, company); });
}

}  // namespace meron
