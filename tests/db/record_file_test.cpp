/*
 * Checks RecordFile, which keeps a run of 22-byte records addressed by position from 0 or by key,
 * where key = first key + position. Each test builds a small PLIK0100.NOT in a temporary folder,
 * changes it through the class and compares the first key and the values read back. Changes pass
 * through the folder's journal, so checkpoint() comes before a look at the raw bytes on disk.
 * Error codes gather in the fixture, while fatal range violations run in a child process.
 */
#include "db/record_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "db/data_folder.h"
#include "db/journal.h"
#include "support/fault_file_layer.h"
#include "support/temp_dir.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::TempDir;

// Quotation records (22 bytes) carrying a recognisable value in their first two bytes.
std::vector<std::uint8_t> record(int value) {
  std::vector<std::uint8_t> r(22, 0);
  putI16(r.data(), static_cast<std::int16_t>(value));
  return r;
}

// The values of a NOT file's records as keys -> value.
std::vector<int> values(RecordFile& file) {
  std::vector<std::uint8_t> all(static_cast<std::size_t>(file.count()) * 22);
  EXPECT_TRUE(file.read(0, file.count(), all.data()));
  std::vector<int> out;
  for (int i = 0; i < file.count(); ++i) out.push_back(getI16(all.data() + 22 * i));
  return out;
}

// A NOT file holding keys first..first+n-1 with values equal to their keys.
void fillKeys(RecordFile& file, int first, int n) {
  // create() starts the file anew, so a test can call this again to return to a known state. The
  // first key stored into the empty file becomes its first key.
  ASSERT_TRUE(file.create());
  for (int key = first; key < first + n; ++key)
    ASSERT_TRUE(file.storeAtKey(key, record(key).data()));
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown() has to put the previous one back before the
    // fixture is destroyed.
    previous_ = SetAppErrorSink([this](int code) { errors_.push_back(code); });
  }
  void TearDown() override { SetAppErrorSink(previous_); }

  TempDir dir_;
  DataFolder folder_{dir_.path()};
  std::vector<int> errors_;
  AppErrorSink previous_;
};

TEST_F(RecordFileTest, CreatedFileIsAHeaderOnly) {
  RecordFile file(folder_, FileKind::Not, 100);
  ASSERT_TRUE(file.create());
  ASSERT_TRUE(folder_.journal().checkpoint().ok());
  std::string bytes = testing::readFileBytes(dir_.file("DANE/PLIK0100.NOT"));
  ASSERT_EQ(bytes.size(), 37u);
  // The length 12 is given because a plain literal would be cut at its first zero byte. 0x64 is
  // file number 100, 0x16 the record size 22, and the count starts at offset 8.
  EXPECT_EQ(bytes.substr(0, 12),
            std::string("\x34\x12\x04\x00\x64\x00\x16\x00\x00\x00\x00\x00", 12));
  RecordFile again(folder_, FileKind::Not, 100);
  EXPECT_TRUE(again.loadHeader());
  EXPECT_EQ(again.count(), 0);
  EXPECT_EQ(again.firstKey(), 0);
}

TEST_F(RecordFileTest, KeyedStoreCoverAndDrop) {
  RecordFile file(folder_, FileKind::Not, 100);
  ASSERT_TRUE(file.create());
  ASSERT_TRUE(file.storeAtKey(10, record(10).data()));
  EXPECT_EQ(file.firstKey(), 10);
  EXPECT_EQ(file.count(), 1);

  fillKeys(file, 10, 3);
  // Covering key 7 puts blanks for 7, 8 and 9 before key 10. Without it, storing at 7 would lie
  // below the first key, which is fatal.
  ASSERT_TRUE(file.coverKey(7, record(0).data()));
  ASSERT_TRUE(file.storeAtKey(7, record(7).data()));
  EXPECT_EQ(file.firstKey(), 7);
  EXPECT_EQ(values(file), (std::vector<int>{7, 0, 0, 10, 11, 12}));

  fillKeys(file, 10, 3);
  // The same at the other end: keys 13 to 15 are added as blanks, and only 15 gets its own value.
  ASSERT_TRUE(file.coverKey(15, record(0).data()));
  ASSERT_TRUE(file.storeAtKey(15, record(15).data()));
  EXPECT_EQ(file.firstKey(), 10);
  EXPECT_EQ(values(file), (std::vector<int>{10, 11, 12, 0, 0, 15}));

  // Both limits are inclusive: key 11 survives dropKeysAbove(11) and dropKeysBelow(11).
  ASSERT_TRUE(file.dropKeysAbove(11));
  EXPECT_EQ(values(file), (std::vector<int>{10, 11}));
  ASSERT_TRUE(file.dropKeysBelow(11));
  EXPECT_EQ(file.firstKey(), 11);
  EXPECT_EQ(values(file), (std::vector<int>{11}));
  ASSERT_TRUE(file.dropKeysBelow(50));
  EXPECT_EQ(file.count(), 0);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RecordFileTest, DeleteAndInsertAtTheFront) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 5, 5);
  // deleteRange() and insertCopies() count positions, not keys. Removing two records at the front
  // moves the first key from 5 to 7, so the remaining records keep their keys.
  ASSERT_TRUE(file.deleteRange(0, 2));
  EXPECT_EQ(file.firstKey(), 7);
  EXPECT_EQ(values(file), (std::vector<int>{7, 8, 9}));

  fillKeys(file, 5, 5);
  // Three copies in front move the first key back from 5 to 2, and the record with value 5 keeps
  // key 5.
  ASSERT_TRUE(file.insertCopies(0, 3, record(1).data(), 0));
  EXPECT_EQ(file.firstKey(), 2);
  EXPECT_EQ(values(file), (std::vector<int>{1, 1, 1, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("DANE/unique")));

  // Positions 4 and 5 hold the values 6 and 7. A change in the middle leaves the first key at 2,
  // so the records behind it get new keys.
  ASSERT_TRUE(file.deleteRange(4, 2));
  EXPECT_EQ(values(file), (std::vector<int>{1, 1, 1, 5, 8, 9}));
  ASSERT_TRUE(file.insertCopies(2, 1, record(4).data(), 0));
  EXPECT_EQ(values(file), (std::vector<int>{1, 1, 4, 1, 5, 8, 9}));
  // Seven records exist, so 14 copies fill positions 7 to 20.
  ASSERT_TRUE(file.insertCopies(20, 1, record(3).data(), 0));  // beyond the end: appended up to 21
  EXPECT_EQ(file.count(), 21);

  RecordFile reread(folder_, FileKind::Not, 100);
  ASSERT_TRUE(reread.loadHeader());
  EXPECT_EQ(reread.firstKey(), 2);
  EXPECT_EQ(reread.count(), 21);
}

