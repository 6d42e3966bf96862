// The entry of financial statements through its dialogs: a month typed and kept, the questions
// before typed figures are dropped, the half-year checks in their order with each answer, and
// every refusal leaving the store as it was.
#include "dialogs/financial_entry_dialogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>

#include "db/company.h"
#include "db/database.h"
#include "db/financial_store.h"
#include "support/dialog_script.h"
#include "support/fault_file_layer.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "widgets/choice_dialogs.h"

namespace meron {
namespace {

using testing::DialogScript;

// The user's typing: the text, marked as changed by the user.
void type(FinancialDataDialog& dialog, int id, const QString& text) {
  MoneyEdit* edit = dialog.edit(id);
  ASSERT_NE(edit, nullptr) << "control " << id;
  edit->setText(text);
  // QLineEdit::setText() clears the modified flag, so the flag is set after it. Without it the
  // dialog would take the figure for its own and not ask before dropping it.
  edit->setModified(true);
}

void press(MeronDialog& dialog, int id) { dialog.control<QPushButton>(id)->click(); }

// The question is read from label 200 before the button is pressed, as the press ends the dialog.
// A vector passed in texts must outlive the script.
DialogScript::Step answerWith(int button, std::vector<std::string>* texts = nullptr) {
  return [button, texts](MeronDialog& dialog) {
    if (texts != nullptr) texts->push_back(dialog.control<QLabel>(200)->text().toStdString());
    press(dialog, button);
    return dialog.result() == 1 ? 1 : 0;
  };
}

// Company 100, Alfa, is an ordinary one; company 102, Bank, is added with the bank flag and gets
// the bank forms for quarters and half-years.
class FinancialEntryTest : public testing::MaintenanceFixture {
 protected:
  FinancialEntryTest() : MaintenanceFixture(dayNo(5, 3, 1996)) {
    EXPECT_TRUE(db_->addCompany("Alfa", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 2, 1993), false, 1));
    EXPECT_TRUE(db_->addCompany("Bank", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 2, 1993), true, 1));
  }
  FinancialStore& store(InstrumentNo company = 100) { return db_->company(company)->financials(); }

  static DialogScript::Step choose(InstrumentNo company) {
    return [company](MeronDialog& dialog) {
      // A cast to a reference throws if another dialog is open, so a wrong order of dialogs cannot
      // pass unnoticed.
      EXPECT_TRUE(dynamic_cast<CompanyChoiceDialog&>(dialog).select(company));
      return DialogScript::pressOk(dialog);
    };
  }
};

TEST_F(FinancialEntryTest, AMonthTypedThroughTheCommandIsStored) {
  const MonthNo march1996 = monthNo(dayNo(5, 3, 1996));
  DialogScript script(
      {choose(100), [&](MeronDialog& base) {
         auto& dialog = static_cast<FinancialDataDialog&>(base);
         EXPECT_EQ(dialog.resourceId(), 130);
         EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alfa - dane finansowe miesięczne"));
         // The form opens on the month of the fixture's date, 5 March 1996.
         EXPECT_EQ(dialog.control<QLabel>(200)->text().toStdString(), monthLabel(march1996, false));
         EXPECT_EQ(dialog.helpContext(), 1223);
         EXPECT_EQ(dialog.control<QLabel>(203)->text().toStdString(), amountCaption());
         type(dialog, 210, "1234.5");
         type(dialog, 211, "-20");
         type(dialog, 212, "");
         press(dialog, 205);
         EXPECT_TRUE(dialog.savedOnce());
         press(dialog, 201);  // nothing changed since: no question
         EXPECT_EQ(dialog.period(), march1996 + 1);
         EXPECT_EQ(dialog.edit(210)->text(), "") << "April is empty";
         press(dialog, 204);
         return dialog.result() == 1 ? 1 : 0;
       }});
  command(148);
  EXPECT_TRUE(script.finished());
  ASSERT_EQ(script.shown().size(), 2u);
  EXPECT_EQ(script.shown()[1], 130);
  EXPECT_EQ(status_.last(), LoadText(191));
  FinancialRecord record = blankFinancialRecord();
  ASSERT_TRUE(store().readMonth(march1996, &record));
  EXPECT_EQ(record[0], 1234.5L);
  EXPECT_EQ(record[1], -20.0L);
  // An empty field is stored as missing, not as zero.
  EXPECT_EQ(record[2], kMissingValue);
  // One month only: moving on to the empty April must not add it to the range.
  EXPECT_EQ(store().finRange(), (MonthRange{march1996, 1}));
}

