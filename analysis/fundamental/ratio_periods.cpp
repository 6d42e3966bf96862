/*
 * Answers questions about periods counted in units of 1, 3, 6 or 12 months: which unit a record
 * uses, how a period is labelled, which one is current and how to change units. The unit comes
 * from the member rows, whose functions in turn call back here for validation and labels.
 */
#include "analysis/fundamental/ratio_periods.h"

#include "analysis/fundamental/ratio_members.h"
#include "util/calendar.h"

namespace meron {

bool isPeriodUnit(int months) {
  return months == 1 || months == 3 || months == 6 || months == 12;
}

int unitMonthsOf(const WindowParams& params) {
  if (const ListMember* table = listMember(params.kind)) return table->unit(params);
  if (const HistoryMember* chart = historyMember(params.kind)) return chart->unit(params);
  return 0;
}

std::string periodLabel(int period, int unitMonths, bool shortForm) {
  if (period < 0 || period >= kUnknown16) return {};
  switch (unitMonths) {
    case 1:
      return monthLabel(static_cast<MonthNo>(period), shortForm);
    case 3:
      return quarterLabel(static_cast<QuarterNo>(period), shortForm);
    case 6:
      return halfYearLabel(static_cast<HalfYearNo>(period), shortForm);
    case 12:
      return yearLabel(static_cast<std::uint16_t>(period));
    default:
      return {};
  }
}

int currentPeriod(int unitMonths) {
  if (!isPeriodUnit(unitMonths)) return 0;
  return monthNo(today()) / unitMonths;
}

int periodInUnit(int period, int fromUnitMonths, int toUnitMonths) {
  // An unusable unit or negative period is returned unchanged, which also keeps a unit of 0 out of
  // the division.
  if (!isPeriodUnit(fromUnitMonths) || !isPeriodUnit(toUnitMonths) || period < 0) return period;
  // Goes through the period's first month and rounds down: quarter 5 starts at month 15 and lies
  // in half-year 2.
  return period * fromUnitMonths / toUnitMonths;
}

}  // namespace meron
