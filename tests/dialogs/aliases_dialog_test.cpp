#include "dialogs/aliases_dialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "db/database.h"
#include "db/sessions.h"
#include "dialogs/maintenance_tasks.h"
#include "support/temp_dir.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/help_viewer.h"

namespace meron {
namespace {

using testing::DialogScript;

const QString kCapture =
    QStringLiteral(MERON_SOURCE_DIR "/tests/exchange/data/session_1996_03_05.txt");
const DayNo kCaptureDay = dayNo(5, 3, 1996);
constexpr InstrumentNo kAmerbank = 100;
constexpr InstrumentNo kSlaski = 102;  // "BANK ŚLĄSKI SA": the capture cuts it to 11 characters
constexpr InstrumentNo kLater = 104;   // listed only after the working date

std::vector<std::string> rows(OwnerDrawList* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// What a user does in the dialog: each step acts on it as a click or a typed text would.
void choose(AliasesDialog& dialog, InstrumentNo instrument) {
  dialog.instruments()->select(instrument);
  QCoreApplication::sendPostedEvents();
}
void type(AliasesDialog& dialog, const char* text) {
  dialog.control<QLineEdit>(207)->setText(QString::fromUtf8(text));
}
void press(AliasesDialog& dialog, int button) { dialog.control<QPushButton>(button)->click(); }
void selectRow(OwnerDrawList* list, int row) {
  list->setCurrentRow(row);
  list->item(row)->setSelected(true);
}

class AliasesDialogTest : public testing::MaintenanceFixture {
 protected:
  AliasesDialogTest() : MaintenanceFixture(kCaptureDay) {
    for (const char* name : {"AMERBANK", "BANK ŚLĄSKI SA"})
      EXPECT_TRUE(db_->addCompany(name, 1000, kMissingValue, kMissingValue, kMissingValue,
                                  dayNo(1, 2, 1996), false, 1));
    EXPECT_TRUE(db_->addCompany("PÓŹNIEJSZA", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(6, 3, 1996), false, 1));
    previousChooser_ = SetTeletextFileChooser([](QWidget*, QString* chosen) {
      *chosen = kCapture;
      return true;
    });
  }
  ~AliasesDialogTest() override { SetTeletextFileChooser(previousChooser_); }

  // Command 146 with `work` done in the dialog, which then ends with `result`.
  void aliasesCommand(const std::function<void(AliasesDialog&)>& work, int result = 1) {
    DialogScript script({[&](MeronDialog& dialog) {
      EXPECT_EQ(dialog.helpContext(), 1228);
      work(static_cast<AliasesDialog&>(dialog));
      return result;
    }});
    command(146);
    EXPECT_EQ(script.shown(), std::vector<int>{128});
  }
  std::string aliasFile() const {
    return testing::readFileBytes(DataFolder(data_.path()).pathOf(FileKind::Als, 0));
  }
  // The aliases as a database opened afresh from the folder reads them.
  std::vector<Alias> storedAliases() const {
    Database reopened(data_.path());
    EXPECT_EQ(reopened.open(), Database::kOpened);
    return reopened.aliases().aliases();
  }

  FileChooser previousChooser_;
};

TEST_F(AliasesDialogTest, AliasesAddedInTheDialogLetTheImportMatchLongNamesAndSkipOthers) {
  aliasesCommand([](AliasesDialog& dialog) {
    choose(dialog, kSlaski);
    type(dialog, "BANK ŚLĄSKI");
    press(dialog, 208);
    EXPECT_EQ(rows(dialog.aliasList()), std::vector<std::string>{"BANK ŚLĄSKI"});
    EXPECT_EQ(dialog.control<QLineEdit>(207)->text(), "");
    type(dialog, "MOSTALEXP  ");  // the blanks after a name are no part of it
    press(dialog, 204);
    EXPECT_EQ(rows(dialog.skippedList()), std::vector<std::string>{"MOSTALEXP"});
    // Another instrument shows its own aliases.
    choose(dialog, kAmerbank);
    EXPECT_TRUE(rows(dialog.aliasList()).empty());
    choose(dialog, kSlaski);
    EXPECT_EQ(rows(dialog.aliasList()), std::vector<std::string>{"BANK ŚLĄSKI"});
  });
  EXPECT_EQ(storedAliases(), (std::vector<Alias>{{kSlaski, "BANK ŚLĄSKI"}, {0, "MOSTALEXP"}}));

  DialogScript import({
      [](MeronDialog& summary) {
        EXPECT_EQ(summary.control<QLabel>(200)->text(), "2");  // listed
        EXPECT_EQ(summary.control<QLabel>(201)->text(), "2");  // AMERBANK and BANK ŚLĄSKI
        // Of the capture's seven other names MOSTALEXP is not counted: it is skipped.
        EXPECT_EQ(summary.control<QLabel>(202)->text(), "6");
        return 1;
      },
      DialogScript::answer(1),
      DialogScript::pressOk,
  });
  command(147);
  EXPECT_EQ(import.shown(), (std::vector<int>{139, 153, 117}));
  QuoteRecord quote;
  ASSERT_TRUE(db_->quoteOf(kSlaski, db_->sessions().sessionWithDate(kCaptureDay), &quote));
  EXPECT_EQ(quote.price, 15.6L);
}

TEST_F(AliasesDialogTest, RemovingAndRenamingChangeTheStoreAndAClosedDialogStillSaves) {
  ASSERT_TRUE(db_->aliases().addAlias(kSlaski, "SLASKI"));
  ASSERT_TRUE(db_->aliases().addAlias(kSlaski, "BSK"));
  ASSERT_TRUE(db_->aliases().addAlias(0, "PBR"));
  ASSERT_TRUE(db_->aliases().saveAliases());
  aliasesCommand(
      [](AliasesDialog& dialog) {
        EXPECT_EQ(rows(dialog.skippedList()), std::vector<std::string>{"PBR"});
        choose(dialog, kSlaski);
        ASSERT_EQ(rows(dialog.aliasList()), (std::vector<std::string>{"SLASKI", "BSK"}));
        selectRow(dialog.aliasList(), 0);
        type(dialog, "BANK ŚLĄSKI");
        press(dialog, 210);
        EXPECT_EQ(rows(dialog.aliasList()), (std::vector<std::string>{"BANK ŚLĄSKI", "BSK"}));
        selectRow(dialog.aliasList(), 1);
        press(dialog, 209);
        EXPECT_EQ(rows(dialog.aliasList()), std::vector<std::string>{"BANK ŚLĄSKI"});
        selectRow(dialog.skippedList(), 0);
        type(dialog, "PBR SA");
        press(dialog, 206);
        EXPECT_TRUE(dialog.changed());
      },
      0);  // the window closed without OK
  EXPECT_EQ(storedAliases(), (std::vector<Alias>{{kSlaski, "BANK ŚLĄSKI"}, {0, "PBR SA"}}));
}

TEST_F(AliasesDialogTest, EveryRefusalSaysWhyAndChangesNothing) {
  ASSERT_TRUE(db_->aliases().addAlias(kAmerbank, "ABC"));
  ASSERT_TRUE(db_->aliases().saveAliases());
  const std::string before = aliasFile();
  aliasesCommand([this](AliasesDialog& dialog) {
    struct Refusal {
      InstrumentNo instrument;  // 94: none chosen
      const char* typed;
      int button;
      int message;
    };
    const Refusal refusals[] = {
        {kNoInstrument, "NOWY", 208, 185},
        {kAmerbank, "", 208, 186},
        {kAmerbank, "   ", 204, 186},
        {kAmerbank, "ABCDEFGHIJKLMNOPQRSTUVWX", 208, 187},  // 24 characters
        {kAmerbank, "ĄĆĘŁŃÓŚŹŻąćęłńóśźżABCDEF", 204, 187},  // 24, each one byte in the file
        {kAmerbank, "abc", 208, 188},  // the case of the letters makes no other alias
        {kAmerbank, "Abc", 204, 188},
        {kAmerbank, "NOWY", 209, 184},
        {kAmerbank, "NOWY", 210, 184},
        {kAmerbank, "NOWY", 205, 184},
        {kAmerbank, "NOWY", 206, 184},
    };
    for (const Refusal& refusal : refusals) {
      dialog.instruments()->clearSelection();
      dialog.instruments()->setCurrentRow(-1);
      if (refusal.instrument != kNoInstrument) choose(dialog, refusal.instrument);
      dialog.aliasList()->clearSelection();
      type(dialog, refusal.typed);
      status_.clear();
      press(dialog, refusal.button);
      EXPECT_EQ(status_.last(), LoadText(refusal.message))
          << refusal.typed << " " << refusal.button;
      EXPECT_TRUE(status_.lastBeeped());
    }
    // 23 characters are enough; a character the files cannot hold cannot be typed.
    type(dialog, "ĄĆĘŁŃÓŚŹŻąćęłńóśźżABCDE");
    dialog.control<QLineEdit>(207)->insert(QStringLiteral("→"));
    EXPECT_EQ(dialog.control<QLineEdit>(207)->text().toStdString(), "ĄĆĘŁŃÓŚŹŻąćęłńóśźżABCDE");
    EXPECT_FALSE(dialog.changed());
  });
  EXPECT_EQ(aliasFile(), before);
  EXPECT_EQ(db_->aliases().aliases(), (std::vector<Alias>{{kAmerbank, "ABC"}}));
}

TEST_F(AliasesDialogTest, ShowingAllInstrumentsKeepsTheChoice) {
  aliasesCommand([](AliasesDialog& dialog) {
    auto shown = [&dialog] {
      std::vector<std::string> names;
      for (int row = 0; row < dialog.instruments()->count(); ++row)
        names.push_back(dialog.instruments()->rowText(row).toStdString());
      return names;
    };
    // Listed on the working date: the two companies (no rights are on the floor).
    EXPECT_EQ(shown(), (std::vector<std::string>{"AMERBANK", "BANK ŚLĄSKI SA"}));
    choose(dialog, kSlaski);
    dialog.control<QCheckBox>(203)->setChecked(true);
    EXPECT_EQ(dialog.instruments()->count(), 6);  // every company with its rights
    EXPECT_EQ(dialog.instruments()->selected(), kSlaski);
    choose(dialog, kLater);
    type(dialog, "PÓŹNIEJSZA-BIS");
    press(dialog, 208);
    dialog.control<QCheckBox>(203)->setChecked(false);
    // The company is not listed yet: nothing is chosen, so no list of aliases is shown.
    EXPECT_EQ(dialog.instruments()->selected(), kNoInstrument);
    EXPECT_TRUE(rows(dialog.aliasList()).empty());
  });
  EXPECT_EQ(db_->aliases().aliasesOf(kLater), std::vector<std::string>{"PÓŹNIEJSZA-BIS"});
}

TEST(AliasesAndExportHelpTest, EachHasAPageOfItsOwn) {
  EXPECT_EQ(HelpPage(1228), ":/help/1228.html");  // dialog 128
  EXPECT_EQ(HelpPage(1255), ":/help/1255.html");  // the spreadsheet export
}

}  // namespace
}  // namespace meron
