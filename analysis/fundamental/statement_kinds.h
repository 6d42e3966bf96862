// The kinds of one company's statements: the monthly and quarterly tables and charts, the
// half-year statements (31-35) and the net-profit chart of two years (37).
#pragma once

namespace meron {

class KindTable;

void RegisterStatementKinds(KindTable& table);

}  // namespace meron
