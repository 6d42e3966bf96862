// The window kinds: the number in WindowParams::kind that decides which window and which data
// object a record stands for. What the program knows of each kind is its row in the kind table
// (analysis/framework/kind_table.h), added by the folder that builds it.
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

}  // namespace meron
