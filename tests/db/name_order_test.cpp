// Names of companies and aliases: equal ignoring letter case, Polish letters included; ordered
// as the Polish alphabet; a database holding names that only the case of a Polish letter tells
// apart (as earlier versions could store) opens and finds each of them by its exact text.
#include "db/instrument_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/store_fixture.h"

namespace meron {
namespace {

TEST(NameComparison, IgnoresLetterCaseOfPolishAndOtherAccentedLetters) {
  const std::vector<std::pair<std::string, std::string>> equal = {
      {"Zakłady Łódź", "ZAKŁADY ŁÓDŹ"}, {"Łódka", "ŁÓDKA"},
      {"żółć gęślą", "ŻÓŁĆ GĘŚLĄ"},     {"Ćma Ńeż Źdźbło", "ćMA ńEŻ źDŹBŁO"},
      {"Café Škoda", "CAFÉ ŠKODA"},     {"PP Alfa", "pp alfa"}};
  for (const auto& [a, b] : equal) {
    EXPECT_TRUE(sameName(a, b)) << a << " / " << b;
    EXPECT_EQ(compareNames(a, b), 0) << a << " / " << b;
    EXPECT_EQ(compareNames(b, a), 0) << a << " / " << b;
  }
  const std::vector<std::pair<std::string, std::string>> different = {
      {"Łódka", "Lodka"}, {"Żywiec", "Zywiec"}, {"Café", "Cafe"}, {"Alfa", "Alfa "}, {"Ą", "A"}};
  for (const auto& [a, b] : different) {
    EXPECT_FALSE(sameName(a, b)) << a << " / " << b;
    EXPECT_NE(compareNames(a, b), 0) << a << " / " << b;
    EXPECT_EQ(compareNames(a, b), -compareNames(b, a)) << a << " / " << b;
  }
}

TEST(NameComparison, SortsInPolishAlphabeticalOrder) {
  const std::vector<std::string> expected = {
      "06 Magna",     "Agora",    "ąsik",  "Bank",   "Cukier", "Ćwiklik", "Dębica",
      "Élan",         "Elektrim", "Ęka",   "Lubawa", "Łowicz", "Łódka",   "Mostostal",
      "Nowy",         "Ńa",       "Orbis", "Ósemka", "Sanok",  "Śnieżka", "Tarnów",
      "Zakłady Łódź", "Źródło",   "Żółć",  "Żywiec"};
  InstrumentList list;
  list.sortByName = true;
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
    InstrumentListItem item;
    item.name = *it;
    list.items.push_back(item);
  }
  list.sortByFlags();
  std::vector<std::string> sorted;
  for (const InstrumentListItem& item : list.items) sorted.push_back(item.name);
  EXPECT_EQ(sorted, expected);
}

std::string aliasRecord(std::int16_t no, const std::string& cp1250Text) {
  std::string record(26, '\0');
  record[0] = static_cast<char>(no & 0xFF);
  record[1] = static_cast<char>((no >> 8) & 0xFF);
  record.replace(2, cp1250Text.size(), cp1250Text);
  return record;
}

using NamesOfADatabaseTest = testing::StoreTest;

TEST_F(NamesOfADatabaseTest, NamesThatOnlyCaseTellsApartOpenAndEachFindsItself) {
  ASSERT_TRUE(db->addCompany("Łódka", 1000, 50, 10, 1, 100, false, 1));  // 104
  ASSERT_TRUE(db->addCompany("ŁÓDKA", 1000, 50, 10, 1, 100, false, 1));  // 106
  // "łódź" for Alfa and "ŁÓDŹ" for Beta, as a version that folded only A-Z stored them.
  writeBytesOf(FileKind::Als, testing::smallStoreHeader(FileKind::Als, 2) +
                                  aliasRecord(kA,
                                              "\xB3\xF3"
                                              "d\x9F") +
                                  aliasRecord(kB,
                                              "\xA3\xD3"
                                              "D\x8F"));
  reopen();

  EXPECT_EQ(db->companyByName("Łódka"), db->company(104));
  EXPECT_EQ(db->companyByName("ŁÓDKA"), db->company(106));
  EXPECT_EQ(db->companyByName("łódka"), db->company(104));  // no exact match: the first
  EXPECT_EQ(db->companyByName("Zakłady"), nullptr);

  AliasesStore& aliases = db->aliases();
  auto instrumentOf = [&aliases](const std::string& text) {
    const Alias* alias = aliases.find(text);
    return alias != nullptr ? int{alias->instrument} : -1;
  };
  EXPECT_EQ(instrumentOf("łódź"), kA);
  EXPECT_EQ(instrumentOf("ŁÓDŹ"), kB);
  EXPECT_EQ(instrumentOf("Łódź"), kA);
  // A third spelling is one of the two, so it cannot be added.
  EXPECT_TRUE(aliases.aliasExists("Łódź"));
  EXPECT_FALSE(aliases.addAlias(kA, "Łódź"));
  EXPECT_FALSE(aliases.renameAlias("łódź", "ŁódŹ"));

  aliases.removeAlias("ŁÓDŹ");
  EXPECT_EQ(aliases.aliases(), (std::vector<Alias>{{kA, "łódź"}}));
}

TEST_F(NamesOfADatabaseTest, AnyPolishSpellingOfANameIsTheSameAlias) {
  AliasesStore& aliases = db->aliases();
  ASSERT_TRUE(aliases.addAlias(kA, "Zakłady Łódź"));
  EXPECT_TRUE(aliases.aliasExists("ZAKŁADY ŁÓDŹ"));
  EXPECT_FALSE(aliases.addAlias(kB, "zakłady łódź"));
  aliases.removeAlias("ZAKŁADY ŁÓDŹ");
  EXPECT_TRUE(aliases.aliases().empty());
}

}  // namespace
}  // namespace meron
