/*
 * Covers the store that keeps the formations drawn in windows, each filed under the key of its
 * window. Saving replaces all records of a key at once, and loading puts the matching records at
 * the front of the caller's list. Tests go through this interface and also compare the raw file,
 * because the order and packing of the records are part of what is promised. They end with files
 * that cannot be read and with a key that may not be used.
 */
#include "db/formations_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "db/journal.h"
#include "support/store_fixture.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using FormationsStoreTest = testing::StoreTest;

// A key starts with the window kind. The second number tells company A, 100, from its rights, 101,
// and from company B, 102.
constexpr FormationKey kMacdOfA{10, 100, 0};
constexpr FormationKey kMacdOfB{10, 102, 0};
constexpr FormationKey kMacdOfRightsA{10, 101, 0};

// The second point lies 10 further on with twice the value: from 1 with value 10 gives the points
// (1, 10) and (11, 20).
Formation line(const FormationKey& key, std::int16_t from, Real value) {
  return Formation{key, {from, value}, {static_cast<std::int16_t>(from + 10), value * 2}};
}

FormationList listOf(std::initializer_list<Formation> formations) {
  return FormationList(formations);
}

// Copies the list into a vector, which tests can count and compare. An empty result is still a
// successful load, so the call is expected to return true.
std::vector<Formation> loadedFor(const FormationsStore& store, const FormationKey& key) {
  FormationList list;
  EXPECT_TRUE(store.formationsOf(key, &list));
  return std::vector<Formation>(list.begin(), list.end());
}

TEST_F(FormationsStoreTest, RecordLayoutIsTheKeyAndTwoPoints) {
  // A record is 30 bytes: three 16-bit numbers for the key, then two points of 2 + 10 bytes. The
  // negative numbers show that the short fields are signed: -2 is stored as FE FF.
  Formation formation{{10, 100, -2}, {3, 1}, {-1, -0.5L}};
  FormationRecord record = FormationsStore::encode(formation);
  // 1 = 1.0 x 2^0 (exponent 0x3FFF); -0.5 = -1.0 x 2^-1 (sign and exponent 0x3FFE).
  std::string expected(
      "\x0A\x00\x64\x00\xFE\xFF"
      "\x03\x00\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"
      "\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x80\xFE\xBF",
      30);
  EXPECT_EQ(std::string(record.begin(), record.end()), expected);
  EXPECT_EQ(FormationsStore::decode(record), formation);
}

TEST_F(FormationsStoreTest, AWindowGetsOnlyTheFormationsOfItsKey) {
  FormationsStore& store = db->formations();
  ASSERT_TRUE(store.loaded());
  ASSERT_TRUE(
      store.saveFormations(kMacdOfA, listOf({line(kMacdOfA, 1, 10), line(kMacdOfA, 2, 20)})));
  ASSERT_TRUE(store.saveFormations(kMacdOfB, listOf({line(kMacdOfB, 3, 30)})));
  // Same share as the first key but another window kind, so it must not appear in the first
  // window.
  ASSERT_TRUE(store.saveFormations(FormationKey{11, 100, 0}, listOf({line({11, 100, 0}, 4, 40)})));
  // Loading puts each stored formation at the front of what the list held.
  FormationList list = listOf({line(kMacdOfA, 9, 90)});
  // The file holds 1 then 2. Each goes to the front in turn, which gives 2, 1 and then the 9 that
  // was there before.
  ASSERT_TRUE(store.formationsOf(kMacdOfA, &list));
  EXPECT_EQ(std::vector<Formation>(list.begin(), list.end()),
            (std::vector<Formation>{line(kMacdOfA, 2, 20), line(kMacdOfA, 1, 10),
                                    line(kMacdOfA, 9, 90)}));
  EXPECT_EQ(loadedFor(store, kMacdOfB), std::vector<Formation>{line(kMacdOfB, 3, 30)});
  EXPECT_TRUE(loadedFor(store, FormationKey{10, 100, 1}).empty());
  EXPECT_TRUE(loadedFor(store, FormationKey{0, 0, 0}).empty());
  // Items are stored under the window's key.
  ASSERT_TRUE(store.saveFormations(kMacdOfB, listOf({line(kMacdOfA, 5, 50)})));
  // The earlier formation of this window is gone as well, since a save replaces the whole set.
  EXPECT_EQ(loadedFor(store, kMacdOfB), std::vector<Formation>{line(kMacdOfB, 5, 50)});
}

