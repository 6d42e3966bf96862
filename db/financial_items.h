// The item tables of the financial statements, read from the string table: every figure a
// statement shows, with its caption and the record value it names (db/financial_record.h).
// - Quarterly items, texts 1000 to 1017 (enterprises) and 1018 to 1039 (banks), in display
//   order: a four-digit code (the record index, then 00 for a main item or the ordinal of a
//   sub-item of the main item above it) and the caption. The enterprise row "1703  - inne"
//   names index 17, which an enterprise never stores (usesValue is false there): it is computed
//   as K00 - K01 - K02.
// - Half-year items, texts 1040 to 1109 (enterprises) and 1110 to 1174 (banks): an eleven-
//   character code (statement 0 balance sheet, 1 sources and uses of funds, 2 profit and loss;
//   column L or R; layout L or B; two-digit row; the value reference, "M02"; the reference of the
//   total the row belongs to, "---" for none) and the caption.
// Captions keep their leading blanks and "- " (they indent sub-items).
#pragma once

#include <string>
#include <vector>

namespace meron {

struct QuarterlyItem {
  int textId = 0;
  int index = 0;    // record index of the value
  int subItem = 0;  // 0 for a main item
  std::string caption;
};

struct StatementItem {
  int textId = 0;
  int statement = 0;   // 0 balance sheet, 1 sources and uses of funds, 2 profit and loss
  bool right = false;  // the right column
  int row = 0;
  int index = 0;        // record index of the row's value
  int totalIndex = -1;  // record index of the total it belongs to; -1 for none
  std::string code;     // the eleven characters
  std::string caption;
};

std::vector<QuarterlyItem> quarterlyItems(bool bank);
std::vector<StatementItem> statementItems(bool bank);

}  // namespace meron
