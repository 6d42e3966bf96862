// InstrumentList: the instruments (each company's shares and rights) in the user's order, with
// display names, floors and a visible flag set by the list filters. Built by the Database for a
// dialog or window, which owns it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/types.h"

namespace meron {

struct InstrumentListItem {
  InstrumentNo number = kNoInstrument;
  std::string name;        // the company name, "PP " before it for rights (at most 23 bytes)
  std::uint8_t floor = 1;  // 1 to 3: the share floor or the rights floor
  bool visible = false;

  bool operator==(const InstrumentListItem&) const = default;
};

// The filters of Database::filter; the argument is a day, month, quarter, half-year or year
// number as the name says.
enum class ListPredicate {
  All,
  Shares,
  ListedAtDay,
  SharesListedInHalfYear,
  SharesListedInQuarter,
  SharesListedInMonth,
  SharesListedInYear,
  SharesListedInMonthOfDay,
  SharesListedInQuarterOfDay,
  SharesListedInHalfYearOfDay,
  SharesNotLeft,
  Bank,
  NonBank,
  NonBankShares,
  NonBankSharesListedInHalfYear,
  Held,
  RightsCanBeIssued,
  RightsQuoted,
};

struct InstrumentList {
  bool sortByName = false;
  bool groupByFloor = false;
  std::array<int, 3> visiblePerFloor{};  // visible items on floors 1, 2 and 3
  std::vector<InstrumentListItem> items;

  int count() const { return static_cast<int>(items.size()); }
  int indexOf(InstrumentNo no) const;  // -1 when absent
  void recount();
  // Applies the display flags: by name (compareNames) when sortByName,
  // then by floor, stable within a floor, when groupByFloor; then recounts.
  void sortByFlags();
};

// The comparison of names and aliases throughout the database. Letter case is ignored the way
// the teletext capture is upper-cased (upperCp1250: Polish and the code page's other accented
// letters as well as A-Z), and the order is that of the Polish alphabet: A Ą B C Ć D E Ę ... L Ł
// ... N Ń O Ó ... S Ś ... Z Ź Ż; other accented letters sort with their base letter, after it
// where the names are otherwise alike; anything that is no letter sorts before the letters.
// compareNames gives 0 exactly when the names are equal ignoring case.
bool sameName(const std::string& a, const std::string& b);
int compareNames(const std::string& a, const std::string& b);

// The name lookup of the database: the first element whose name is exactly `name`, else the
// first whose name equals it ignoring case; `last` when there is none. The exact match comes
// first because a database may hold names that only letter case tells apart (written before
// the Polish letters were folded), and each of them must still find itself.
template <typename Iterator, typename NameOf>
Iterator findByName(Iterator first, Iterator last, const std::string& name, NameOf nameOf) {
  for (Iterator it = first; it != last; ++it)
    if (nameOf(*it) == name) return it;
  for (Iterator it = first; it != last; ++it)
    if (sameName(nameOf(*it), name)) return it;
  return last;
}

}  // namespace meron
