// What the windows of one company's statements share: the texts of their values (an amount in
// the display unit, thousands of new or millions of old złoty, or a percent with one decimal
// once a comparison made the values relative; "??" for an unknown value), the unit text under
// their headers, their titles, their answer to a database change and the legends of the
// monthly and quarterly windows: the company, the last period (dialog 141), the period mode
// with its counts (dialog 143 or 144, held to the window's limits) and the comparison mode
// (a click steps to the next of the three).
#pragma once

#include <QString>

#include "analysis/framework/ui/legend.h"
#include "analysis/fundamental/ui/period_dialogs.h"
#include "db/refresh_notice.h"
#include "util/types.h"

namespace meron {

class AnalysisWindow;

QString StatementValueText(Real value, bool percent);
// " tys. PLN" trimmed: the unit of the amounts.
QString StatementAmountUnit();
// Title `textId` ("%s - ... - %s") with the company's name and the long label of `period`, a
// period of `months` months (1, 3 or 6).
QString StatementTitle(const AnalysisWindow& window, int textId, int months);
// Financial data, the settings (the currency) and the company's name change what a statement
// window shows; the deletion of its company leaves it nothing to show, and it closes.
bool StatementConcerned(const AnalysisWindow& window, const RefreshNotice& notice);

// Adds the company, period, period-mode and comparison legends of a monthly (months 1) or
// quarterly (3) window to `bar`, over the fields of `window`'s record.
void AddSeriesLegends(LegendBar& bar, AnalysisWindow& window, int months, PeriodModeLimits limits);

}  // namespace meron
