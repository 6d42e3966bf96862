// The window kinds: the number in WindowParams::kind that decides which window and which data
// object a record stands for, and the family that decides the window's class name and icon.
#pragma once

namespace meron {

namespace WindowKind {
inline constexpr int kCompanyPresentation = 1;
inline constexpr int kSessionList = 2;
inline constexpr int kUserAccount = 3;
inline constexpr int kSessionTable = 4;
// Technical charts.
inline constexpr int kPriceAndTurnover = 5;
inline constexpr int kChangeIndex = 6;
inline constexpr int kBollingerBand = 7;
inline constexpr int kVolumeIndex = 8;  // PVI / NVI
inline constexpr int kMovingAverage = 9;
inline constexpr int kMacd = 10;
inline constexpr int kLogarithmicPrice = 11;
inline constexpr int kBkIndex = 12;
inline constexpr int kOverboughtOversold = 13;
inline constexpr int kOnBalanceVolume = 14;
inline constexpr int kRelativeStrength = 15;
inline constexpr int kRsi = 16;
inline constexpr int kComparison = 17;
inline constexpr int kAdvanceDecline = 18;
inline constexpr int kPeriodLines = 19;
inline constexpr int kPeriodAccumulation = 20;
inline constexpr int kPeriodChaikin = 21;
inline constexpr int kOrders = 22;
inline constexpr int kChangeTable = 23;
inline constexpr int kChangeChart = 24;
inline constexpr int kTurnoverTable = 25;
inline constexpr int kTurnoverShareOfMarket = 26;
inline constexpr int kTurnoverShareOfShares = 27;
inline constexpr int kTurnoverShareOfCirculation = 28;
inline constexpr int kTurnoverChart = 29;
inline constexpr int kPointAndFigure = 30;
inline constexpr int kMonthlyTable = 31;
inline constexpr int kMonthlyChart = 32;
inline constexpr int kQuarterlyTable = 33;
inline constexpr int kQuarterlyChart = 34;
inline constexpr int kHalfYearData = 35;
inline constexpr int kFirstFundamentalRatio = 36;
inline constexpr int kLast = 59;
}  // namespace WindowKind

// The technical chart kinds 5-14 and 16, whose data object is a ChartData.
inline bool isTechnicalChartKind(int kind) {
  return (kind >= WindowKind::kPriceAndTurnover && kind <= WindowKind::kOnBalanceVolume) ||
         kind == WindowKind::kRsi;
}

// The charts that show an indicator in a band below the price: kinds 6, 8, 10, 12, 16, 20, 21.
inline bool hasIndicatorPanel(int kind) {
  return kind == WindowKind::kChangeIndex || kind == WindowKind::kVolumeIndex ||
         kind == WindowKind::kMacd || kind == WindowKind::kBkIndex || kind == WindowKind::kRsi ||
         kind == WindowKind::kPeriodAccumulation || kind == WindowKind::kPeriodChaikin;
}

enum class WindowFamily { kNone, kList, kCash, kTable, kChart };

// kNone for a number that is no window kind.
WindowFamily windowFamily(int kind);

}  // namespace meron
