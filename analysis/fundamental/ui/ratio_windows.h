// The windows of the valuation and ratio kinds: the tables over every company
// (company_ratio_window.h) and the twelve-period charts of one company (ratio_chart_window.h).
#pragma once

namespace meron {

// Registers a window maker for each table and chart kind with the window registry.
void RegisterRatioWindows();

}  // namespace meron
