// A whole program around a maintenance command: an empty database in a temporary folder, the
// settings, and the frame with its command table, so that a command runs from its menu id
// through the table's sequence. Dialogs are answered by a DialogScript; memory never runs short.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/command_table.h"
#include "app/main_frame.h"
#include "db/database.h"
#include "support/dialog_script.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "util/messages.h"
#include "util/settings.h"

namespace meron::testing {

class MaintenanceFixture : public ::testing::Test {
 protected:
  explicit MaintenanceFixture(DayNo today)
      : settings_(ini_.file("MERON.INI"), [today] { return today; }) {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(data_.path(), &why)) << why;
    db_ = std::make_unique<Database>(data_.path());
    EXPECT_EQ(db_->open(), Database::kOpened);
    frame_ = std::make_unique<MainFrame>(&settings_, db_.get());
    frame_->commands()->openers().setMemoryTest([](int) { return true; });
  }
  ~MaintenanceFixture() override { frame_.reset(); }

  void command(int id) { frame_->command(id); }
  // What the commands run in: the frame's openers over the fixture's database.
  MaintenanceContext& context() { return frame_->commands()->openers(); }
  std::string shownBeforeLast() const {
    const auto& shown = status_.shown();
    return shown.size() < 2 ? std::string() : shown[shown.size() - 2].text;
  }

  TempDir data_;
  TempDir ini_{false};
  Settings settings_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<MainFrame> frame_;
  StatusCapture status_;
};

}  // namespace meron::testing
