/*
 * Checks the numbered text table and the messages built on it. One case parses the shipped
 * resource from the source tree and compares its size with the shared instance. The others use a
 * hand-written source, a captured status sink and a death test.
 */
#include "util/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "util/messages.h"

namespace meron {
namespace {

TEST(StringTable, ShippedTableParsesCleanly) {
  std::ifstream in(MERON_SOURCE_DIR "/resources/strings.txt");
  std::stringstream source;
  source << in.rdbuf();
  std::string errors;
  StringTable table = StringTable::parse(source.str(), &errors);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(table.entries().size(), StringTable::instance().entries().size());
  EXPECT_EQ(LoadText(100), " Wszystko w porządku");
}

TEST(StringTable, ParsesEscapesAndRefusesMalformedLines) {
  std::string errors;
  // By source line: 1 comment, 2 blank, 3 the good entry, 4 without quotes, 5 number 7 again, 6
  // without a number. The first text for 7 stays; the duplicate is only reported.
  StringTable table = StringTable::parse(
      "# comment\n\n7 \"a\\tb \\\"c\\\"\\n\"\n8 no quotes\n7 \"again\"\n\"x\"\n", &errors);
  ASSERT_NE(table.find(7), nullptr);
  EXPECT_EQ(*table.find(7), "a\tb \"c\"\n");
  EXPECT_EQ(table.find(8), nullptr);
  EXPECT_NE(errors.find("line 4"), std::string::npos);
  EXPECT_NE(errors.find("line 5: number used twice"), std::string::npos);
  EXPECT_NE(errors.find("line 6"), std::string::npos);
}

TEST(Messages, ShowStatusFormatsIntoTheSink) {
  std::string shown;
  bool beeped = false;
  StatusSink previous = SetStatusSink([&](const std::string& text, bool beep) {
    shown = text;
    beeped = beep;
  });
  ShowStatus(0, false);
  EXPECT_EQ(shown, " Wszystko w porządku");
  EXPECT_FALSE(beeped);
  ShowStatus(103, true);
  EXPECT_EQ(shown, " Operacja została anulowana");
  EXPECT_TRUE(beeped);
  // The sink holds references to shown and beeped, so it must be replaced before they go out of
  // scope.
  SetStatusSink(previous);
  // 2.25 is exact in binary, so the tie rounds to the even digit: 2.2.
  EXPECT_EQ(FormatText(std::string("%s=%d %.1Lf"), std::string("x"), 5, 2.25L), "x=5 2.2");
}

TEST(MessagesDeathTest, MissingTextIsFatal23) {
  EXPECT_EXIT(LoadText(99999), ::testing::ExitedWithCode(3), "FATAL 23");
}

}  // namespace
}  // namespace meron
