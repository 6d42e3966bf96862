/*
 * Runs the spreadsheet export command with a replaced file chooser and checks the file, the
 * messages and what is left on disk. The fixture stores one company and three sessions; exportTo()
 * sets the path the chooser will hand over, or none for a cancel, and runs the command. A good
 * export is compared with the file that ExportSpreadsheet() writes directly.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "db/database.h"
#include "db/sessions.h"
#include "dialogs/maintenance_tasks.h"
#include "exchange/spreadsheet_export.h"
#include "support/temp_dir.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

class ExportTaskTest : public testing::MaintenanceFixture {
 protected:
  ExportTaskTest() : MaintenanceFixture(dayNo(5, 3, 1996)) {
    EXPECT_TRUE(db_->addCompany("ALFA", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 2, 1996), false, 1));
    SessionEntry entry;
    entry.instruments = db_->instrumentList(false);
    // Quotes and flags run parallel to the instruments: one element for each, at the same index.
    entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
    entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
    entry.quotes[0].price = 12.5L;
    entry.flags[0] = 1;
    for (int n = 1; n <= 3; ++n) {
      // Sessions 1 to 3 fall on 2, 3 and 4 March 1996, all before the fixture's 5 March.
      entry.record.date = static_cast<DayNo>(dayNo(1, 3, 1996) + n);
      EXPECT_TRUE(db_->addSession(n, entry.record, entry.instruments, entry.quotes, entry.flags));
    }
    previous_ = SetExportFileChooser([this](QWidget*, QString* chosen) {
      if (!target_) return false;
      *chosen = QString::fromStdString(*target_);
      return true;
    });
  }
  // The chooser captured this, so it must be taken out before the fixture goes.
  ~ExportTaskTest() override { SetExportFileChooser(previous_); }

  // Command 155 as if the user had chosen `target` (none: the choice cancelled).
  void exportTo(std::optional<std::string> target) {
    target_ = std::move(target);
    command(155);
  }

  testing::TempDir out_{false};
  std::optional<std::string> target_;
  FileChooser previous_;
};

TEST_F(ExportTaskTest, WritesTheChosenFileShowingItsProgressAndThenResetsTheStatusLine) {
  exportTo(out_.file("kursy.txt"));
  ASSERT_TRUE(ExportSpreadsheet(*db_, out_.file("same.txt")).ok());
  EXPECT_EQ(testing::readFileBytes(out_.file("kursy.txt")),
            testing::readFileBytes(out_.file("same.txt")));
  const auto& shown = status_.shown();
  ASSERT_GE(shown.size(), 2u);
  // The full progress comes just before the last message, which resets the line.
  EXPECT_EQ(shown[shown.size() - 2].text, LoadText(923) + "100.0%");
  EXPECT_EQ(status_.last(), LoadText(100));
  EXPECT_FALSE(status_.lastBeeped());
}

TEST_F(ExportTaskTest, ACancelledChoiceWritesNothing) {
  exportTo(std::nullopt);
  EXPECT_EQ(status_.last(), LoadText(103));
  EXPECT_FALSE(status_.lastBeeped());
  EXPECT_TRUE(std::filesystem::is_empty(out_.path()));
}

TEST_F(ExportTaskTest, AFileThatCannotBeCreatedOrWrittenIsReportedAndLeftNowhere) {
  // A folder already bears the chosen name, so no file can be opened there.
  std::filesystem::create_directory(out_.file("folder"));
  exportTo(out_.file("folder"));
  EXPECT_EQ(status_.last(), LoadText(193));
  EXPECT_TRUE(status_.lastBeeped());

  // A full disk: the process may write no more than 50 bytes to a file.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // export can report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered; the hard one stays, so the old value can be set again.
  small.rlim_cur = 50;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  exportTo(out_.file("kursy.txt"));
  // The limit holds for the whole process, so it is lifted before any check can write output.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status_.last(), LoadText(195));
  EXPECT_TRUE(status_.lastBeeped());
  // The part already written must be removed too.
  EXPECT_FALSE(std::filesystem::exists(out_.file("kursy.txt")));
}

}  // namespace
}  // namespace meron
