// The dump is JSON that any reader takes in: every number in it reads as a double, and a stored
// 80-bit value beyond a double's range comes as a string that reads back as exactly that value.
#include "db/database_dump.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace meron {
namespace {

std::string written(Real x) {
  JsonWriter json;
  json.value(x);
  return json.text();
}

TEST(JsonWriterTest, AValueNoDoubleHoldsIsAStringOfItsExactDecimal) {
  struct Case {
    Real value;
    const char* text;
  } cases[] = {
      {1.5L, "1.5"},
      {-12345.25L, "-12345.25"},
      {0, "0"},
      {DBL_MAX, "1.79769313486231571e+308"},  // still a double
      {1e400L, "\"1e+400\""},
      {-1e400L, "\"-1e+400\""},
      {1e-400L, "\"1e-400\""},
      {LDBL_MAX, "\"1.189731495357231765e+4932\""},  // 19 digits
      {kMissingValue, "null"},
      {std::numeric_limits<Real>::infinity(), "null"},
      {std::numeric_limits<Real>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    const std::string text = written(c.value);
    EXPECT_EQ(text, c.text) << static_cast<double>(c.value);
    if (text.front() == '"') {
      EXPECT_EQ(std::strtold(text.c_str() + 1, nullptr), c.value) << text;
    }
  }
}

// Every number token outside the strings reads as a finite double.
void expectNumbersReadAsDoubles(const std::string& json) {
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      char* end = nullptr;
      errno = 0;
      const double number = std::strtod(json.c_str() + i, &end);
      EXPECT_EQ(errno, 0) << json.substr(i, 30);
      EXPECT_TRUE(std::isfinite(number)) << json.substr(i, 30);
      i = static_cast<std::size_t>(end - json.c_str()) - 1;
    }
  }
}

TEST(JsonWriterTest, TheNumbersOfADumpAllReadAsDoubles) {
  JsonWriter json;
  json.beginObject();
  for (const Real x : {1.25L, 1e400L, -1e-4000L, 1e300L, kMissingValue}) {
    json.key("x");
    json.value(x);
  }
  json.endObject();
  EXPECT_EQ(json.text(),
            "{\"x\":1.25,\"x\":\"1e+400\",\"x\":\"-1e-4000\",\"x\":1e+300,\"x\":null}");
  expectNumbersReadAsDoubles(json.text());
}

}  // namespace
}  // namespace meron
