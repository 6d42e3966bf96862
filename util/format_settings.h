// The two display choices the amount texts depend on: whether amounts are shown in new złoty
// (as stored) or in old złoty (x 10000), and the currency name shown with them. The settings
// object of the application sets them; until then they are new złoty and "PLN".
#pragma once

#include <string>

namespace meron {

struct FormatSettings {
  bool newZloty = true;
  std::string currency = "PLN";
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

}  // namespace meron