// Gives the bytes expected after the header, in file order, so the order of the arguments matters.
std::string recordsOf(std::initializer_list<Formation> formations) {
  std::string bytes;
  for (const Formation& f : formations) {
    FormationRecord record = FormationsStore::encode(f);
    bytes += std::string(record.begin(), record.end());
  }
  return bytes;
}

// The file is written when the formations change, packed at once: the key's slots are freed,
// the items take the first free slots, each free slot takes the last record.
TEST_F(FormationsStoreTest, ReplacingWritesThePackedFileAtOnce) {
  FormationsStore& store = db->formations();
  ASSERT_TRUE(store.saveFormations(
      kMacdOfA, listOf({line(kMacdOfA, 1, 1), line(kMacdOfA, 2, 2), line(kMacdOfA, 3, 3)})));
  ASSERT_TRUE(store.saveFormations(kMacdOfB, listOf({line(kMacdOfB, 4, 4)})));
  // The slots held 1, 2, 3 and 4. Freeing the first three lets 5 take slot one; slot two then
  // takes the last record, 4, and the file shrinks to two records.
  ASSERT_TRUE(store.saveFormations(kMacdOfA, listOf({line(kMacdOfA, 5, 5)})));
  EXPECT_EQ(store.records().size(), 2u);
  std::string written = testing::smallStoreHeader(FileKind::For, 2) +
                        recordsOf({line(kMacdOfA, 5, 5), line(kMacdOfB, 4, 4)});
  EXPECT_EQ(bytesOf(FileKind::For), written);
  reopen();
  EXPECT_EQ(bytesOf(FileKind::For), written);
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfA), std::vector<Formation>{line(kMacdOfA, 5, 5)});
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfB), std::vector<Formation>{line(kMacdOfB, 4, 4)});
  // An empty list deletes every formation of the key.
  ASSERT_TRUE(db->formations().saveFormations(kMacdOfA, {}));
  ASSERT_TRUE(db->formations().saveFormations(kMacdOfB, {}));
  // With no formations left the file stays, as a header with a count of 0.
  EXPECT_EQ(bytesOf(FileKind::For), testing::smallStoreHeader(FileKind::For, 0));
}

// A window hands back what it loaded (newest first, so in the reverse order of the file) when it
// closes: that is no change, and the file keeps every byte and its journal stays empty.
TEST_F(FormationsStoreTest, SavingTheStoredFormationsInAnyOrderWritesNothing) {
  FormationsStore& store = db->formations();
  ASSERT_TRUE(store.saveFormations(
      kMacdOfA, listOf({line(kMacdOfA, 1, 1), line(kMacdOfA, 2, 2), line(kMacdOfA, 3, 3)})));
  ASSERT_TRUE(store.saveFormations(kMacdOfB, listOf({line(kMacdOfB, 4, 4)})));
  // Reopening first keeps the two saves above from counting as journal entries in the check at the
  // end.
  reopen();
  std::string stored = bytesOf(FileKind::For);
  FormationList handedOut;
  ASSERT_TRUE(db->formations().formationsOf(kMacdOfA, &handedOut));
  // The list is in the order 3, 2, 1 while the file has 1, 2, 3. Saving it again and again must
  // not turn the file round each time.
  for (int round = 0; round < 3; ++round)
    ASSERT_TRUE(db->formations().saveFormations(kMacdOfA, handedOut));
  handedOut.reverse();
  ASSERT_TRUE(db->formations().saveFormations(kMacdOfA, handedOut));
  EXPECT_EQ(db->folder().journal().size(), 0u);
  EXPECT_EQ(bytesOf(FileKind::For), stored);
}

TEST_F(FormationsStoreTest, DeletingACompanyFreesTheFormationsOfItsShares) {
  FormationsStore& store = db->formations();
  ASSERT_TRUE(store.saveFormations(kMacdOfA, listOf({line(kMacdOfA, 1, 1)})));
  ASSERT_TRUE(store.saveFormations(kMacdOfRightsA, listOf({line(kMacdOfRightsA, 2, 2)})));
  ASSERT_TRUE(store.saveFormations(kMacdOfB, listOf({line(kMacdOfB, 3, 3)})));
  ASSERT_TRUE(db->deleteCompany(kA));
  // The store already held by reference drops the records too, without a reopen.
  EXPECT_TRUE(loadedFor(store, kMacdOfA).empty());
  reopen();
  // Two records remain: company B's and the one of A's rights, which has its own key and is not
  // removed with the company.
  EXPECT_EQ(db->formations().records().size(), 2u);
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfRightsA).size(), 1u);
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfB).size(), 1u);
}

