// What a command changed in the database, handed to every open analysis window: the kind of
// change and the object it concerns. The windows' side that answers it is RefreshableWindow
// (widgets/refreshable_window.h).
#pragma once

#include <cstdint>

#include "util/types.h"

namespace meron {

enum RefreshCode : std::int16_t {
  kRefreshNewCompany = 1,
  kRefreshSettings = 2,
  kRefreshCompanyOrder = 3,
  kRefreshCompanyName = 4,
  kRefreshEvent = 5,
  kRefreshSessions = 6,
  kRefreshCompanyDeleted = 7,
  kRefreshEventDeleted = 8,
  kRefreshEventChanged = 9,
  kRefreshAccount = 10,
  kRefreshFinancialData = 11,
};

// The object a change concerns; the fields a code does not use keep their defaults.
struct ChangedObject {
  InstrumentNo company = kNoInstrument;  // codes 1, 4, 5, 7, 8, 9, 11: the company
  SessionNo session = 0;                 // code 6: the session added, changed or deleted
  std::int16_t eventKind = 0;            // codes 5, 8, 9: the kind of the event (EventKind)
};

struct RefreshNotice {
  std::int16_t code = 0;
  std::int16_t ok = 1;  // a window that could not rebuild itself sets it to 0
  ChangedObject changed;
};

}  // namespace meron
