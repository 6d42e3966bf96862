// FinancialRecord: one month of a company's financial statements, the 750-byte record of its FIN
// file: 75 extended reals, 10 bytes each, little-endian. Values 0 to 2 are the monthly values
// (M00 sales revenue, M01 profit before tax, M02 net profit), 3 to 21 the quarterly values (K00
// to K18 at 3 + nn) and 22 to 74 the half-year values (H00 to H52 at 22 + nn). Every month
// carries its monthly values, the last month of a quarter (month mod 3 = 2) its quarterly ones
// too, the last month of a half-year (month mod 6 = 5) its half-year ones as well; a value never
// entered is kMissingValue.
//
// Stocks (balance-sheet items) are stated at the end of the record's month; every other value in
// use is a flow, stated from January of the record's year to the end of its month (year to
// date). Enterprises use K00 to K13 (K14 is the derived "1703 - inne" row, never stored) and H00
// to H52; banks K00 to K18 and H00 to H48.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "util/types.h"

namespace meron {

inline constexpr int kFinancialValues = 75;
inline constexpr int kFinancialRecordSize = 750;
inline constexpr int kFirstQuarterlyIndex = 3;
inline constexpr int kFirstHalfYearIndex = 22;

using FinancialRecord = std::array<Real, kFinancialValues>;

// Every value kMissingValue.
FinancialRecord blankFinancialRecord();
void blankRecord(FinancialRecord& record);
bool isBlank(const FinancialRecord& record);

// The 750 bytes of a record. Decoding reads a value no program writes (not a number, infinite,
// denormal, absurd; util/le_codec.h) as kMissingValue, so damage never reaches a computation.
void encodeFinancialRecord(const FinancialRecord& record, std::uint8_t* bytes);
FinancialRecord decodeFinancialRecord(const std::uint8_t* bytes);

// Indices of the value references of the item tables: monthly value nn, quarterly value nn,
// half-year value nn.
constexpr int monthlyValue(int nn) { return nn; }
constexpr int quarterlyValue(int nn) { return kFirstQuarterlyIndex + nn; }
constexpr int halfYearValue(int nn) { return kFirstHalfYearIndex + nn; }

// The reference of an index as the item tables write it: "M02", "K05", "H17".
std::string valueCode(int index);
// The index of a reference ("M00" to "M02", "K00" to "K18", "H00" to "H52"); -1 for anything
// else ("---" among them).
int valueIndexOf(const std::string& code);

// Whether the layout (bank or enterprise) uses the value at all, and whether it is a stock or a
// flow. An index the layout does not use is neither.
bool usesValue(int index, bool bank);
bool isStock(int index, bool bank);
bool isFlow(int index, bool bank);

// Which groups the record of a month carries: 3 (monthly values only), 22 (quarter end) or 75
// (half-year end).
int valuesCarriedBy(int month);

}  // namespace meron