TEST_F(RecordFileTest, WriteGrowsOrCutsTheFile) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 1, 4);
  std::vector<std::uint8_t> two = record(20);
  auto second = record(21);
  two.insert(two.end(), second.begin(), second.end());
  ASSERT_TRUE(file.write(3, 2, two.data(), false));
  EXPECT_EQ(values(file), (std::vector<int>{1, 2, 3, 20, 21}));
  // With true as the last argument the file ends after the written records, 1 + 2 = 3; with false,
  // as below, the records behind them stay.
  ASSERT_TRUE(file.write(1, 2, two.data(), true));
  EXPECT_EQ(values(file), (std::vector<int>{1, 20, 21}));
  ASSERT_TRUE(file.write(0, 1, record(9).data(), false));
  EXPECT_EQ(values(file), (std::vector<int>{9, 20, 21}));
}

TEST_F(RecordFileTest, LoadHeaderRejectsForeignAndMisSizedFiles) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 1, 2);
  RecordFile other(folder_, FileKind::Not, 102);
  fillKeys(other, 1, 2);
  ASSERT_TRUE(folder_.journal().checkpoint().ok());
  std::string path = dir_.file("DANE/PLIK0100.NOT");
  std::string good = testing::readFileBytes(path);

  // The header promises 37 + 2 * 22 = 81 bytes; one byte more or one less is refused.
  testing::writeFileBytes(path, good + "x");
  EXPECT_FALSE(RecordFile(folder_, FileKind::Not, 100).loadHeader());
  testing::writeFileBytes(path, good.substr(0, good.size() - 1));
  EXPECT_FALSE(RecordFile(folder_, FileKind::Not, 100).loadHeader());

  testing::writeFileBytes(path, testing::readFileBytes(dir_.file("DANE/PLIK0102.NOT")));
  EXPECT_FALSE(RecordFile(folder_, FileKind::Not, 100).loadHeader());

  testing::writeFileBytes(path, good.substr(0, 20));
  EXPECT_FALSE(RecordFile(folder_, FileKind::Not, 100).loadHeader());
  // One entry alone: the three refusals above reported nothing to the sink, and only the file cut
  // to 20 bytes, less than the 37-byte header, gave a code.
  EXPECT_EQ(errors_, std::vector<int>{4});  // the short header read

  errors_.clear();
  EXPECT_FALSE(RecordFile(folder_, FileKind::Not, 200).loadHeader());
  EXPECT_EQ(errors_, std::vector<int>{2});  // missing: a damaged database
}

// Records beyond the count, or a count lowered below the records, cannot be told from damage:
// the file is refused, says why, and keeps every byte.
TEST_F(RecordFileTest, ALengthThatDisagreesWithTheHeaderIsRefusedAndKept) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 1, 3);
  ASSERT_TRUE(folder_.journal().checkpoint().ok());
  std::string path = dir_.file("DANE/PLIK0100.NOT");
  std::string good = testing::readFileBytes(path);
  std::string lowered = good;
  // Byte 8 is the low byte of the count: the header now says 2 while three records follow.
  lowered[8] = 2;
  for (const std::string& damaged : {good + std::string(22, '\x07'), lowered}) {
    testing::writeFileBytes(path, damaged);
    RecordFile reread(folder_, FileKind::Not, 100);
    std::string why;
    EXPECT_FALSE(reread.loadHeader(&why));
    EXPECT_NE(why.find("disagrees with its header"), std::string::npos) << why;
    EXPECT_EQ(testing::readFileBytes(path), damaged);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RecordFileTest, OpenFailureOtherThanMissingIsCode4) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 1, 2);
  ASSERT_TRUE(folder_.journal().checkpoint().ok());
  std::string path = dir_.file("DANE/PLIK0100.NOT");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // a directory opens, but cannot be read
  std::vector<std::uint8_t> buffer(22);
  EXPECT_FALSE(file.read(0, 1, buffer.data()));
  EXPECT_EQ(errors_, std::vector<int>{4});
}

