// The windows of one company's statements: the monthly table and chart (kinds 31, 32), the
// quarterly table and chart (33, 34), the half-year statements (35) and the net-profit chart of
// two years (37). RegisterStatementWindows() gives each kind its window class; it is called once
// at start, with the program's other window kinds.
#pragma once

namespace meron {

void RegisterStatementWindows();

}  // namespace meron
