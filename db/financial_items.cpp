/*
 * Turns runs of numbered texts into item tables by cutting each text at fixed character positions.
 * The bank flag picks the run, and each text gives one item in number order. A text too short for
 * a field leaves a fallback value there instead of dropping the item, so the table keeps its
 * length.
 */
#include "db/financial_items.h"

#include "db/financial_record.h"
#include "util/messages.h"

namespace meron {

namespace {

int twoDigits(const std::string& text, std::size_t at) {
  if (text.size() < at + 2) return -1;
  char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::vector<QuarterlyItem> quarterlyItems(bool bank) {
  std::vector<QuarterlyItem> items;
  const int first = bank ? 1018 : 1000, last = bank ? 1039 : 1017;
  for (int id = first; id <= last; ++id) {
    std::string text = LoadText(id);
    QuarterlyItem item;
    item.textId = id;
    // "1703  - inne" gives index 17, sub-item 3 and the caption "  - inne" with its blanks.
    item.index = twoDigits(text, 0);
    item.subItem = twoDigits(text, 2);
    item.caption = text.size() > 4 ? text.substr(4) : std::string();
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<StatementItem> statementItems(bool bank) {
  std::vector<StatementItem> items;
  const int first = bank ? 1110 : 1040, last = bank ? 1174 : 1109;
  for (int id = first; id <= last; ++id) {
    std::string text = LoadText(id);
    StatementItem item;
    item.textId = id;
    item.code = text.substr(0, 11);
    item.statement = text.empty() ? 0 : text[0] - '0';
    item.right = text.size() > 1 && text[1] == 'R';
    item.row = twoDigits(text, 3);
    // Characters 5 to 7 hold the value reference and 8 to 10 that of the total; "---" becomes -1
    // through valueIndexOf.
    item.index = text.size() >= 8 ? valueIndexOf(text.substr(5, 3)) : -1;
    item.totalIndex = text.size() >= 11 ? valueIndexOf(text.substr(8, 3)) : -1;
    item.caption = text.size() > 11 ? text.substr(11) : std::string();
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace meron
