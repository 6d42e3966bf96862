#include "db/instrument_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "util/cp1250.h"

namespace meron {

namespace {

// The Polish alphabet; every letter has a place of its own.
constexpr char32_t kAlphabet[] = {U'A', U'Ą', U'B', U'C', U'Ć', U'D', U'E', U'Ę', U'F',
                                  U'G', U'H', U'I', U'J', U'K', U'L', U'Ł', U'M', U'N',
                                  U'Ń', U'O', U'Ó', U'P', U'Q', U'R', U'S', U'Ś', U'T',
                                  U'U', U'V', U'W', U'X', U'Y', U'Z', U'Ź', U'Ż'};

// The other upper-case letters of the code page, each with the letter it sorts with.
constexpr std::pair<char32_t, char32_t> kSortsWith[] = {
    {U'Á', U'A'}, {U'Â', U'A'}, {U'Ă', U'A'}, {U'Ä', U'A'}, {U'Ç', U'C'}, {U'Č', U'C'},
    {U'Ď', U'D'}, {U'Đ', U'D'}, {U'É', U'E'}, {U'Ë', U'E'}, {U'Ě', U'E'}, {U'Í', U'I'},
    {U'Î', U'I'}, {U'Ĺ', U'L'}, {U'Ľ', U'L'}, {U'Ň', U'N'}, {U'Ô', U'O'}, {U'Ő', U'O'},
    {U'Ö', U'O'}, {U'Ŕ', U'R'}, {U'Ř', U'R'}, {U'Š', U'S'}, {U'Ş', U'S'}, {U'ß', U'S'},
    {U'Ť', U'T'}, {U'Ţ', U'T'}, {U'Ú', U'U'}, {U'Ů', U'U'}, {U'Ű', U'U'}, {U'Ü', U'U'},
    {U'Ý', U'Y'}, {U'Ž', U'Z'}};

constexpr char32_t kLetterRanks = 0x110000;  // above every character

// The primary place of an upper-cased character: ASCII that is no letter first (blank, digits,
// signs, in their order), then the letters, then everything else.
char32_t rankOf(char32_t c) {
  for (const auto& [letter, base] : kSortsWith)
    if (c == letter) c = base;
  for (std::size_t i = 0; i < std::size(kAlphabet); ++i)
    if (kAlphabet[i] == c) return kLetterRanks + static_cast<char32_t>(i);
  return c < 0x80 ? c : kLetterRanks + 0x100 + c;
}

template <typename Key>
int compareBy(const std::string& a, const std::string& b, Key key) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ka = key(upperCp1250(nextCharacter(a, i)));
    const char32_t kb = key(upperCp1250(nextCharacter(b, j)));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

}  // namespace

int compareNames(const std::string& a, const std::string& b) {
  if (int byLetters = compareBy(a, b, rankOf); byLetters != 0) return byLetters;
  // Alike letter for letter: the accents other than the Polish ones decide, so that only equal
  // names compare equal.
  return compareBy(a, b, [](char32_t c) { return c; });
}

bool sameName(const std::string& a, const std::string& b) {
  return compareBy(a, b, [](char32_t c) { return c; }) == 0;
}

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
    std::stable_sort(items.begin(), items.end(),
                     [](const InstrumentListItem& a, const InstrumentListItem& b) {
                       return compareNames(a.name, b.name) < 0;
                     });
  if (groupByFloor)
    std::stable_sort(
        items.begin(), items.end(),
        [](const InstrumentListItem& a, const InstrumentListItem& b) { return a.floor < b.floor; });
  recount();
}

}  // namespace meron
