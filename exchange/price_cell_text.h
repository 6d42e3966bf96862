// The text of a price cell of the spreadsheet export: the number part of formatAmount with the
// powers 3 (old złoty: thousands of PLZ) and 0 (new złoty: PLN), every "." made ",", and
// nothing for an unknown price. It is the same text byte for byte, written without printf for
// the prices a market has, because an export formats every price of the database.
#pragma once

#include <cstddef>
#include <string>

#include "util/types.h"

namespace meron {

// The room a cell needs at the place it is written, its length byte included (printf's form
// of an extreme real is shorter); the writer may fill all of it.
inline constexpr std::size_t kPriceCellRoom = 32;

// Writes the texts of `prices[0 .. n)` one after another at `out`, each preceded by its length
// in one byte, and returns the end. `out` has kPriceCellRoom bytes of room for each. `newZloty`
// is the currency setting (formatSettings().newZloty), asked once by the caller rather than
// for every cell.
char* WritePriceCells(const Real* prices, std::size_t n, bool newZloty, char* out);

// The same text for the current currency setting.
std::string PriceCellText(Real price);

}  // namespace meron
