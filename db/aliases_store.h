// AliasesStore: other spellings of company names, the ALS file: one 26-byte record per alias
// (i16 instrument, 0 = a name skipped on import; 24-byte NUL-terminated Windows-1250 text of 1
// to 23 characters), in order of entry. New texts are unique ignoring letter case (sameName,
// the database's one name comparison); a file may hold texts that differ only in the case of a
// Polish letter, and every lookup finds the exact text first (findByName). Read whole when the
// database opens; changes stay in memory until saveAliases() (the aliases dialog saves when it
// closes after a change).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

struct Alias {
  InstrumentNo instrument = 0;
  std::string text;
  bool operator==(const Alias&) const = default;
};

class AliasesStore {
 public:
  // Whether a company number (even) belongs to the database.
  using CompanyTest = std::function<bool(InstrumentNo company)>;

  explicit AliasesStore(DataFolder& folder);

  // False, with `why`, when the file is missing or damaged: a text that is empty, not
  // terminated inside its field or used twice (equal but for the case of ASCII letters), an
  // instrument that is neither 0 nor of a known company.
  bool load(const CompanyTest& isCompany, std::string* why);
  RecordFile& file() { return als_; }
  const std::vector<Alias>& aliases() const { return aliases_; }

  // Whether a text can be stored as an alias: 1 to 23 Windows-1250 characters, no NUL.
  static bool storableText(const std::string& text);

  bool aliasExists(const std::string& text) const;
  const Alias* find(const std::string& text) const;  // null when there is none
  // The texts of the aliases of instrument `no` (0: the names skipped on import), in order.
  std::vector<std::string> aliasesOf(InstrumentNo no) const;

  // In memory only. addAlias appends; false when memory runs out, and also (a caller's
  // checks failed) for a text that is not storable or exists already, or an instrument below
  // the first company other than 0, or a full file.
  bool addAlias(InstrumentNo no, const std::string& text);
  // The alias found as find() finds it; none is FATAL 105.
  void removeAlias(const std::string& text);
  // No alias with oldText is FATAL 106; false, nothing changed, when newText is not storable
  // or is the text of another alias.
  bool renameAlias(const std::string& oldText, const std::string& newText);

  // Writes every alias (the file is cut to their number).
  bool saveAliases();
  // Drops the aliases of a company's shares and rights and rewrites the file.
  bool removeAliasesOfCompany(InstrumentNo company);
  // For a change that also touches other files: the ALS records without the company's
  // aliases, and, once they were written, the same change in memory.
  std::vector<std::uint8_t> encodedWithoutCompany(InstrumentNo company) const;
  void forgetCompany(InstrumentNo company);

  static std::vector<std::uint8_t> encode(const std::vector<Alias>& aliases);

 private:
  RecordFile als_;
  std::vector<Alias> aliases_;
};

}  // namespace meron
