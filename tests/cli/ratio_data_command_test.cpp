// `meron data` over the valuation and ratio kinds, through the built binary on the small ratio
// market: every kind lists, and a table's and a chart's figures read as their windows show them.
#include <gtest/gtest.h>

#include <string>

#include "analysis/fundamental/ratio_market.h"
#include "support/meron_binary.h"

namespace meron {
namespace {

class RatioDataCommandTest : public ::testing::Test {
 protected:
  testing::CliRun run(const std::string& arguments) {
    return testing::runMeron("data " + market_.path() + " " + arguments);
  }
  testing::RatioMarket market_;
};

TEST_F(RatioDataCommandTest, EveryKindListsWithItsDefaults) {
  const std::string alfa = "instrument=" + std::to_string(market_.alfa());
  const char* kinds[] = {"36 position=160", "38 position=160", "39", "40", "41", "42 ", "43 ",
                         "44", "45 ", "46", "47 ", "48", "49", "50 ", "51", "52 ", "53", "54 ",
                         "55", "56 ", "57", "58 ", "59"};
  for (std::string kind : kinds) {
    if (kind.back() == ' ') kind += alfa;  // a chart of one company
    const testing::CliRun result = run(kind);
    EXPECT_EQ(result.status, 0) << kind << ": " << result.err;
    EXPECT_NE(result.out.find('\n'), std::string::npos) << kind;
  }
}

TEST_F(RatioDataCommandTest, ATableAndAChartAsTheirWindowsShowThem) {
  EXPECT_EQ(run("51 position=10").out,
            "company,name,current_ratio,quick_ratio,cash_ratio\n"
            "100,ALFA,6,4.2,0.6\n"
            "102,BETA,,,\n"
            "104,GAMMA,,,\n");
  const std::string chart = run("52 position=10 instrument=100").out;
  EXPECT_EQ(chart.substr(0, chart.find('\n')), "position,period,current_ratio,quick_ratio");
  EXPECT_NE(chart.find("\n10,I półrocze 1995,6,4.2\n"), std::string::npos) << chart;
  EXPECT_NE(run("53 position=10 param3=1").err.find("param3"), std::string::npos)
      << "a unit the dialog does not offer";
}

}  // namespace
}  // namespace meron
