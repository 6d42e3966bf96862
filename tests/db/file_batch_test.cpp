/*
 * Exercises changes to several record files that take effect together. New contents are staged
 * beside the files under the ending .new, a list named commit in DANE says which files to replace
 * and which to delete, and recovery carries out such a list. Besides a plain commit, the tests lay
 * out staged files and lists by hand to stand for a run that stopped part way.
 */
#include "db/file_batch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/data_folder.h"
#include "db/file_io.h"
#include "support/db_fixture.h"
#include "support/temp_dir.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using testing::TempDir;

std::vector<std::uint8_t> records(std::initializer_list<int> prices) {
  std::vector<std::uint8_t> out;
  for (int price : prices) {
    std::vector<std::uint8_t> one = testing::quoteRecord(price);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

// Starts with three records in the first file and none in the other two. The members depend on
// their order: the folder needs the path of dir, and the files need the folder.
class FileBatchTest : public ::testing::Test {
 protected:
  FileBatchTest() {
    EXPECT_TRUE(a.create());
    EXPECT_TRUE(b.create());
    std::vector<std::uint8_t> old = records({1, 2, 3});
    EXPECT_TRUE(a.write(0, 3, old.data(), false));
    EXPECT_TRUE(c.create());
  }
  TempDir dir;
  DataFolder folder{dir.path()};
  RecordFile a{folder, FileKind::Not, 100}, b{folder, FileKind::Not, 101}, c{folder, FileKind::Fin, 100};
};

TEST_F(FileBatchTest, CommitReplacesCreatesAndDeletesTogether) {
  RecordFile fresh(folder, FileKind::Ltd, 100);
  FileBatch batch(folder);
  // The last argument is the first key of the new contents, read back below as 5.
  batch.rewrite(a, records({7}), 5);
  // No records still means a file: it is created with a header that loads.
  batch.rewrite(fresh, {}, 0);
  batch.remove(c);
  ASSERT_TRUE(batch.commit());
  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(a.firstKey(), 5);
  EXPECT_EQ(testing::prices(a), std::vector<int>{7});
  EXPECT_TRUE(fresh.loadHeader());
  EXPECT_FALSE(std::filesystem::exists(c.path()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/DANE/commit"));
  EXPECT_FALSE(std::filesystem::exists(a.path() + ".new"));
}

// A batch whose commit list was written finishes when recovery runs, even when recovery itself
// is stopped at any of its steps and run again.
TEST_F(FileBatchTest, RecoveryOfACommittedBatchSurvivesItsOwnCrashes) {
  ASSERT_TRUE(a.writeImage(a.path() + ".new", records({8, 9}), 0));
  ASSERT_TRUE(b.writeImage(b.path() + ".new", records({4}), 3));
  // R replaces a file by its staged image and D deletes it. With this list in place the batch
  // counts as committed.
  testing::writeFileBytes(dir.path() + "/DANE/commit", "R PLIK0100.NOT\nR PLIK0101.NOT\nD PLIK0100.FIN\n");
  testing::DaneFiles committed = testing::saveDane(dir.path());
  testing::forEachCrashPoint([&] { testing::restoreDane(dir.path(), committed); }, [&] { FileBatch::recover(folder); },
                             [&](bool) {
                               // The second run may find some of the work done already, such as an
                               // image moved into place, and must still succeed.
                               ASSERT_TRUE(FileBatch::recover(folder));
                               // New objects read the headers from disk rather than keep what the
                               // fixture's objects remember.
                               RecordFile na(folder, FileKind::Not, 100), nb(folder, FileKind::Not, 101);
                               ASSERT_TRUE(na.loadHeader());
                               ASSERT_TRUE(nb.loadHeader());
                               EXPECT_EQ(testing::prices(na), (std::vector<int>{8, 9}));
                               EXPECT_EQ(testing::prices(nb), std::vector<int>{4});
                               EXPECT_EQ(nb.firstKey(), 3);
                               EXPECT_FALSE(std::filesystem::exists(folder.pathOf(FileKind::Fin, 100)));
                               EXPECT_FALSE(std::filesystem::exists(dir.path() + "/DANE/commit"));
                             });
}

TEST_F(FileBatchTest, StagedFilesWithoutACommitListChangeNothing) {
  ASSERT_TRUE(a.writeImage(a.path() + ".new", records({8}), 0));
  // A list still under its temporary name does not commit anything.
  testing::writeFileBytes(dir.path() + "/DANE/commit.tmp", "R PLIK0100.NOT\n");
  ASSERT_TRUE(FileBatch::recover(folder));
  RecordFile reread(folder, FileKind::Not, 100);
  ASSERT_TRUE(reread.loadHeader());
  EXPECT_EQ(testing::prices(reread), (std::vector<int>{1, 2, 3}));
}

TEST_F(FileBatchTest, ACommitListNamesOnlyRecordFiles) {
  testing::writeFileBytes(dir.path() + "/keep.txt", "x");
  // The first name leads out of DANE to the file made above, and the second has an unknown ending.
  // Recovery passes over both and still reports success.
  testing::writeFileBytes(dir.path() + "/DANE/commit", "D ../keep.txt\nD PLIK0100.XYZ\n");
  ASSERT_TRUE(FileBatch::recover(folder));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/keep.txt"));
}

}  // namespace
}  // namespace meron
