// The periods of the valuation and ratio kinds: which unit a kind's `position` counts in, the
// labels of its periods, and the last period the period lists offer.
//
// `position` of a window record (analysis/framework/window_params.h) is, by kind:
// - 36, 38: the session (SessionNo);
// - 39: the year index (0 = 1990);
// - 59: the month (MonthNo);
// - 41, 42, 44, 45, 53, 54: the period number in the unit the record chooses (param3: 1, 3, 6
//   or 12 months; period P covers months P * unit .. (P + 1) * unit - 1);
// - 40, 43, 46-52, 55-58: the half-year (HalfYearNo).
// The lists run from the first period of the calendar to the period that holds today (not, as
// once, to December 1999).
#pragma once

#include <string>

#include "analysis/framework/window_params.h"

namespace meron {

// Whether a number of months is a unit of the period lists: 1, 3, 6 or 12.
bool isPeriodUnit(int months);

// The unit `position` counts in, in months: 1, 3, 6 or 12; 0 for the session kinds (36, 38)
// and any kind outside the family. A unit field outside 1, 3, 6, 12 reads as 1 (3 for
// cyclicality), the dialogs' default.
int unitMonthsOf(const WindowParams& params);

// The label of period `period` of a unit: long "Marzec 1996", "III kwartał 1995",
// "II półrocze 1994", "Rok 1994"; short "III 1996", "III kw 95", "II półr. 94", "Rok 1994".
// An unknown period (kUnknown16 or negative) gives an empty text.
std::string periodLabel(int period, int unitMonths, bool shortForm);

// The period of the unit that holds today's month: the last one a period list offers.
int currentPeriod(int unitMonths);

// The same period moved to another unit, keeping its place in time (its first month):
// index x old unit / new unit, as the period lists do when the unit changes.
int periodInUnit(int period, int fromUnitMonths, int toUnitMonths);

}  // namespace meron
