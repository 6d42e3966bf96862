#include "db/instrument_list.h"

#include <algorithm>

namespace meron {

namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int compareNames(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
    auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool sameName(const std::string& a, const std::string& b) { return compareNames(a, b) == 0; }

int InstrumentList::indexOf(InstrumentNo no) const {
  for (int i = 0; i < count(); ++i)
    if (items[i].number == no) return i;
  return -1;
}

void InstrumentList::recount() {
  visiblePerFloor = {0, 0, 0};
  for (const InstrumentListItem& item : items)
    if (item.visible && item.floor >= 1 && item.floor <= 3) ++visiblePerFloor[item.floor - 1];
}

void InstrumentList::sortByFlags() {
  if (sortByName)
    std::stable_sort(items.begin(), items.end(), [](const InstrumentListItem& a, const InstrumentListItem& b) {
      return compareNames(a.name, b.name) < 0;
    });
  if (groupByFloor)
    std::stable_sort(items.begin(), items.end(), [](const InstrumentListItem& a, const InstrumentListItem& b) {
      return a.floor < b.floor;
    });
  recount();
}

}  // namespace meron
