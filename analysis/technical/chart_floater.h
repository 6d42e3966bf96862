// The lines of a chart's info floater for the session under the cursor: each line's label (a
// string-table text, or a name of its own), the role of its colour, and its value as text. The
// floater draws them one under the other; what it shows is decided here.
#pragma once

#include <string>
#include <vector>

#include "util/types.h"

namespace meron {

class ChartData;

// The colour roles of the chart lines; the painter gives each its pen colour.
enum class Ink {
  kWhite,
  kPrice,      // the price line, RGB(250, 80, 70)
  kVolume,     // the volume bars, RGB(20, 160, 210)
  kAverage,    // the average line, RGB(240, 100, 210)
  kIndicator,  // the indicator, yellow
  kSignal,     // the second indicator line, RGB(40, 140, 220)
  kRed,        // the series of the fundamental charts: red, green and blue
  kGreen,
  kBlue,
};

struct FloaterLine {
  int labelText = 0;      // string-table number; 0 when `labelName` is the label
  std::string labelName;  // an instrument's name
  Ink ink = Ink::kWhite;
  std::string value;
};

// The session's number and date, the first two lines of every chart floater.
std::vector<FloaterLine> sessionFloaterLines(int session, DayNo date);

// The floater of a technical chart (kinds 5-14 and 16) for `session`, dated `date`.
std::vector<FloaterLine> technicalFloaterLines(const ChartData& data, int session, DayNo date);

}  // namespace meron
