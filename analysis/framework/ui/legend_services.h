// What a legend asks of the program around its window: instrument names and the session and
// company choice dialogs. The window's host provides them, so that legends depend on neither
// the database nor the dialogs of other subsystems.
#pragma once

#include <functional>
#include <string>

#include "db/instrument_list.h"
#include "util/types.h"

namespace meron {

// What a legend asks of a company choice dialog.
struct InstrumentChoice {
  int textId = 0;  // the dialog's prompt
  ListPredicate filter = ListPredicate::All;
  SessionNo session = 0;                 // the filter's day is this session's; 0 for none
  InstrumentNo current = kNoInstrument;  // preselected
  int kind = 0;                          // the window's kind, which decides the index rule
  bool indexAllowed = false;
};

struct LegendServices {
  std::function<std::string(InstrumentNo)> instrumentName;
  // The session choice dialog; false when cancelled.
  std::function<bool(int textId, SessionNo current, SessionNo* chosen)> chooseSession;
  std::function<bool(const InstrumentChoice& choice, InstrumentNo* chosen)> chooseInstrument;
};

}  // namespace meron
