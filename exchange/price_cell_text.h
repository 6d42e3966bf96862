// The text of a price cell of the spreadsheet export: the number part of formatAmount with the
// powers 3 (old złoty: thousands of PLZ) and 0 (new złoty: PLN), every "." made ",", and
// nothing for an unknown price. It is the same text byte for byte, written without printf for
// the prices a market has, because an export formats every price of the database.
//
// A table of cells is made from cells packed in 64 bits each: the text and the tab that ends
// its cell, at most seven characters, in the bytes of a number, first character lowest, the
// bytes after them zero but the top one, which holds the cell's length. Such a number is
// stored, moved and written out whole, and the next cell written over what is beyond its
// length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/types.h"

namespace meron {

// The mark of a text too long to pack (more than six characters): its cell is PriceCellText's
// and a tab.
inline constexpr std::uint64_t kUnpackedCell = 1;

// The cells of `prices[0 .. n)` packed at `packed` (an unknown price's is the tab alone);
// returns the number of kUnpackedCell among them. `newZloty` is the currency setting
// (formatSettings().newZloty), asked once by the caller rather than for every cell.
std::size_t PackPriceCells(const Real* prices, std::size_t n, bool newZloty, std::uint64_t* packed);

// The same for the prices stored at the start of each of n records of `recordSize` bytes, as
// getValue reads them.
std::size_t PackStoredPrices(const std::uint8_t* records, std::size_t recordSize, std::size_t n,
                             bool newZloty, std::uint64_t* packed);

// The text of any price for the current currency setting.
std::string PriceCellText(Real price);

}  // namespace meron
