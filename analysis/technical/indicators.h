// The technical indicators of the chart windows, each computed over the whole of one quotation
// series (row 0 is the series' first session). Inputs are the series' columns of prices and
// derived volumes, narrowed to double once by their holder (double_columns.h); outputs are
// columns of doubles of the same length. An unknown value is NaN: a formula with an unknown
// input, or one that would divide by 0, gives NaN unless the indicator states otherwise. Every
// function writes all rows of its outputs (over the shortest of the spans given) and never
// fails. The outputs of one call must be distinct spans, not overlapping each other or the
// inputs.
//
// Exact where the definitions test for 0 or equality: an average of equal prices is that price
// and of zeros 0 (so a flat price has a B-K index, a band width and a MACD of exactly 0, and two
// prices of 0 no band at all); otherwise every result agrees with its definition evaluated
// directly in extended reals over the series' own values to 1e-12 (relative, absolute below 1).
// Prices and volumes are compared as the doubles hold them: two that a double cannot tell apart
// (within about one part in 10^16, which no two different quoted prices are) count as equal. The
// cost per row never depends on the lengths.
//
// Several differ from the textbook forms on purpose; each comment says how.
#pragma once

#include "analysis/technical/moving_average.h"

namespace meron {

// Change index: out[i] = (price[i] - price[i - lag]) / price[i - lag] x 100 for i >= lag.
// Rows i < lag, and any row whose two prices are not both valid or whose older price is 0, are
// unknown. A lag below 1 leaves every row unknown.
void changeIndex(ConstDoubles price, int lag, Doubles out);

// Bollinger band: average = simple average of n prices; halfWidthPercent = the band's half-width
// in percent of the average: c x 100 x s / average, s being the SAMPLE standard deviation
// (divisor m - 1) of the m valid prices of the window around that average. Rows k < n - 1, rows
// with fewer than two valid prices, and rows whose average is unknown or 0 are unknown; n <= 1
// gives 0 on every row (a band of no width). The band is average x (1 +- halfWidthPercent / 100).
void bollingerBand(ConstDoubles price, int n, double coefficient, Doubles average,
                   Doubles halfWidthPercent);

// Positive (positive = true) or negative volume index. index[0] = 1.0; index[i] =
// index[i - 1] x price[i] / price[i - 1] on sessions whose volume rose (PVI) or fell (NVI) against
// the previous session, with both prices and both volumes valid and both prices not 0; on every
// other session the index is carried unchanged (so it is never unknown).
// indexAverage = simple average of the index over indexSessions; priceAverage = simple average
// of the prices over priceSessions.
void volumeIndex(ConstDoubles price, ConstDoubles volume, bool positive, int priceSessions,
                 int indexSessions, Doubles index, Doubles indexAverage, Doubles priceAverage);

// MACD in PERCENT OF THE PRICE: macd = (EMA(shortSessions) - EMA(longSessions)) x 100 / price,
// unknown where either average or the price is unknown or the price is 0. The exponential
// averages are those of exponentialAverage (seeded with the first valid price, no warm-up).
// signal = exponentialAverage of macd over signalSessions. One pass. A length below 1 leaves the
// averages made from it unknown.
void macd(ConstDoubles price, int shortSessions, int longSessions, int signalSessions,
          Doubles macdOut, Doubles signal);

// B-K index: average = simple average of n prices; index = (1 - average / price) x 100, unknown
// for rows k < n - 1 and where the price is unknown or 0 or the average unknown.
void bkIndex(ConstDoubles price, int n, Doubles average, Doubles index);

// Overbought/oversold index on closing prices alone: with lo and hi the lowest and highest valid
// price of rows k - n + 1 ... k, index = (price[k] - lo) x 100 / (hi - lo), or 50 when hi = lo.
// Unknown for rows k < n - 1 and where price[k] is unknown; n below 1 leaves every row unknown.
void overboughtOversold(ConstDoubles price, int n, Doubles index);

// On-balance volume: obv[0] = 0; each later session adds its volume when its price is above the
// last valid price before it, subtracts it when below, and adds nothing when equal or when the
// volume or either price is unknown. An unknown price is skipped over: the next valid price is
// compared with the last valid one. The result is never unknown.
void onBalanceVolume(ConstDoubles price, ConstDoubles volume, Doubles obv);

// RSI, in one pass. priceAverage = simple average of n prices (drawn with the price). The up and
// down moves (0 where either price is unknown or the price did not move that way) are smoothed:
// rows k < n are unknown, row n holds the plain mean of moves 1 ... n, every later row
// ((n - 1) x previous + move) / n. rsi = up x 100 / (up + down), unknown where up + down = 0;
// averageDown keeps the smoothed down moves. n below 1 leaves rsi and averageDown unknown.
// residual holds what the doubles leave of the prices (narrowResiduals, double_columns.h): a move
// of a few units of the prices' last place is as exact as the extended prices make it.
void relativeStrengthIndex(ConstDoubles price, ConstDoubles residual, int n, Doubles priceAverage,
                           Doubles rsi, Doubles averageDown);

}  // namespace meron
