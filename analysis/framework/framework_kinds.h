// The kinds the framework builds itself: the company presentation (1), and the user account (3)
// still to come.
#pragma once

namespace meron {

class KindTable;

void RegisterFrameworkKinds(KindTable& table);

}  // namespace meron
