/*
 * Exercises the list of alternative instrument names. Changes go to a list in memory and reach the
 * file when it is saved, except that removing a company's aliases writes at once. The tests
 * compare the file byte for byte, or reopen the database so that what they read comes from disk.
 * Others write the file by hand, damaged or just within the limits, and open the database on it.
 */
#include "db/aliases_store.h"

#include <gtest/gtest.h>

#include <string>

#include "support/store_fixture.h"

namespace meron {
namespace {

using AliasesStoreTest = testing::StoreTest;

// Builds one 26-byte record: the number low byte first (103 gives 67 00, -2 gives FE FF), then 24
// bytes of text padded with NULs. The text must be at most 24 bytes, since a longer one would make
// the record grow; exactly 24 leaves no room for a NUL.
std::string aliasRecord(std::int16_t no, const std::string& cp1250Text) {
  std::string record(26, '\0');
  record[0] = static_cast<char>(no & 0xFF);
  record[1] = static_cast<char>((no >> 8) & 0xFF);
  record.replace(2, cp1250Text.size(), cp1250Text);
  return record;
}

TEST_F(AliasesStoreTest, SavedAliasesHaveTheRecordLayoutAndReadBack) {
  AliasesStore& aliases = db->aliases();
  ASSERT_TRUE(aliases.addAlias(kA, "ALFA SA"));
  ASSERT_TRUE(aliases.addAlias(0, "RAZEM"));
  ASSERT_TRUE(aliases.addAlias(kB + 1, "PP Bęta"));
  std::string before = bytesOf(FileKind::Als);
  EXPECT_EQ(before.size(), 37u) << "changes stay in memory until saved";
  ASSERT_TRUE(aliases.saveAliases());
  // Records stay in the order added, not sorted by number. The last text turns from UTF-8 into
  // code page 1250, where ę is the one byte EA.
  EXPECT_EQ(bytesOf(FileKind::Als), testing::smallStoreHeader(FileKind::Als, 3) +
                                        aliasRecord(100, "ALFA SA") + aliasRecord(0, "RAZEM") +
                                        aliasRecord(103, "PP B\xEAta"));
  reopen();
  EXPECT_EQ(db->aliases().aliases(),
            (std::vector<Alias>{
                {kA, "ALFA SA"}, {0, "RAZEM"}, {static_cast<InstrumentNo>(kB + 1), "PP Bęta"}}));
  EXPECT_EQ(db->aliases().aliasesOf(0), std::vector<std::string>{"RAZEM"});
  EXPECT_EQ(db->aliases().aliasesOf(kB + 1), std::vector<std::string>{"PP Bęta"});
  EXPECT_TRUE(db->aliases().aliasesOf(kB).empty());
}

TEST_F(AliasesStoreTest, ResolveNameFollowsTheAliasesIgnoringCase) {
  AliasesStore& aliases = db->aliases();
  ASSERT_TRUE(aliases.addAlias(kA, "ALFA SA"));
  ASSERT_TRUE(aliases.addAlias(kA + 1, "ALFA PP"));
  ASSERT_TRUE(aliases.addAlias(0, "Razem"));
  std::string out = "old";
  EXPECT_TRUE(db->resolveName("alfa sa", &out));
  EXPECT_EQ(out, "Alfa");
  EXPECT_TRUE(db->resolveName("Alfa pp", &out));
  EXPECT_EQ(out, "PP Alfa");
  // An alias of number 0 leads to no instrument name, so the call fails and empties out, whereas
  // an unknown name such as Gamma SA passes through unchanged.
  EXPECT_FALSE(db->resolveName("RAZEM", &out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(db->resolveName("Gamma SA", &out));
  EXPECT_EQ(out, "Gamma SA");
}

TEST_F(AliasesStoreTest, AddAndRenameRefuseTextsThatCannotBeStoredOrExist) {
  AliasesStore& aliases = db->aliases();
  ASSERT_TRUE(aliases.addAlias(kA, "ABC"));
  EXPECT_TRUE(aliases.aliasExists("abc"));
  EXPECT_TRUE(aliases.addAlias(kA, std::string(23, 'x')));
  // In turn: a duplicate in another case, an empty text, one byte more than the 23 that fit, a
  // snowman that code page 1250 lacks, and an embedded NUL that would cut the text short.
  for (const std::string& text : {std::string("Abc"), std::string(""), std::string(24, 'y'),
                                  std::string("\xE2\x82\xAC\xE2\x98\x83"), std::string("a\0b", 3)})
    EXPECT_FALSE(aliases.addAlias(kB, text)) << text;
  EXPECT_FALSE(aliases.addAlias(kWig, "WIG"));
  EXPECT_EQ(aliases.aliases().size(), 2u);

  ASSERT_TRUE(aliases.addAlias(kB, "Beta"));
  EXPECT_FALSE(aliases.renameAlias("beta", "abc"));
  EXPECT_FALSE(aliases.renameAlias("beta", std::string(24, 'z')));
  EXPECT_TRUE(aliases.renameAlias("beta", "BETA"));  // its own text in another case
  EXPECT_TRUE(aliases.renameAlias("BETA", "Beta SA"));
  EXPECT_EQ(aliases.aliasesOf(kB), std::vector<std::string>{"Beta SA"});
  aliases.removeAlias("ABC");
  EXPECT_FALSE(aliases.aliasExists("abc"));
}

TEST_F(AliasesStoreTest, RemovingACompanysAliasesRewritesTheFile) {
  AliasesStore& aliases = db->aliases();
  ASSERT_TRUE(aliases.addAlias(kA, "A1"));
  ASSERT_TRUE(aliases.addAlias(kB, "B1"));
  ASSERT_TRUE(aliases.addAlias(kA + 1, "A2"));
  ASSERT_TRUE(aliases.addAlias(0, "Z"));
  ASSERT_TRUE(aliases.saveAliases());
  // Takes A1 and A2 together, since 101 belongs to company 100 as well, and needs no saveAliases,
  // unlike the removeAlias calls below.
  ASSERT_TRUE(aliases.removeAliasesOfCompany(kA));
  reopen();
  EXPECT_EQ(db->aliases().aliases(), (std::vector<Alias>{{kB, "B1"}, {0, "Z"}}));
  db->aliases().removeAlias("b1");
  db->aliases().removeAlias("Z");
  ASSERT_TRUE(db->aliases().saveAliases());
  EXPECT_EQ(bytesOf(FileKind::Als), testing::smallStoreHeader(FileKind::Als, 0));
}

using AliasesStoreDeathTest = AliasesStoreTest;

// GoogleTest runs suites whose names end in DeathTest before the others. The statement runs in a
// child process, so its exit with code 3 does not end the test program.
TEST_F(AliasesStoreDeathTest, RemovingOrRenamingAnAbsentAliasIsFatal) {
  EXPECT_EXIT(db->aliases().removeAlias("none"), ::testing::ExitedWithCode(3), "FATAL 105");
  EXPECT_EXIT(db->aliases().renameAlias("none", "x"), ::testing::ExitedWithCode(3), "FATAL 106");
}

struct AlsDamage {
  const char* what;
  std::string records;
};

class DamagedAlsTest : public AliasesStoreTest, public ::testing::WithParamInterface<AlsDamage> {};

TEST_P(DamagedAlsTest, MakesTheDatabaseDamaged) {
  const AlsDamage& damage = GetParam();
  // The record count is taken from the bytes, so header and length agree and only the content of
  // the records can be at fault.
  writeBytesOf(FileKind::Als, testing::smallStoreHeader(
                                  FileKind::Als, static_cast<int>(damage.records.size() / 26)) +
                                  damage.records);
  expectDamagedAtOpen();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAlsTest,
    ::testing::Values(AlsDamage{"EmptyText", aliasRecord(100, "")},
                      AlsDamage{"TextWithoutItsEnd", aliasRecord(100, std::string(24, 'x'))},
                      AlsDamage{"TextTwice", aliasRecord(100, "Alfa") + aliasRecord(102, "ALFA")},
                      AlsDamage{"UnknownCompany", aliasRecord(200, "Alfa")},
                      AlsDamage{"Index", aliasRecord(96, "WIG")},
                      AlsDamage{"NegativeInstrument", aliasRecord(-2, "Alfa")}),
    [](const ::testing::TestParamInfo<AlsDamage>& param) { return std::string(param.param.what); });

TEST_F(AliasesStoreTest, TwentyThreeCharactersWithTheirEndAreSound) {
  writeBytesOf(FileKind::Als, testing::smallStoreHeader(FileKind::Als, 1) +
                                  aliasRecord(101, std::string(23, 'x')));
  reopen();
  EXPECT_EQ(db->aliases().aliasesOf(101), std::vector<std::string>{std::string(23, 'x')});
}

}  // namespace
}  // namespace meron