using RecordFileDeathTest = RecordFileTest;

TEST_F(RecordFileDeathTest, RangeViolationsAndLengthMismatchAreFatal) {
  RecordFile file(folder_, FileKind::Not, 100);
  fillKeys(file, 10, 3);
  // The child process leaves this file as it was, with keys 10 to 12, for the next check.
  EXPECT_EXIT(file.storeAtKey(9, record(0).data()), ::testing::ExitedWithCode(3), "FATAL 57");
  // Key 13 would be appended; 14 would leave a gap, which coverKey() has to fill first.
  EXPECT_EXIT(file.storeAtKey(14, record(0).data()), ::testing::ExitedWithCode(3), "FATAL 58");
  EXPECT_EXIT(file.deleteRange(2, 2), ::testing::ExitedWithCode(3), "FATAL 43");
  std::vector<std::uint8_t> buffer(22 * 4);
  EXPECT_EXIT(file.readKey(11, 3, buffer.data()), ::testing::ExitedWithCode(3), "FATAL 64");
  ASSERT_TRUE(folder_.journal().checkpoint().ok());
  std::string path = dir_.file("DANE/PLIK0100.NOT");
  testing::writeFileBytes(path, testing::readFileBytes(path) + "x");
  EXPECT_EXIT(file.read(0, 1, buffer.data()), ::testing::ExitedWithCode(3), "FATAL 118");
}

// Every changing operation, stopped at each of its file calls in turn, leaves the old or the new
// file once the journal is recovered, and the file always loads.
TEST_F(RecordFileTest, CrashAtAnyWriteLeavesOldOrNewFile) {
  using Operation = std::function<void(RecordFile&)>;
  // Each operation runs on keys 5 to 7, so key 8 is an append, 6 an overwrite, and covering 2 adds
  // three blanks in front.
  const std::pair<const char*, Operation> operations[] = {
      {"storeAtKey append", [](RecordFile& f) { f.storeAtKey(8, record(99).data()); }},
      {"storeAtKey overwrite", [](RecordFile& f) { f.storeAtKey(6, record(99).data()); }},
      {"coverKey front", [](RecordFile& f) { f.coverKey(2, record(0).data()); }},
      {"extendTo", [](RecordFile& f) { f.extendTo(9, record(0).data(), 0); }},
      {"insertCopies middle", [](RecordFile& f) { f.insertCopies(1, 2, record(1).data(), 0); }},
      {"deleteRange front", [](RecordFile& f) { f.deleteRange(0, 1); }},
      {"deleteRange middle", [](RecordFile& f) { f.deleteRange(1, 1); }},
      {"truncate", [](RecordFile& f) { f.truncate(1); }},
      {"write and cut",
       [](RecordFile& f) { f.write(0, 2, std::vector<std::uint8_t>(44, 1).data(), true); }},
  };
  std::string path = dir_.file("DANE/PLIK0100.NOT");
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    auto prepare = [&] {
      RecordFile file(folder_, FileKind::Not, 100);
      fillKeys(file, 5, 3);
      ASSERT_TRUE(folder_.journal().checkpoint().ok());
    };
    prepare();
    std::string before = testing::readFileBytes(path);
    {
      RecordFile file(folder_, FileKind::Not, 100);
      ASSERT_TRUE(file.loadHeader());
      operation(file);
    }
    ASSERT_TRUE(folder_.journal().checkpoint().ok());
    std::string after = testing::readFileBytes(path);
    ASSERT_NE(before, after);
    int runs = testing::forEachCrashPoint(
        prepare,
        [&](FileLayer& files) {
          // The run has its own folder object on the failing file layer; the fixture's folder_
          // checks the result without it.
          DataFolder folder(dir_.path(), DataFolder::Access::ReadWrite, &files);
          ASSERT_TRUE(folder.journal().recover().ok());
          RecordFile file(folder, FileKind::Not, 100);
          // The stop can come while the header is loaded; then there is nothing to operate on.
          if (file.loadHeader()) operation(file);
        },
        [&](bool) {
          // Recovery has to come before loading, since a stopped operation may have left the file
          // half changed. The flag is ignored because both outcomes are allowed at every stop.
          ASSERT_TRUE(folder_.journal().recover().ok());
          RecordFile file(folder_, FileKind::Not, 100);
          ASSERT_TRUE(file.loadHeader());
          std::string now = testing::readFileBytes(path);
          EXPECT_TRUE(now == before || now == after);
        });
    EXPECT_GT(runs, 1);
  }
}

}  // namespace
}  // namespace meron