TEST_F(FormationsStoreTest, AnUnreadableFileSwitchesFormationsOffAndStaysAsItWas) {
  // The cases are a record cut short of what the header counts, a window kind too high, a kind
  // below zero, and no file at all, for which the empty string stands.
  for (const std::string& damaged :
       {testing::smallStoreHeader(FileKind::For, 1) + "short",
        testing::smallStoreHeader(FileKind::For, 1) + std::string("\x3C\x00", 2) +
            std::string(28, '\0'),  // kind 60
        testing::smallStoreHeader(FileKind::For, 1) + std::string("\xFF\xFF", 2) +
            std::string(28, '\0'),  // kind -1
        std::string()}) {
    if (damaged.empty())
      std::filesystem::remove(db->folder().pathOf(FileKind::For, 0));
    else
      writeBytesOf(FileKind::For, damaged);
    // Closes the database opened on good data, so that the next open has to read the damaged file.
    db.reset();
    int appErrors = 0;
    AppErrorSink previous = SetAppErrorSink([&](int) { ++appErrors; });
    db = std::make_unique<Database>(dir.path());
    // The damage is limited to formations: the database still opens and no application error is
    // raised.
    EXPECT_EQ(db->open(), Database::kOpened) << db->problem();
    // Put back here because the sink refers to a local counter that ends with this round.
    SetAppErrorSink(previous);
    EXPECT_EQ(appErrors, 0);
    FormationsStore& store = db->formations();
    EXPECT_FALSE(store.loaded());
    // Loading from a store that is switched off succeeds and finds nothing, so a window can still
    // open.
    EXPECT_TRUE(loadedFor(store, kMacdOfA).empty());
    status.clear();
    // Saving is where the user learns of it, through a status text and a beep.
    EXPECT_FALSE(store.saveFormations(kMacdOfA, listOf({line(kMacdOfA, 1, 1)})));
    EXPECT_EQ(status.last(), LoadText(179));
    EXPECT_TRUE(status.lastBeeped());
    // Closed before the comparison, to show that closing does not write the file anew either.
    db.reset();
    if (!damaged.empty()) {
      EXPECT_EQ(bytesOf(FileKind::For), damaged);
    }
    // The next round asks this object for the file's path, so it must exist even though it is not
    // opened here.
    db = std::make_unique<Database>(dir.path());
  }
}

TEST_F(FormationsStoreTest, FreeSlotsInTheFileAreDroppedAtTheNextWrite) {
  FormationRecord kept = FormationsStore::encode(line(kMacdOfB, 1, 1));
  // The header counts 2 because a free slot, 30 zero bytes, is counted like a record. After the
  // save the count is again 2, with the new formation in that slot.
  writeBytesOf(FileKind::For, testing::smallStoreHeader(FileKind::For, 2) + std::string(30, '\0') +
                                  std::string(kept.begin(), kept.end()));
  reopen();
  ASSERT_TRUE(db->formations().loaded());
  ASSERT_TRUE(db->formations().saveFormations(kMacdOfA, listOf({line(kMacdOfA, 2, 2)})));
  EXPECT_EQ(bytesOf(FileKind::For), testing::smallStoreHeader(FileKind::For, 2) +
                                        recordsOf({line(kMacdOfA, 2, 2), line(kMacdOfB, 1, 1)}))
      << "the free slot is used first";
  reopen();
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfB).size(), 1u);
  EXPECT_EQ(loadedFor(db->formations(), kMacdOfA).size(), 1u);
}

using FormationsStoreDeathTest = FormationsStoreTest;

TEST_F(FormationsStoreDeathTest, SavingUnderNoWindowKindIsFatal) {
  // The statement runs in a child process, which must end with code 3 and print the message, so
  // the fixture's database in this process is not affected.
  EXPECT_EXIT(db->formations().saveFormations(FormationKey{0, 100, 0}, {}),
              ::testing::ExitedWithCode(3), "FATAL 72");
}

}  // namespace
}  // namespace meron
