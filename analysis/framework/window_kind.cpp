/*
 * Sorts window kinds into families, naming the lists, the cash window and the tables, and taking
 * the rest of the known range as charts.
 */
#include "analysis/framework/window_kind.h"

namespace meron {

WindowFamily windowFamily(int kind) {
  using namespace WindowKind;
  switch (kind) {
    case kCompanyPresentation:
    case kSessionList:
      return WindowFamily::kList;
    case kUserAccount:
      return WindowFamily::kCash;
    case kSessionTable:
    case kChangeTable:
    case kTurnoverTable:
    case kMonthlyTable:
    case kQuarterlyTable:
    case kHalfYearData:
      return WindowFamily::kTable;
    // Kinds 1 to 4 have their own cases, so charts are what remains of 5 to 59; 0, negative
    // numbers and 60 upwards give kNone.
    default:
      return kind >= kPriceAndTurnover && kind <= kLast ? WindowFamily::kChart
                                                         : WindowFamily::kNone;
  }
}

}  // namespace meron