TEST_F(FinancialEntryTest, TheSaveQuestionKeepsDropsOrStoresTheTypedFigures) {
  // The last two arguments are the length of a period in months and the period to open, here month
  // 10.
  FinancialDataDialog dialog(nullptr, *db_, 100, 1, 10);
  std::vector<std::string> texts;
  // One answer for each question below, in order. Only the first and third texts are kept: 727 is
  // asked when moving to another month, 728 when closing.
  DialogScript script(
      {answerWith(kAnswerCancel, &texts), answerWith(kAnswerNo), answerWith(kAnswerYes, &texts)});
  type(dialog, 210, "5");
  press(dialog, 201);
  EXPECT_EQ(dialog.period(), 10) << "Anuluj stays";
  EXPECT_EQ(dialog.edit(210)->text(), "5");
  press(dialog, 202);
  EXPECT_EQ(dialog.period(), 9) << "Nie moves and drops";
  EXPECT_EQ(store().finRange().count, 0);
  type(dialog, 212, "7");
  press(dialog, 204);
  EXPECT_EQ(dialog.result(), 1) << "Tak stores and closes";
  // The "Nie" moved the dialog back from month 10 to 9, so the 7 belongs to month 9.
  EXPECT_EQ(store().netProfitOf(9), 7);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(texts, (std::vector<std::string>{LoadText(727), LoadText(728)}));
}

TEST_F(FinancialEntryTest, ClosingWithoutASaveSaysNothingAndEscapeAsksFirst) {
  DialogScript script({choose(100),
                       [](MeronDialog& base) {
                         auto& dialog = static_cast<FinancialDataDialog&>(base);
                         type(dialog, 210, "9");
                         dialog.reject();  // Escape
                         return dialog.result() == 1 ? 1 : 0;
                       },
                       answerWith(kAnswerNo)});
  command(148);
  EXPECT_TRUE(script.finished());
  // The id of the choice dialog is not pinned here, only that the entry form and then the question
  // follow it.
  EXPECT_EQ(script.shown(), (std::vector<int>{script.shown().front(), 130, 135}));
  for (const auto& shown : status_.shown()) {
    EXPECT_NE(shown.text, LoadText(103)) << "nothing was cancelled";
    EXPECT_NE(shown.text, LoadText(191)) << "nothing was saved";
  }
  EXPECT_EQ(store().finRange().count, 0);
}

TEST_F(FinancialEntryTest, AFailedWriteKeepsThePeriodAndTheTypedFigures) {
  // The frame goes before the database it works on. Then the same data folder is opened again by a
  // Database whose file calls pass through the layer that can fail.
  frame_.reset();
  db_.reset();
  testing::FaultFileLayer files;
  Database faulty(data_.path(), DataFolder::Access::ReadWrite, &files);
  ASSERT_EQ(faulty.open(), Database::kOpened);
  // The failure is expected, so the error sink is replaced by a silent one until the save is over.
  AppErrorSink previous = SetAppErrorSink([](int) {});
  // Counts from the calls made while opening, so the first change that save() attempts is the one
  // that fails.
  files.failAt(files.changingCalls() + 1);
  FinancialDataDialog dialog(nullptr, faulty, 100, 1, 10);
  type(dialog, 210, "5");
  EXPECT_FALSE(dialog.save());
  SetAppErrorSink(previous);
  EXPECT_EQ(status_.last(), LoadText(201));
  EXPECT_FALSE(dialog.savedOnce());
  EXPECT_EQ(dialog.period(), 10);
  // The field must still count as changed, or closing the dialog would drop the 5 without a
  // question.
  EXPECT_TRUE(dialog.edit(210)->isModified());
  EXPECT_EQ(dialog.edit(210)->text(), "5");
  EXPECT_EQ(faulty.company(100)->financials().finRange().count, 0);
}

