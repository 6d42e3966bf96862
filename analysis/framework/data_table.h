// DataTable: what a data object shows, as rows under described columns, so that a reader that
// knows no window kind (the command-line tool) can list any of them. Each column has a name and
// a kind of value, and the kind of value says how the value is written as text. A data object
// fills its table from what compute() and layout() left; windows never draw from it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/types.h"

namespace meron {

enum class ValueKind {
  kSession,      // a session number, written as a whole number
  kSessionDate,  // the date of the session whose number the cell holds (empty when it has none)
  kReal,         // an extended real, written to 12 significant digits; empty when unknown
  kCount,        // a whole number held as a real, written without a fraction; empty when unknown
  kText,         // words, written as they stand
};

struct DataColumn {
  std::string name;  // lower case, words joined by '_'
  ValueKind kind = ValueKind::kReal;
};

// One cell: `text` for a kText column, `number` (kMissingValue for unknown) for the others.
struct DataCell {
  // Implicit, so that a row reads as a list of its values.
  DataCell(Real value) : number(value) {}
  DataCell(std::string words) : text(std::move(words)) {}
  Real number = kMissingValue;
  std::string text;
};

struct DataTable {
  std::vector<DataColumn> columns;
  // Each row has one cell per column, in column order.
  std::vector<std::vector<DataCell>> rows;
};

}  // namespace meron
