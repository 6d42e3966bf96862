/*
 * Checks which row the company and session dialogs preselect and what they answer, without running
 * them modally. Both fall back to a listed entry when the wanted one is absent, and answer a
 * "none" constant when the list is empty. Labels and rows are compared with the text table and the
 * date formatter.
 */
#include "widgets/choice_dialogs.h"

#include <gtest/gtest.h>
#include <QLabel>

#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

TEST(CompanyChoiceDialogTest, PreselectsTheGivenCompanyOrTheFirstAndAnswersTheSelectedOne) {
  const std::vector<ChoiceItem> items = {{100, "ALFA"}, {102, "BETA"}, {104, "GAMMA"}};
  CompanyChoiceDialog dialog(nullptr, items, 878, 102);
  EXPECT_EQ(dialog.resourceId(), 107);
  EXPECT_EQ(dialog.control<QLabel>(201)->text().toStdString(), LoadText(878));
  ASSERT_EQ(dialog.list()->count(), 3);
  EXPECT_EQ(dialog.list()->item(2)->text(), "GAMMA");
  EXPECT_EQ(dialog.chosen(), 102);
  // 106 is not listed: select() refuses it and leaves the selection as it was.
  EXPECT_FALSE(dialog.select(106));
  EXPECT_EQ(dialog.chosen(), 102);
  dialog.list()->clearSelection();
  EXPECT_EQ(dialog.chosen(), kNoInstrument);

  // Text number 0 leaves the caption empty, and the unlisted 106 falls back to the first company.
  CompanyChoiceDialog unlisted(nullptr, items, 0, 106);
  EXPECT_TRUE(unlisted.control<QLabel>(201)->text().isEmpty());
  EXPECT_EQ(unlisted.chosen(), 100);
  CompanyChoiceDialog empty(nullptr, {}, 0, 100);
  EXPECT_EQ(empty.chosen(), kNoInstrument);
}

TEST(SessionChoiceDialogTest, PreselectsTheSessionOfTheDayOrTheLastBefore) {
  const std::vector<SessionDate> sessions = {{1, 100}, {2, 101}, {3, 105}};
  SessionChoiceDialog dialog(nullptr, sessions, 877, 104);
  EXPECT_EQ(dialog.resourceId(), 118);
  EXPECT_EQ(dialog.list()->item(0)->text().toStdString(), "Sesja nr 1\t" + shortDate(100));
  // Day 104 has no session; 105 is later, so the last one before it, 101, is taken.
  EXPECT_EQ(dialog.chosenDay(), 101);
  EXPECT_TRUE(dialog.selectNumber(3));
  EXPECT_EQ(dialog.chosenDay(), 105);
  EXPECT_FALSE(dialog.selectNumber(4));
  // A day before every session still preselects the first.
  EXPECT_EQ(SessionChoiceDialog(nullptr, sessions, 877, 50).chosenDay(), 100);
  EXPECT_EQ(SessionChoiceDialog(nullptr, {}, 877, 50).chosenDay(), kNoDate);
}

}  // namespace
}  // namespace meron
