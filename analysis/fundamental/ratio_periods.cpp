#include "analysis/fundamental/ratio_periods.h"

#include "util/calendar.h"

namespace meron {

namespace {

bool isUnit(int months) { return months == 1 || months == 3 || months == 6 || months == 12; }

}  // namespace

int unitMonthsOf(const WindowParams& params) {
  switch (params.kind) {
    case 36:
    case 38:
      return 0;
    case 39:
      return 12;
    case 59:
      return 1;
    case 41:
    case 42:
    case 44:
    case 45:
      return isUnit(params.param3) ? params.param3 : 1;
    case 53:
    case 54:
      // Cyclicality averages quarter-end balances, so it has no monthly unit.
      return isUnit(params.param3) && params.param3 != 1 ? params.param3 : 3;
    default:
      return 6;
  }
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
  if (!isUnit(unitMonths)) return 0;
  return monthNo(today()) / unitMonths;
}

int periodInUnit(int period, int fromUnitMonths, int toUnitMonths) {
  if (!isUnit(fromUnitMonths) || !isUnit(toUnitMonths) || period < 0) return period;
  return period * fromUnitMonths / toUnitMonths;
}

}  // namespace meron
