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
  std::string name;       // the company name, "PP " before it for rights (at most 23 bytes)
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
  // Applies the display flags: by name (case-insensitive for ASCII letters) when sortByName,
  // then by floor, stable within a floor, when groupByFloor; then recounts.
  void sortByFlags();
};

// The comparison of names and aliases throughout the database: equal ignoring the case of the
// ASCII letters.
bool sameName(const std::string& a, const std::string& b);
int compareNames(const std::string& a, const std::string& b);

}  // namespace meron