TEST_F(FinancialEntryTest, AnInvalidFieldIsRefusedWithItsMessageAndNothingStored) {
  FinancialDataDialog dialog(nullptr, *db_, 100, 1, 10);
  type(dialog, 210, "12x");
  press(dialog, 205);
  EXPECT_EQ(status_.last(), LoadText(108));
  EXPECT_FALSE(dialog.savedOnce());
  EXPECT_EQ(store().finRange().count, 0);
}

TEST_F(FinancialEntryTest, PeriodsRunFromJanuary1990ToDecemberOfThisYear) {
  struct Case {
    int months;
    int resource;
  };
  for (Case c : {Case{1, 130}, Case{3, 131}, Case{6, 133}}) {
    // Period 0 is the first, so the button back, 202, is off. In the same way a start far past the
    // end, 100000, is brought back to the last period and turns off 201.
    FinancialDataDialog first(nullptr, *db_, 100, c.months, 0);
    EXPECT_EQ(first.resourceId(), c.resource);
    EXPECT_FALSE(first.control(202)->isEnabled());
    EXPECT_TRUE(first.control(201)->isEnabled());
    FinancialDataDialog last(nullptr, *db_, 100, c.months, 100000);
    // Whole-number division turns the last month offered into the period that contains it.
    EXPECT_EQ(last.period(), lastOfferedMonth() / c.months);
    // Months count from 0 in January, so a remainder of 11 is December, whatever the length of the
    // period.
    EXPECT_EQ(last.recordMonth(last.period()) % 12, 11);
    EXPECT_FALSE(last.control(201)->isEnabled());
    EXPECT_TRUE(last.control(202)->isEnabled());
  }
  // Quarters and half-years of a bank have forms of their own, 132 and 134.
  EXPECT_EQ(FinancialDataDialog(nullptr, *db_, 102, 3, 0).resourceId(), 132);
  EXPECT_EQ(FinancialDataDialog(nullptr, *db_, 102, 6, 0).resourceId(), 134);
}

TEST_F(FinancialEntryTest, AQuarterIsStoredAtItsLastMonth) {
  FinancialDataDialog dialog(nullptr, *db_, 100, 3, 13);
  type(dialog, 220, "300");
  type(dialog, 212, "12.125");
  ASSERT_TRUE(dialog.save());
  FinancialRecord record = blankFinancialRecord();
  // A period is filed under its last month: quarter 13 covers months 39 to 41. The same record
  // holds the net profit from field 212 at index 2.
  ASSERT_TRUE(store().readMonth(3 * 13 + 2, &record));
  EXPECT_EQ(record[quarterlyValue(0)], 300);
  EXPECT_EQ(record[2], 12.125L);
}

