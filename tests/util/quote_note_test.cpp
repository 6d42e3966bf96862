/*
 * Checks the text of each quotation note code: 5 to 105 give RS with the code less 5, so 55 is "RS
 * 50"; 106 to 206 give RK with the code less 106; codes outside the table's ranges give an empty
 * text.
 */
#include "util/quote_note.h"

#include <gtest/gtest.h>

namespace meron {
namespace {

TEST(QuoteNote, EveryCode) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{0, ""},     {1, "OS"},     {2, "OK"},       {3, "NS"},     {4, "NK"},
               {5, "RS 0"}, {55, "RS 50"}, {105, "RS 100"}, {106, "RK 0"}, {206, "RK 100"},
               {207, ""},   {-1, ""},      {0x7FFF, ""}};
  for (const Case& c : cases) EXPECT_EQ(noteText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace meron
