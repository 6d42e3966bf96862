// The text of a price cell of the spreadsheet export: the number part of formatAmount with the
// powers 3 (old złoty: thousands of PLZ) and 0 (new złoty: PLN), every "." made ",", and
// nothing for an unknown price. It is the same text byte for byte, written without printf for
// the prices a market has, because an export formats every price of the database.
//
// A table of cells is made from the texts packed in 64 bits each (PackPriceCells): a text of up
// to seven characters in the bytes of a number, first character lowest, the bytes after it zero
// (a cell's text never holds a zero byte). Such a number is stored, moved and written out
// whole; how long its text is follows from where its zeros begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/types.h"

namespace meron {

// The mark of a text too long to pack: its cell is PriceCellText's.
inline constexpr std::uint64_t kUnpackedCell = 1;

// The texts of `prices[0 .. n)` packed at `packed`, each followed by `separator` unless that is
// '\0' (an empty cell is the separator alone); kUnpackedCell for each text longer than seven
// characters. Returns the number of kUnpackedCell. `newZloty` is the currency setting
// (formatSettings().newZloty), asked once by the caller rather than for every cell.
std::size_t PackPriceCells(const Real* prices, std::size_t n, bool newZloty, char separator,
                           std::uint64_t* packed);

// The same for the prices stored at the start of each of n records of `recordSize` bytes, as
// getValue reads them.
std::size_t PackStoredPrices(const std::uint8_t* records, std::size_t recordSize, std::size_t n,
                             bool newZloty, char separator, std::uint64_t* packed);

// The text of any price for the current currency setting.
std::string PriceCellText(Real price);

}  // namespace meron