// The half-year statements against the checks: each case types a statement and names the
// first check it fails (0: none), answered with "Nie" so that nothing is stored.
TEST_F(FinancialEntryTest, HalfYearChecksTable) {
  struct Case {
    const char* name;
    std::map<int, const char*> fields;
    int failedText;
    InstrumentNo company = 100;
  };
  // Assets 100 in field 240 are fixed assets 60 plus current assets 40, each with one part equal
  // to its total. Cases change single figures of this set.
  const std::map<int, const char*> balanced = {{240, "100"}, {241, "60"}, {242, "60"},
                                               {220, "40"},  {221, "40"}, {248, "100"},
                                               {249, "100"}, {250, "100"}};
  // Works on a copy, so each case starts again from the balanced figures.
  auto with = [&balanced](std::map<int, const char*> changes) {
    std::map<int, const char*> fields = balanced;
    for (auto [id, text] : changes) fields[id] = text;
    return fields;
  };
  // The sums are compared exactly to the thousandth: 100.001 against 60 + 40 fails, while 0.1 +
  // 0.2 must equal 0.3 in spite of binary rounding. An empty total counts as zero: parts of 0
  // agree with it, a part of 5 does not.
  const std::vector<Case> cases = {
      {"balanced", balanced, 0},
      {"everything empty", {}, 0},
      {"assets off by one unit", with({{240, "101"}}), 735},
      {"assets off by one thousandth",
       with({{240, "100.001"}, {248, "100.001"}, {250, "100.001"}, {249, "100.001"}}), 735},
      {"decimal parts add up",
       with({{242, "0.1"}, {243, "0.2"}, {241, "0.3"}, {220, "99.7"}, {221, "99.7"}}), 0},
      {"fixed assets off", with({{242, "59"}}), 733},
      {"empty total, summands 0", {{241, "0"}, {220, "0"}, {242, "0"}}, 0},
      {"empty total, a summand not 0", {{241, "5"}, {242, "5"}}, 735},
      {"profit and loss off", {{210, "50"}, {226, "20"}, {283, "31"}}, 747},
      {"bank balanced", {{268, "10"}, {269, "10"}, {278, "10"}, {225, "10"}}, 0, 102},
      {"bank assets off by one unit",
       {{268, "11"}, {269, "10"}, {278, "11"}, {225, "11"}},
       735,
       102},
      {"bank liabilities off", {{268, "10"}, {269, "10"}, {278, "10"}, {225, "9"}}, 738, 102},
      {"bank assets against liabilities",
       {{268, "10"}, {269, "10"}, {278, "9"}, {225, "9"}},
       739,
       102},
      {"bank change of stocks against the surplus",
       {{260, "4"},
        {255, "4"},
        {289, "4"},
        {212, "4"},
        {290, "4"},
        {211, "4"},
        {247, "4"},
        {233, "4"},
        {210, "4"},
        {278, "4"},
        {268, "4"},
        {269, "4"},
        {267, "4"},
        {261, "4"}},
       746,
       102},
  };
  int half = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a half-year of its own, from 11 on, so a statement stored by one cannot
    // affect another. The first is filed under month 6 * 11 + 5 = 71.
    ++half;
    FinancialDataDialog dialog(nullptr, *db_, c.company, 6, half);
    for (auto [id, text] : c.fields) type(dialog, id, QString::fromUtf8(text));
    std::vector<std::string> texts;
    // A statement that passes asks nothing and leaves this step unused, so the number of collected
    // texts is checked instead of finished().
    DialogScript script({answerWith(kAnswerNo, &texts)});
    const bool stored = dialog.save();
    EXPECT_EQ(stored, c.failedText == 0);
    if (c.failedText != 0) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], LoadText(c.failedText));
      EXPECT_FALSE(store(c.company).hasMonth(6 * half + 5)) << "a refused statement stores nothing";
    } else {
      EXPECT_TRUE(texts.empty()) << (texts.empty() ? std::string() : texts.front());
      EXPECT_TRUE(store(c.company).hasMonth(6 * half + 5));
    }
  }
}

TEST_F(FinancialEntryTest, TakGoesOnCheckingAndZawszeTakSavesWithoutFurtherQuestions) {
  // Assets 100, fixed 60, current 30 (each with its one part): 735 fails, and then 739 (assets
  // against liabilities).
  auto typeStatement = [](FinancialDataDialog& dialog) {
    type(dialog, 240, "100");
    type(dialog, 241, "60");
    type(dialog, 242, "60");
    type(dialog, 220, "30");
    type(dialog, 221, "30");
  };
  {
    FinancialDataDialog dialog(nullptr, *db_, 100, 6, 10);
    typeStatement(dialog);
    std::vector<std::string> texts;
    // "Tak" at 735 goes on to the next failing check, 739; "Nie" there stops the save with nothing
    // stored.
    DialogScript script({answerWith(kAnswerYes, &texts), answerWith(kAnswerNo, &texts)});
    EXPECT_FALSE(dialog.save());
    EXPECT_EQ(texts, (std::vector<std::string>{LoadText(735), LoadText(739)}));
    // The refusal turns to the page with the figure in question.
    EXPECT_EQ(dialog.page(), 1);
    EXPECT_TRUE(dialog.edit(240)->hasFocus() || !dialog.isVisible());
    EXPECT_EQ(store().finRange().count, 0);
  }
  FinancialDataDialog dialog(nullptr, *db_, 100, 6, 10);
  typeStatement(dialog);
  std::vector<std::string> texts;
  // The same statement would fail 739 as well, but after "Zawsze tak" only the first question
  // appears.
  DialogScript script({answerWith(kAnswerAlways, &texts)});
  EXPECT_TRUE(dialog.save());
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(texts, (std::vector<std::string>{LoadText(735)}));
  FinancialRecord record = blankFinancialRecord();
  ASSERT_TRUE(store().readMonth(65, &record));
  EXPECT_EQ(record[halfYearValue(0)], 100);
}

