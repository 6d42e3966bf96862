// Commands 175 and 174 through their dialogs: a company's months exported to a file and read
// back, and a file refused before any question, storing nothing.
#include "dialogs/financial_exchange_dialogs.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "db/database.h"
#include "db/financial_store.h"
#include "support/dialog_script.h"
#include "support/temp_dir.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::DialogScript;

// Both companies get their numbers on being added, Alfa 100 and Beta 102. Only Beta has stored
// months, 40 to 45, so months that turn up under Alfa can only come from the import.
class FinancialExchangeDialogsTest : public testing::MaintenanceFixture {
 protected:
  FinancialExchangeDialogsTest() : MaintenanceFixture(dayNo(5, 3, 1996)) {
    EXPECT_TRUE(db_->addCompany("Alfa", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 2, 1993), false, 1));
    EXPECT_TRUE(db_->addCompany("Beta", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 2, 1993), false, 1));
    for (int m = 40; m < 46; ++m) {
      FinancialRecord record = blankFinancialRecord();
      // Field 2 is the value netProfitOf reads back. Each month holds its own number there, so a
      // month stored in the wrong place would show.
      record[2] = m;
      EXPECT_TRUE(db_->company(102)->financials().storeMonth(m, record).ok());
    }
    // The chooser answers with path_, and an empty path_ counts as a cancelled choice. It captures
    // this, so the destructor has to put the earlier chooser back.
    previous_ = SetExchangeFileChooser([this](QWidget*, bool save, QString* chosen) {
      saved_ = save;
      *chosen = QString::fromStdString(path_);
      return !path_.empty();
    });
  }
  ~FinancialExchangeDialogsTest() override { SetExchangeFileChooser(previous_); }

  // files_ must stay declared before path_, whose initialiser calls it.
  testing::TempDir files_{false};
  std::string path_ = files_.file("beta.frb");
  bool saved_ = false;
  ExchangeFileChooser previous_;
};

TEST_F(FinancialExchangeDialogsTest, MonthsExportedAndImportedBack) {
  DialogScript exportScript({[](MeronDialog& base) {
    auto& dialog = static_cast<FinancialExportDialog&>(base);
    EXPECT_EQ(dialog.control<QLineEdit>(202)->text(), "12");
    // Counted from January 1990, March 1996 is 6 * 12 + 2 = 74.
    EXPECT_EQ(dialog.control<QComboBox>(201)->currentIndex(), 74)
        << "the month of the working date";
    dialog.list()->select(102);
    // Twelve months from 38 reach to 49, but Beta has only 40 to 45 of them.
    dialog.control<QComboBox>(201)->setCurrentIndex(38);
    return DialogScript::pressOk(dialog);
  }});
  command(175);
  EXPECT_EQ(exportScript.shown(), (std::vector<int>{151}));
  EXPECT_TRUE(saved_);
  EXPECT_EQ(status_.last(), LoadText(100));
  std::string bytes = testing::readFileBytes(path_);
  ASSERT_EQ(bytes.size(), 35u + 6u * 750u) << "clamped to the six stored months";

  // The file now names Alfa: imported, its months go there.
  bytes.replace(4, 5, std::string("Alfa\0", 5));
  // Both names take five bytes with their NUL, so everything after the name keeps its offset.
  testing::writeFileBytes(path_, bytes);
  DialogScript importScript({[](MeronDialog& dialog) {
    EXPECT_EQ(dialog.control<QLabel>(200)->text(), "Alfa");
    EXPECT_EQ(dialog.control<QLabel>(201)->text().toStdString(), monthLabel(40, false));
    EXPECT_EQ(dialog.control<QLabel>(202)->text().toStdString(), monthLabel(45, false));
    return DialogScript::pressOk(dialog);
  }});
  command(174);
  EXPECT_EQ(importScript.shown(), (std::vector<int>{152}));
  // The export left saved_ true, so false shows that the import asked for a file to open.
  EXPECT_FALSE(saved_);
  EXPECT_EQ(status_.last(), LoadText(191));
  EXPECT_EQ(db_->company(100)->financials().finRange(), (MonthRange{40, 6}));
  EXPECT_EQ(db_->company(100)->financials().netProfitOf(45), 45);
}

TEST_F(FinancialExchangeDialogsTest, ABadFileIsRefusedBeforeAnyQuestion) {
  // These 57 bytes exceed the 35 that the export writes besides its months, so shortness is not
  // the reason for the refusal.
  testing::writeFileBytes(path_, "not an exchange file at all, but long enough for a header");
  DialogScript script({});
  command(174);
  EXPECT_TRUE(script.shown().empty());
  EXPECT_EQ(status_.last(), LoadText(200));
  EXPECT_TRUE(status_.lastBeeped());
  EXPECT_EQ(db_->company(100)->financials().finRange().count, 0);
  // With path_ empty the chooser returns false, and the command ends with the text for a cancel.
  path_.clear();
  command(174);
  EXPECT_EQ(status_.last(), LoadText(103));
}

}  // namespace
}  // namespace meron
