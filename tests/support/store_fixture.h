// A fixture for the small stores: an installed database in a TempDir with companies 100 and
// 102, opened, with the status line and fatal errors captured; reopen() reads it again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/database.h"
#include "support/db_fixture.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"

namespace meron::testing {

class StoreTest : public ::testing::Test {
 protected:
  static constexpr InstrumentNo kA = 100;
  static constexpr InstrumentNo kB = 102;

  StoreTest() {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(dir.path(), &why)) << why;
    EXPECT_EQ(db->open(), Database::kOpened) << db->problem();
    EXPECT_TRUE(db->addCompany("Alfa", 1000, 50, 10, 1, 100, false, 1));
    EXPECT_TRUE(db->addCompany("Beta", 1000, 50, 10, 1, 100, false, 1));
  }

  void reopen() {
    db.reset();
    db = std::make_unique<Database>(dir.path());
    ASSERT_EQ(db->open(), Database::kOpened) << db->problem();
  }
  // Reopening must find the database damaged, without a fatal error or an application error.
  void expectDamagedAtOpen() {
    db.reset();
    testing::expectDamagedAtOpen(dir.path());
  }
  // What the file holds once the changes made so far are carried out.
  std::string bytesOf(FileKind kind) const {
    if (db) db->checkpoint();
    return readFileBytes(DataFolder(dir.path()).pathOf(kind, 0));
  }
  // Damage from outside: the changes made so far are checkpointed first, so that no journal
  // entry writes over it.
  void writeBytesOf(FileKind kind, const std::string& bytes) const {
    if (db) db->checkpoint();
    writeFileBytes(DataFolder(dir.path()).pathOf(kind, 0), bytes);
  }

  TempDir dir;
  StatusCapture status;
  std::unique_ptr<Database> db = std::make_unique<Database>(dir.path());
};

}  // namespace meron::testing
