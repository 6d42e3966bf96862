// DerivedState: what a layer above the database keeps in memory of it (a cache of figures
// computed from its files), owned by the Database it is derived from, so that it lives and dies
// with that database and two databases never share one. It is no part of the database: filling
// it writes nothing, and it keeps itself current by the versions of the files it was derived
// from (RecordFile::version()).
#pragma once

namespace meron {

class DerivedState {
 public:
  DerivedState() = default;
  virtual ~DerivedState() = default;
  DerivedState(const DerivedState&) = delete;
  DerivedState& operator=(const DerivedState&) = delete;
};

}  // namespace meron
