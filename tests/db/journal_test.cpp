/*
 * Checks the journal that stands between a change and the record files. A change is encoded,
 * framed as an entry with a generation and a sequence number, and appended; the files receive it
 * at a checkpoint or when recover() redoes the journal. The tests either make changes through
 * RecordFile and ChangeScope, or build journal bytes by hand and open a DataFolder on them. They
 * then compare the files byte for byte with the expected content, also after failed writes, torn
 * or damaged journals and power cuts.
 */
#include "db/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/data_folder.h"
#include "db/file_change.h"
#include "support/db_fixture.h"
#include "support/fault_file_layer.h"
#include "support/temp_dir.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::TempDir;

// The 22-byte quotation records priced with the given values.
std::vector<std::uint8_t> quotes(std::initializer_list<int> prices) {
  std::vector<std::uint8_t> out;
  for (int price : prices) {
    std::vector<std::uint8_t> one = testing::quoteRecord(price);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

// The bytes of a whole NOT file of company 100 holding the records.
std::vector<std::uint8_t> notFile(int number, const std::vector<std::uint8_t>& records,
                                  int firstKey = 0) {
  // The fields fill the first 12 bytes: magic, kind, number, record size 22, record count, first
  // key. The rest of the header stays zero. Three quotes give 66 bytes and thus the count 66 / 22
  // = 3.
  std::vector<std::uint8_t> bytes(kHeaderSize);
  putU16(bytes.data(), kRecordFileMagic);
  putI16(bytes.data() + 2, static_cast<std::int16_t>(FileKind::Not));
  putI16(bytes.data() + 4, static_cast<std::int16_t>(number));
  putU16(bytes.data() + 6, 22);
  putU16(bytes.data() + 8, static_cast<std::uint16_t>(records.size() / 22));
  putI16(bytes.data() + 10, static_cast<std::int16_t>(firstKey));
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

// The encoded change of one file made whole anew.
std::vector<std::uint8_t> replacing(FileKind kind, int number,
                                    const std::vector<std::uint8_t>& bytes) {
  ChangeSet changes;
  FileChange change(0);
  // One write from offset 0 covers the entire file, so the result of redoing it does not depend on
  // what the file held before.
  change.write(0, bytes.data(), bytes.size());
  changes.emplace(FileId{kind, number}, change);
  std::vector<std::uint8_t> payload;
  // The payload is still bare; Journal::frameEntry has to wrap it before it can stand in a
  // journal.
  encodeChanges(changes, &payload);
  return payload;
}

// Gives each test a folder with two NOT files, 100 with prices 1, 2, 3 and 101 with price 7. Their
// starting bytes stay in a_ and b_ for later comparison, and reported error codes collect in
// errors_.
class JournalTest : public ::testing::Test {
 protected:
  JournalTest() {
    // The sink captures this, so the destructor must put the previous one back before the fixture
    // goes away.
    previous_ = SetAppErrorSink([this](int code) { errors_.push_back(code); });
    a_ = notFile(100, quotes({1, 2, 3}));
    b_ = notFile(101, quotes({7}));
    testing::writeFileBytes(path(100), std::string(a_.begin(), a_.end()));
    testing::writeFileBytes(path(101), std::string(b_.begin(), b_.end()));
  }
  ~JournalTest() override { SetAppErrorSink(previous_); }

  std::string path(int number) const {
    return dir_.file("DANE/" + DataFolder::nameOf(FileKind::Not, number));
  }
  std::string journalPath() const { return dir_.file(std::string("DANE/") + kJournalName); }
  void writeJournal(const std::vector<std::uint8_t>& bytes) const {
    testing::writeFileBytes(journalPath(), std::string(bytes.begin(), bytes.end()));
  }
  // A journal of the generation holding the entries.
  std::vector<std::uint8_t> entries(std::initializer_list<std::vector<std::uint8_t>> payloads,
                                    std::uint64_t generation = 7) const {
    std::vector<std::uint8_t> bytes = Journal::fileHeader(generation);
    // Sequence numbers count from 0 within a journal. A test that appends one more entry behind a
    // single one therefore frames it with 1.
    std::uint32_t sequence = 0;
    for (const auto& payload : payloads) {
      std::vector<std::uint8_t> entry = Journal::frameEntry(payload, generation, sequence++);
      bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
  }
  std::string bytesOf(int number) const { return testing::readFileBytes(path(number)); }
  static std::string text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  }

  TempDir dir_;
  std::vector<std::uint8_t> a_, b_;
  std::vector<int> errors_;
  AppErrorSink previous_;
};

// Follows one change over two files through its stages: open, committed to the journal, and
// carried out in the files.
TEST_F(JournalTest, AChangeOfSeveralFilesIsOneEntryCarriedOutAtTheCheckpoint) {
  DataFolder folder(dir_.path());
  RecordFile a(folder, FileKind::Not, 100), b(folder, FileKind::Not, 101);
  ASSERT_TRUE(a.loadHeader());
  ASSERT_TRUE(b.loadHeader());
  // While the scope is open, both operations below gather in it, and commit() writes them as a
  // single entry.
  ChangeScope change(folder);
  // File 100 holds the keys 0 to 2, so key 3 appends a fourth record.
  ASSERT_TRUE(a.storeAtKey(3, testing::quoteRecord(4).data()));
  ASSERT_TRUE(b.deleteRange(0, 1));
  // Reads inside the change see it; the files do not have it yet.
  EXPECT_EQ(testing::prices(a), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(bytesOf(100), text(a_));
  ASSERT_TRUE(change.commit().ok());
  // The journal's size equals that of its last entry, so the two file changes went in as one.
  EXPECT_EQ(folder.journal().size(), folder.journal().lastEntrySize());
  EXPECT_EQ(folder.journal().inspect().completeChanges, 1);
  // The change counts: reads see it. The files get it at the checkpoint.
  EXPECT_EQ(testing::prices(b), std::vector<int>{});
  // Deleting key 0 moves the first key up to 1 instead of renumbering, even though no record is
  // left.
  EXPECT_EQ(b.firstKey(), 1);
  EXPECT_EQ(bytesOf(100), text(a_));
  ASSERT_TRUE(folder.journal().checkpoint().ok());
  EXPECT_EQ(bytesOf(100), text(notFile(100, quotes({1, 2, 3, 4}))));
  EXPECT_EQ(bytesOf(101), text(notFile(101, {}, 1)));
  EXPECT_EQ(folder.journal().inspect().completeChanges, 0);
  // After the checkpoint the entry has done its work and the journal is empty again.
  EXPECT_EQ(folder.journal().size(), 0u);
  EXPECT_TRUE(errors_.empty());
}

// A change whose journal entry cannot be written is dropped whole: no byte of a record file
// moves, and the headers in memory are those of before.
TEST_F(JournalTest, AChangeTheJournalCannotTakeChangesNothing) {
  testing::FaultFileLayer files;
  DataFolder folder(dir_.path(), DataFolder::Access::ReadWrite, &files);
  RecordFile a(folder, FileKind::Not, 100);
  ASSERT_TRUE(a.loadHeader());
  // The failing call is counted from the calls made so far, so it does not matter how many the
  // set-up needed.
  files.failAt(files.changingCalls() + 2);  // the journal is created, then written
  // Without a ChangeScope around it, a store is a change of its own and is journalled at once; the
  // failure comes back as false and as one error 4.
  EXPECT_FALSE(a.storeAtKey(3, testing::quoteRecord(4).data()));
  EXPECT_EQ(errors_, std::vector<int>{4});
  EXPECT_EQ(a.count(), 3);
  EXPECT_EQ(bytesOf(100), text(a_));
  EXPECT_EQ(folder.journal().inspect().completeChanges, 0);
  // The same key can be stored again, so the failed attempt has left nothing in the way. Price 5
  // instead of 4 shows which of the two attempts is read.
  ASSERT_TRUE(a.storeAtKey(3, testing::quoteRecord(5).data()));
  EXPECT_EQ(testing::prices(a), (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(JournalTest, OpeningRedoesCompleteEntriesAndDropsAnIncompleteTail) {
  std::vector<std::uint8_t> first = replacing(FileKind::Not, 100, notFile(100, quotes({9, 9})));
  std::vector<std::uint8_t> second = replacing(FileKind::Not, 101, notFile(101, quotes({5, 6})));
  std::vector<std::uint8_t> journal = entries({first, second});
  // Five missing bytes are enough to make the second entry incomplete, as after a write that was
  // cut short.
  journal.resize(journal.size() - 5);  // the second entry torn
  writeJournal(journal);
  DataFolder folder(dir_.path());
  Journal::Findings found = folder.journal().inspect();
  // An incomplete tail is an expected state and no damage: the first entry still counts, and
  // recover() succeeds.
  EXPECT_TRUE(found.damage.ok());
  EXPECT_EQ(found.completeChanges, 1);
  EXPECT_TRUE(found.incompleteTail);
  ASSERT_TRUE(folder.journal().recover().ok());
  EXPECT_EQ(bytesOf(100), text(notFile(100, quotes({9, 9}))));
  // The torn change was for file 101, which therefore keeps its old bytes.
  EXPECT_EQ(bytesOf(101), text(b_));
  Journal::Findings after = folder.journal().inspect();
  EXPECT_EQ(after.completeChanges, 0);
  EXPECT_FALSE(after.incompleteTail);
}

TEST_F(JournalTest, BytesOfAnEarlierJournalBehindTheEntriesAreLeftAlone) {
  std::vector<std::uint8_t> journal =
      entries({replacing(FileKind::Not, 100, notFile(100, quotes({9})))}, 7);
  // This entry is whole and has the sequence number due next, 1. Its generation 8 differs from the
  // 7 of the journal's header, and that alone keeps it from being redone.
  std::vector<std::uint8_t> stale =
      Journal::frameEntry(replacing(FileKind::Not, 101, notFile(101, quotes({8}))), 8, 1);
  journal.insert(journal.end(), stale.begin(), stale.end());
  writeJournal(journal);
  DataFolder folder(dir_.path());
  ASSERT_TRUE(folder.journal().recover().ok());
  EXPECT_EQ(bytesOf(100), text(notFile(100, quotes({9}))));
  EXPECT_EQ(bytesOf(101), text(b_));
}

// What only damage can make: the database is reported damaged and no byte is written.
struct JournalDamage {
  // Names the case and holds a function that turns a sound journal into the damaged one. The
  // lambdas in the list capture nothing, so they convert to the plain function pointer.
  const char* what;
  std::vector<std::uint8_t> (*journal)(const std::vector<std::uint8_t>& sound);
};

std::vector<std::uint8_t> payload(std::initializer_list<int> bytes) {
  std::vector<std::uint8_t> out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// One change of a NOT file without a cut: length, extents (offset, bytes).
std::vector<std::uint8_t> change(
    int kind, int number, std::uint32_t length,
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& extents) {
  // A change starts with the kind, a second byte and the number, low byte first. The second byte
  // is 0 here, and the length, the number of extents and the extents follow. The payloads made by
  // hand with 1 in its place have just four bytes to a change.
  std::vector<std::uint8_t> out = payload({kind, 0, number & 0xFF, (number >> 8) & 0xFF});
  auto u32 = [&](std::uint32_t v) {
    // Low byte first: the length 59 becomes 3B 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(length);
  u32(static_cast<std::uint32_t>(extents.size()));
  for (const auto& [offset, bytes] : extents) {
    u32(offset);
    u32(static_cast<std::uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

class DamagedJournalTest : public JournalTest,
                           public ::testing::WithParamInterface<JournalDamage> {};

// The journal also holds a sound entry for file 100. It must not be redone either, because damage
// anywhere refuses the journal as a whole before the first byte is written.
TEST_P(DamagedJournalTest, MakesTheDatabaseDamagedAndWritesNothing) {
  std::vector<std::uint8_t> sound =
      entries({replacing(FileKind::Not, 100, notFile(100, quotes({9})))});
  writeJournal(GetParam().journal(sound));
  std::string before = testing::snapshotDane(dir_.path());
  // Both ways of opening must refuse alike, and the snapshot is compared after both, so a write by
  // either would show.
  for (DataFolder::Access access : {DataFolder::Access::ReadOnly, DataFolder::Access::ReadWrite}) {
    DataFolder folder(dir_.path(), access);
    EXPECT_FALSE(folder.journal().inspect().damage.ok());
    Status recovered = folder.journal().recover();
    // The message is text 83, and its first argument names the journal as the damaged file.
    EXPECT_EQ(recovered.textId(), 83);
    ASSERT_FALSE(recovered.arguments().empty());
    EXPECT_EQ(recovered.arguments()[0], kJournalName) << recovered.detail();
  }
  EXPECT_EQ(testing::snapshotDane(dir_.path()), before);
}

std::vector<std::uint8_t> withChange(const std::vector<std::uint8_t>& sound,
                                     std::vector<std::uint8_t> bad) {
  std::vector<std::uint8_t> out = sound;
  // The frame itself is right, with generation 7 and the next sequence number 1. The entry thus
  // passes as complete, and what is wrong must be found in its content.
  std::vector<std::uint8_t> entry = Journal::frameEntry(bad, 7, 1);
  out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

// A record file header with freely chosen fields, so that it can contradict the change that
// carries it. The first key stays 0.
std::vector<std::uint8_t> header(int kind, int number, int size, int count) {
  std::vector<std::uint8_t> h(kHeaderSize);
  putU16(h.data(), kRecordFileMagic);
  putI16(h.data() + 2, static_cast<std::int16_t>(kind));
  putI16(h.data() + 4, static_cast<std::int16_t>(number));
  putU16(h.data() + 6, static_cast<std::uint16_t>(size));
  putU16(h.data() + 8, static_cast<std::uint16_t>(count));
  return h;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedJournalTest,
                         ::testing::Values(
                             JournalDamage{"ABrokenEntryBeforeASoundOne",
                                           [](const std::vector<std::uint8_t>& sound) {
                                             std::vector<std::uint8_t> out = sound;
                                             // Flips one bit inside the first entry. With a sound
                                             // entry behind it, the break cannot be taken for a
                                             // torn tail, which would be dropped silently.
                                             out[Journal::kHeaderBytes + 30] ^= 1;
                                             std::vector<std::uint8_t> next = Journal::frameEntry(
                                                 replacing(FileKind::Not, 101,
                                                           notFile(101, quotes({8}))),
                                                 7, 1);
                                             out.insert(out.end(), next.begin(), next.end());
                                             return out;
                                           }},
                             JournalDamage{"AnEntryBehindADamagedHeader",
                                           [](const std::vector<std::uint8_t>& sound) {
                                             std::vector<std::uint8_t> out = sound;
                                             // Harms the journal's own header and leaves the entry
                                             // behind it whole, so the file cannot pass for an
                                             // empty journal.
                                             out[0] ^= 1;
                                             return out;
                                           }},
                             JournalDamage{"AKindOfNoFile",
                                           [](const std::vector<std::uint8_t>& s) {
                                             return withChange(s, payload({9, 1, 100, 0}));
                                           }},
                             JournalDamage{"ANumberOfNoFile",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The kind is a known one, but it has no file
                                             // numbered 101.
                                             return withChange(s, payload({3, 1, 101, 0}));
                                           }},
                             JournalDamage{"ASmallStoreOfAnotherNumber",
                                           [](const std::vector<std::uint8_t>& s) {
                                             return withChange(s, payload({0, 1, 1, 0}));
                                           }},
                             JournalDamage{"ALengthOfNoWholeRecords",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The header takes 37 bytes, and the 3 left over are
                                             // no multiple of 22.
                                             return withChange(s, change(4, 100, 40, {}));
                                           }},
                             JournalDamage{"ALengthBeyondWhatAFileCanHold",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The length is a whole number of records, but 70000
                                             // of them do not fit the header's 16-bit count, which
                                             // ends at 65535.
                                             return withChange(
                                                 s, change(4, 100, 37 + 22 * 70000u, {}));
                                           }},
                             JournalDamage{"BytesBeyondTheEnd",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // A length of 59 is the header and one record. The
                                             // extent runs from 50 to 72 and so passes the end by
                                             // 13 bytes.
                                             return withChange(
                                                 s,
                                                 change(4, 100, 59,
                                                        {{50, std::vector<std::uint8_t>(22, 1)}}));
                                           }},
                             JournalDamage{"AHeaderWrittenInPart",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The extent covers bytes 4 to 7, the number and the
                                             // record size, without the rest of the header. A
                                             // header may only be written whole.
                                             return withChange(
                                                 s, change(4, 100, 59,
                                                           {{4, std::vector<std::uint8_t>(4, 1)}}));
                                           }},
                             JournalDamage{"AHeaderOfAnotherFile",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The change is for file 100 while the header it
                                             // writes says 102.
                                             return withChange(
                                                 s,
                                                 change(4, 100, 37, {{0, header(4, 102, 22, 0)}}));
                                           }},
                             JournalDamage{"AHeaderCountingOtherRecords",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // The header counts one record, but a length of 37
                                             // leaves room for none.
                                             return withChange(
                                                 s,
                                                 change(4, 100, 37, {{0, header(4, 100, 22, 1)}}));
                                           }},
                             JournalDamage{"AFileChangedTwice",
                                           [](const std::vector<std::uint8_t>& s) {
                                             // Two changes of the same file in one entry; each
                                             // file may appear once.
                                             std::vector<std::uint8_t> twice =
                                                 payload({4, 1, 100, 0, 4, 1, 100, 0});
                                             return withChange(s, twice);
                                           }}),
                         [](const ::testing::TestParamInfo<JournalDamage>& param) {
                           return std::string(param.param.what);
                         });

// Read-only access redoes the journal in memory: readers see the pending change, and a later store
// goes on top of it, while the folder on disk keeps its bytes.
TEST_F(JournalTest, AReadOnlyFolderSeesThePendingChangesAndKeepsItsOwnInMemory) {
  writeJournal(entries({replacing(FileKind::Not, 100, notFile(100, quotes({9, 8})))}));
  std::string before = testing::snapshotDane(dir_.path());
  {
    DataFolder folder(dir_.path(), DataFolder::Access::ReadOnly);
    ASSERT_TRUE(folder.journal().recover().ok());
    RecordFile a(folder, FileKind::Not, 100);
    ASSERT_TRUE(a.loadHeader());
    EXPECT_EQ(testing::prices(a), (std::vector<int>{9, 8}));
    ASSERT_TRUE(a.storeAtKey(2, testing::quoteRecord(7).data()));
    // A second RecordFile on the same folder reads the stored price too, so the change is held by
    // the folder and not by the object that made it.
    RecordFile again(folder, FileKind::Not, 100);
    ASSERT_TRUE(again.loadHeader());
    EXPECT_EQ(testing::prices(again), (std::vector<int>{9, 8, 7}));
  }
  // Compared after the block has closed the folder, so a write at closing would be noticed as
  // well.
  EXPECT_EQ(testing::snapshotDane(dir_.path()), before);
}

TEST_F(JournalTest, LeftoversOfAnEarlierVersionGoWhenNoChangeListNamesThem) {
  for (const char* name : {"PLIK0100.NOT.new", "commit.tmp", "unique"})
    testing::writeFileBytes(dir_.file(std::string("DANE/") + name), "x");
  DataFolder folder(dir_.path());
  // inspect() lists the leftovers without touching them; recover() is what removes them. The
  // comparison also fixes their order.
  EXPECT_EQ(folder.journal().inspect().leftovers,
            (std::vector<std::string>{"PLIK0100.NOT.new", "commit.tmp", "unique"}));
  ASSERT_TRUE(folder.journal().recover().ok());
  for (const char* name : {"PLIK0100.NOT.new", "commit.tmp", "unique"})
    EXPECT_FALSE(std::filesystem::exists(dir_.file(std::string("DANE/") + name))) << name;
  EXPECT_EQ(bytesOf(100), text(a_));
}

// The redo and the checkpoint after it, cut by a power failure at any point, leave the files as
// the journal says once the next open has run.
TEST_F(JournalTest, RedoingSurvivesItsOwnPowerCuts) {
  std::vector<std::uint8_t> journal =
      entries({replacing(FileKind::Not, 100, notFile(100, quotes({9, 9}))),
               replacing(FileKind::Not, 101, notFile(101, quotes({5, 6, 7})))});
  testing::DaneFiles pending = testing::saveDane(dir_.path());
  // The journal is put into the saved picture of the folder, so that each run begins with both
  // entries still to be redone.
  pending[kJournalName] = text(journal);
  // The three functions restore the folder, run recover() on a file layer that fails at the chosen
  // point, and check the outcome.
  int runs = testing::forEachCrashPoint(
      [&] { testing::restoreDane(dir_.path(), pending); },
      [&](FileLayer& files) {
        DataFolder folder(dir_.path(), DataFolder::Access::ReadWrite, &files);
        // The result is ignored, because a run that is cut off may well fail; what counts is the
        // next open.
        folder.journal().recover();
      },
      [&](bool) {
        // Opens anew on the ordinary file layer, like a restart after the power failure. It must
        // reach the same end whether the cut came before, during or after the redo, so redoing an
        // entry twice must do no harm.
        DataFolder folder(dir_.path());
        ASSERT_TRUE(folder.journal().recover().ok());
        EXPECT_EQ(bytesOf(100), text(notFile(100, quotes({9, 9}))));
        EXPECT_EQ(bytesOf(101), text(notFile(101, quotes({5, 6, 7}))));
      },
      testing::FaultFileLayer::Stop::PowerCut);
  // Guards against an empty test: with so few runs, the cuts would not have reached the steps of
  // the redo.
  EXPECT_GT(runs, 2);
}

}  // namespace
}  // namespace meron
