/*
 * Runs readInputFile on real files, links, a device, a pipe and entries under /proc, and checks
 * the status it returns. The byte limit is inclusive, and the output string is replaced on success
 * and emptied on the refusals checked here.
 */
#include "util/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::TempDir;

TEST(InputFile, ReadsARegularFileWholeThroughLinks) {
  TempDir dir(false);
  // More than 65536 bytes long, so a reader that stopped after one buffer of that size would
  // return a shortened text.
  const std::string text = "[Ustawienia]\r\nGestosc=7\r\n" + std::string(70000, 'x');
  dir.write("MERON.INI", text);
  std::filesystem::create_symlink(dir.file("MERON.INI"), dir.file("link.ini"));
  dir.write("empty.txt", "");
  // Old content shows that each read replaces the string instead of appending to it.
  std::string bytes = "old";
  EXPECT_EQ(readInputFile(dir.file("MERON.INI"), text.size(), &bytes), InputFileStatus::Read);
  EXPECT_EQ(bytes, text);
  EXPECT_EQ(readInputFile(dir.file("link.ini"), text.size(), &bytes), InputFileStatus::Read);
  EXPECT_EQ(bytes, text);
  EXPECT_EQ(readInputFile(dir.file("empty.txt"), 10, &bytes), InputFileStatus::Read);
  EXPECT_EQ(bytes, "");
}

TEST(InputFile, RefusesWhatIsNoRegularFileAtOnce) {
  TempDir dir(false);
  // The link itself is harmless to open, but its target never ends, so the decision has to rest on
  // what the path leads to.
  std::filesystem::create_symlink("/dev/zero", dir.file("MERON.INI"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // nobody writes: reading would wait
  std::string bytes = "old";
  for (const std::string& path :
       {std::string("/dev/zero"), dir.file("MERON.INI"), dir.file("fifo"), dir.path()}) {
    // NotRegular must come back rather than TooLarge, although /dev/zero would overrun any limit.
    EXPECT_EQ(readInputFile(path, 1u << 20, &bytes), InputFileStatus::NotRegular) << path;
    EXPECT_EQ(bytes, "") << path;
  }
  EXPECT_EQ(readInputFile(dir.file("none.txt"), 10, &bytes), InputFileStatus::Missing);
  EXPECT_EQ(readInputFile(dir.file("none/none.txt"), 10, &bytes), InputFileStatus::Missing);
}

TEST(InputFile, RefusesFilesBeyondTheLimitEvenWhenTheirSizeIsNotKnownBeforehand) {
  TempDir dir(false);
  dir.write("capture.txt", std::string(1000, 'a'));
  std::string bytes;
  EXPECT_EQ(readInputFile(dir.file("capture.txt"), 1000, &bytes), InputFileStatus::Read);
  // One byte under the file's size is enough for refusal, and no partial text is handed out.
  EXPECT_EQ(readInputFile(dir.file("capture.txt"), 999, &bytes), InputFileStatus::TooLarge);
  EXPECT_EQ(bytes, "");
  // A regular file whose size the system gives as 0, with more to read than the limit.
  EXPECT_EQ(readInputFile("/proc/self/status", 10, &bytes), InputFileStatus::TooLarge);
}

// Opening succeeds and only the read fails, which must not pass for an empty file.
TEST(InputFile, ReportsAFileThatCannotBeReadToItsEnd) {
  std::string bytes;
  // A regular file whose first byte lies at an address the process has not mapped.
  EXPECT_EQ(readInputFile("/proc/self/mem", 10, &bytes), InputFileStatus::ReadError);
}

}  // namespace
}  // namespace meron
