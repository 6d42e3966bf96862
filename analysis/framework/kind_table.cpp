/*
 * Keeps the rows in an array indexed by kind, where a row whose kind is 0 is an empty place; add()
 * fills the places, find() and makeData() read them.
 */
#include "analysis/framework/kind_table.h"

#include "util/messages.h"

namespace meron {

void KindTable::add(const KindRow& row) {
  if (row.kind < kFirstKind || row.kind > kLastKind) FatalError(10);
  KindRow& place = rows_[static_cast<std::size_t>(row.kind)];
  // A second registration has to stop here, because the assignment below would silently replace
  // the first row.
  if (place.kind != 0) FatalError(10);
  place = row;
}

const KindRow* KindTable::find(int kind) const {
  if (kind < kFirstKind || kind > kLastKind) return nullptr;
  const KindRow& row = rows_[static_cast<std::size_t>(kind)];
  return row.kind != 0 ? &row : nullptr;
}

const FieldRange* rangeOf(const KindRow& row, std::int16_t WindowParams::*field) {
  for (const FieldRange& range : row.ranges)
    if (range.field == field) return &range;
  return nullptr;
}

std::unique_ptr<AnalysisData> KindTable::makeData(const WindowParams& params,
                                                  Database& database) const {
  const KindRow* row = find(params.kind);
  if (row == nullptr || row->makeData == nullptr) FatalError(10);
  return row->makeData(params, database);
}

}  // namespace meron
