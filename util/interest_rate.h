// The long-term interest rate of the settings ("Stopa Oprocentowania"), as the figures that
// estimate interest (the debt ratios) take it. One unit everywhere: it is stored, edited and
// published in tenths of a percent (250 is 25.0 %), and interestPercentOf() is the one place
// that turns it into the percent a formula multiplies by.
//
// The settings object publishes it together with the currency choice (Settings::publishFormat),
// in the program and in the command-line tool, which reads MERON.INI without writing it; until
// then it is the settings' default, 300 (30.0 %). Data objects never read it themselves: their
// makers hand it to them, so a data object depends on no settings file.
#pragma once

#include <cstdint>

#include "util/types.h"

namespace meron {

inline constexpr std::int16_t kDefaultInterestRate = 300;  // tenths of a percent

Real interestPercentOf(std::int16_t tenthsOfPercent);

std::int16_t publishedInterestRate();
void publishInterestRate(std::int16_t tenthsOfPercent);

}  // namespace meron
