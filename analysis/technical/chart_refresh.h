// Whether a database change concerns a chart window: the answer a window gives to a refresh
// notice, from the notice's code and changed object and the window's own parameters. The window
// rebuilds its data object, closes itself, or leaves everything as it is.
//
// Notice codes: 1 new company, 2 settings, 3 company order, 4 company renamed, 5 event stored,
// 6 sessions, 7 company deleted, 8 event deleted, 9 event changed, 10 account, 11 financial data.
#pragma once

#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

enum class RefreshEffect { kNone, kRebuild, kClose };

struct RefreshFacts {
  int code = 0;
  // The company the notice names (codes 4 and 7); kNoInstrument otherwise.
  InstrumentNo instrument = kNoInstrument;
  // The number of companies in the database after the change.
  int companiesLeft = 0;
};

// Whether instrument `shown` (a company's shares or rights, or an index) belongs to `company`:
// the rights carry their company's name and go with it.
bool sameCompany(InstrumentNo shown, InstrumentNo company);

// Codes 1 (new company), 3 (company order), 10 (account) and 11 (financial data) change nothing
// a chart window of any kind shows.
bool concernsNoChart(int code);

// The technical chart kinds 5-14 and 16: every change rebuilds them except those of codes 1, 3,
// 10 and 11 and the renaming or deletion of another company; deleting their own company
// closes them.
RefreshEffect technicalChartRefresh(const WindowParams& params, const RefreshFacts& facts);

}  // namespace meron