TEST_F(FinancialEntryTest, TheNetProfitRepeatsOnEveryPageAndTheMissingQuarterlyValuesAreDerived) {
  FinancialDataDialog dialog(nullptr, *db_, 100, 6, 10);
  EXPECT_EQ(dialog.resourceId(), 133);
  EXPECT_EQ(dialog.page(), 1);
  EXPECT_EQ(dialog.helpContext(), 1225);
  type(dialog, 212, "42");
  // Changing the page copies the net profit from 212 into its repeats, 293 and 294.
  dialog.control<QRadioButton>(208)->click();
  EXPECT_EQ(dialog.page(), 3);
  EXPECT_EQ(dialog.edit(294)->text(), "42");
  EXPECT_EQ(dialog.edit(293)->text(), "42");
  // Profit and loss consistent with the net profit, financial income in parts, an
  // extraordinary loss alone.
  type(dialog, 294, "30");
  type(dialog, 211, "30");
  type(dialog, 230, "40");
  type(dialog, 292, "10");
  type(dialog, 283, "40");
  type(dialog, 210, "40");
  type(dialog, 287, "3");
  type(dialog, 288, "2");
  type(dialog, 290, "5");
  type(dialog, 228, "5");
  // Sources and uses: the net profit is a source.
  for (int id : {257, 267, 277, 282, 278}) type(dialog, id, "30");
  // Going back to page 1 carries the changed repeat, 30, into 212 in place of the 42 typed first.
  dialog.control<QRadioButton>(206)->click();
  EXPECT_EQ(dialog.edit(212)->text(), "30") << "page 3's repeat wins";
  // Check 738 wants the liabilities to hold the net profit.
  type(dialog, 248, "30");
  type(dialog, 240, "30");
  type(dialog, 241, "30");
  type(dialog, 242, "30");
  std::vector<std::string> texts;
  // Any question would be answered with "Nie" and make the save fail, so success also means that
  // each check passed.
  DialogScript script({answerWith(kAnswerNo, &texts)});
  ASSERT_TRUE(dialog.save()) << (texts.empty() ? status_.last() : texts[0]);
  EXPECT_TRUE(script.shown().empty());
  FinancialRecord record = blankFinancialRecord();
  ASSERT_TRUE(store().readMonth(65, &record));
  EXPECT_EQ(record[2], 30);
  // Field 220 + n holds quarterly value n and field 240 + n holds Hn. Fields 227 and 231 were not
  // typed, so both values are derived: 287 and 288 give 3 + 2, and 292 gives the -10 below.
  EXPECT_EQ(record[quarterlyValue(7)], 3 + 2) << "H47 + H48";
  EXPECT_EQ(record[quarterlyValue(11)], -10) << "H51 empty, H52 negated";
}

TEST_F(FinancialEntryTest, HiddenQuarterlyValuesKeepWhatIsStored) {
  FinancialRecord stored = blankFinancialRecord();
  stored[quarterlyValue(0)] = 8;  // bank K0: on no page
  // Month 65 is the last of half-year 10, the record that the dialog below opens and writes again.
  ASSERT_TRUE(store(102).storeMonth(65, stored).ok());
  FinancialDataDialog dialog(nullptr, *db_, 102, 6, 10);
  ASSERT_NE(dialog.edit(220), nullptr);
  // The field exists but is shown on no page, so the user can neither see nor change its value.
  EXPECT_TRUE(dialog.edit(220)->isHidden());
  type(dialog, 212, "1");
  type(dialog, 290, "1");
  type(dialog, 211, "1");
  type(dialog, 278, "1");
  type(dialog, 268, "1");
  type(dialog, 269, "1");
  type(dialog, 247, "1");
  type(dialog, 233, "1");
  type(dialog, 210, "1");
  type(dialog, 255, "1");
  type(dialog, 289, "1");
  type(dialog, 260, "1");
  // "Zawsze tak" saves whether or not a check objects, since the checks are not the point here.
  DialogScript script({answerWith(kAnswerAlways)});
  ASSERT_TRUE(dialog.save());
  FinancialRecord record = blankFinancialRecord();
  ASSERT_TRUE(store(102).readMonth(65, &record));
  // The save writes the record anew, so the hidden 8 must be carried over and not blanked.
  EXPECT_EQ(record[quarterlyValue(0)], 8);
  EXPECT_EQ(record[2], 1);
}

}  // namespace
}  // namespace meron
