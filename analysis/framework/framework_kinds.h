// The kinds the framework builds itself: the company presentation (1) and the user's account
// (3).
#pragma once

namespace meron {

class KindTable;

void RegisterFrameworkKinds(KindTable& table);

}  // namespace meron
