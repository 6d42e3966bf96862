// The date rules between a company's events. Each check returns the number of the message of
// the first rule broken, scanning the event list in order, or 0 when the date is allowed. The
// event being edited (`skip`, an index; -1 for a new event) is left out. Dates compare as
// unsigned 16-bit numbers, so kNoDate counts as later than every real date.
#pragma once

#include <vector>

#include "db/company_event.h"

namespace meron {

using EventList = std::vector<CompanyEvent>;

int checkIssueDate(const EventList& events, DayNo date, int skip = -1);
int checkSplitDate(const EventList& events, DayNo date, int skip = -1);
int checkDividendDate(const EventList& events, DayNo date, int skip = -1);
int checkCirculationDate(const EventList& events, DayNo date, int skip = -1);
int checkLeaveDate(const EventList& events, DayNo date, int skip = -1);
int checkNewRightsDate(const EventList& events, DayNo date);
int checkRightsLeaveDate(const EventList& events, DayNo date);
// An edited Rights event at `index` with a new start date or a new end date (kNoDate: still
// quoted).
int checkEditedRightsStart(const EventList& events, int index, DayNo start);
int checkEditedRightsEnd(const EventList& events, int index, DayNo end);
// The check of an event of any kind at `date`, dispatching on the kind (0 for Entry).
int checkEventDate(const EventList& events, EventKind kind, DayNo date, int skip = -1);

}  // namespace meron
