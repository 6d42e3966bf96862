/*
 * Keeps the alias list in memory and moves it to and from its file as a whole. load() checks every
 * record before the list is taken over; adding, removing and renaming then touch only memory, and
 * saveAliases() writes the full list back. Removing a company can go either through
 * removeAliasesOfCompany(), which does both halves and undoes the memory change if writing fails,
 * or through encodedWithoutCompany() followed by forgetCompany(), where the caller writes the
 * records in between.
 */
#include "db/aliases_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "db/instrument_list.h"
#include "util/cp1250.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {
constexpr int kAliasSize = 26;
constexpr int kAliasTextWidth = 24;
constexpr std::size_t kMostRecords = 0xFFFF;  // the header's 16-bit count

// A company's shares have an even number and its rights the odd one after it, so clearing the
// lowest bit maps both to the company: 12 and 13 both give 12. Zero marks a skipped name and
// belongs to no company.
bool ofCompany(InstrumentNo instrument, InstrumentNo company) {
  return instrument != 0 && (instrument & ~1) == (company & ~1);
}

const std::string& textOf(const Alias& alias) { return alias.text; }

// Texts that no earlier version could have stored side by side: equal but for the case of the
// ASCII letters. Texts that differ in the case of a Polish letter were once distinct and are
// sound; lookups tell them apart by their exact text.
bool storedTwice(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

AliasesStore::AliasesStore(DataFolder& folder) : als_(folder, FileKind::Als, 0) {}

bool AliasesStore::load(const CompanyTest& isCompany, std::string* why) {
  // Cleared before anything is read, so a failed load leaves the store empty rather than holding
  // the previous aliases.
  aliases_.clear();
  std::vector<std::uint8_t> records;
  if (!als_.loadHeader() || !als_.readAll(&records)) {
    *why = "header or length wrong";
    return false;
  }
  std::vector<Alias> loaded;
  for (std::size_t at = 0; at + kAliasSize <= records.size(); at += kAliasSize) {
    const std::uint8_t* text = &records[at + 2];
    // The search stays inside the 24-byte field. A terminator at its first byte means an empty
    // text, none at all means a text that runs out of the field.
    const void* end = std::memchr(text, 0, kAliasTextWidth);
    if (end == nullptr || end == text) {
      *why = "an alias text empty or without its end";
      return false;
    }
    Alias alias{getI16(&records[at]), getText(text, kAliasTextWidth)};
    // Rights are tested through their company: an alias of instrument 13 asks about company 12.
    if (alias.instrument != 0 && (alias.instrument < kFirstCompany ||
                                  !isCompany(static_cast<InstrumentNo>(alias.instrument & ~1)))) {
      *why = "an alias of an unknown instrument";
      return false;
    }
    for (const Alias& earlier : loaded) {
      if (storedTwice(earlier.text, alias.text)) {
        *why = "an alias text used twice";
        return false;
      }
    }
    loaded.push_back(std::move(alias));
  }
  aliases_ = std::move(loaded);
  return true;
}

bool AliasesStore::storableText(const std::string& text) {
  std::string stored = utf8ToCp1250(text);
  // The length is counted in Windows-1250 bytes and must leave room for the terminator. Converting
  // back and comparing refuses a text with characters the code page cannot hold, which would
  // otherwise be stored altered.
  return !stored.empty() && stored.size() < kAliasTextWidth &&
         stored.find('\0') == std::string::npos && cp1250ToUtf8(stored) == text;
}

// The pointer leads into the list, so it must not be kept across a call that adds, removes or
// reloads aliases.
const Alias* AliasesStore::find(const std::string& text) const {
  auto found = findByName(aliases_.begin(), aliases_.end(), text, textOf);
  return found == aliases_.end() ? nullptr : &*found;
}

bool AliasesStore::aliasExists(const std::string& text) const { return find(text) != nullptr; }

std::vector<std::string> AliasesStore::aliasesOf(InstrumentNo no) const {
  std::vector<std::string> texts;
  for (const Alias& alias : aliases_)
    if (alias.instrument == no) texts.push_back(alias.text);
  return texts;
}

bool AliasesStore::addAlias(InstrumentNo no, const std::string& text) {
  if ((no != 0 && no < kFirstCompany) || !storableText(text) || aliasExists(text) ||
      aliases_.size() >= kMostRecords)
    return false;
  try {
    aliases_.push_back(Alias{no, text});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void AliasesStore::removeAlias(const std::string& text) {
  auto removed = findByName(aliases_.begin(), aliases_.end(), text, textOf);
  if (removed == aliases_.end()) FatalError(105);
  aliases_.erase(removed);
}

bool AliasesStore::renameAlias(const std::string& oldText, const std::string& newText) {
  auto renamed = findByName(aliases_.begin(), aliases_.end(), oldText, textOf);
  if (renamed == aliases_.end()) FatalError(106);
  if (!storableText(newText)) return false;
  // The renamed alias is left out of the comparison, so a text can be changed to itself with other
  // letter case.
  for (auto other = aliases_.begin(); other != aliases_.end(); ++other)
    if (other != renamed && sameName(other->text, newText)) return false;
  renamed->text = newText;
  return true;
}

bool AliasesStore::saveAliases() {
  std::vector<std::uint8_t> records = encode(aliases_);
  int n = static_cast<int>(aliases_.size());
  // With no aliases there is no record to write, so the file is cut to zero records instead.
  return n == 0 ? als_.truncate(0) : als_.write(0, n, records.data(), true);
}

bool AliasesStore::removeAliasesOfCompany(InstrumentNo company) {
  std::vector<Alias> previous = aliases_;
  forgetCompany(company);
  // An equal size means that nothing was dropped, and the file need not be rewritten.
  if (previous.size() == aliases_.size()) return true;
  if (saveAliases()) return true;
  aliases_ = std::move(previous);
  return false;
}

std::vector<std::uint8_t> AliasesStore::encode(const std::vector<Alias>& aliases) {
  std::vector<std::uint8_t> records(aliases.size() * kAliasSize);
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    putI16(&records[i * kAliasSize], aliases[i].instrument);
    putText(&records[i * kAliasSize + 2], kAliasTextWidth, aliases[i].text);
  }
  return records;
}

// Uses the same test as forgetCompany(), so the records written and the list kept in memory
// afterwards agree.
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
