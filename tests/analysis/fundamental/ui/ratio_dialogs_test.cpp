// The options dialogs of the ratio windows: the period list that keeps its place in time when
// the period length changes, the groups each form offers, and the limits of the earnings-
// dynamics options.
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/fundamental/ui/ratio_dialogs.h"
#include "support/status_capture.h"

namespace meron {
namespace {

// Clicks the button with id 1 without running the dialog's own loop; a refused entry leaves the
// result at something other than 1, so the return value tells acceptance from refusal.
bool pressOk(MeronDialog& dialog) {
  dialog.control<QPushButton>(1)->click();
  return dialog.result() == 1;
}

// The steps run on one dialog, so each starts from the row the last one left: 62 / 3 = 20, 20 / 2
// = 10, 10 / 2 = 5. The way back to months starts from the year, 5 * 12 = 60, and so lands on
// January rather than on March.
TEST(RatioOptionsDialogTest, ChangingTheLengthKeepsThePlaceInTime) {
  // March 1995 is month 62: quarter 20, half-year 10, year 5.
  RatioOptionsDialog dialog(nullptr, kProfitabilityTableOptions, {false, false, 1, 62});
  EXPECT_EQ(dialog.list()->currentRow(), 62);
  EXPECT_EQ(dialog.list()->currentItem()->text(), "Marzec 1995");
  const struct {
    int radio;
    int row;
    const char* label;
  } steps[] = {{203, 20, "I kwartał 1995"},
               {204, 10, "I półrocze 1995"},
               {205, 5, "Rok 1995"},
               {202, 60, "Styczeń 1995"}};
  for (const auto& step : steps) {
    dialog.radio(step.radio)->setChecked(true);
    EXPECT_EQ(dialog.list()->currentRow(), step.row) << step.label;
    EXPECT_EQ(dialog.list()->currentItem()->text(), step.label);
  }
  // The list runs past December 1999, to the period that holds today.
  EXPECT_GT(dialog.list()->count(), 10 * 12);
}

TEST(RatioOptionsDialogTest, OkHandsBackTheFlagsTheLengthAndThePeriod) {
  RatioOptionsDialog dialog(nullptr, kProfitabilityTableOptions, {false, false, 1, 62});
  dialog.radio(201)->setChecked(true);  // dynamic
  dialog.radio(207)->setChecked(true);  // gross
  dialog.radio(204)->setChecked(true);  // half-years
  // The row is chosen after the length, because a change of length moves the selection itself. Row
  // 7 is then half-year 7; chosen earlier, it would have been month 7 and been converted.
  dialog.list()->setCurrentRow(7);
  ASSERT_TRUE(pressOk(dialog));
  const RatioOptions chosen = dialog.options();
  EXPECT_TRUE(chosen.first);
  EXPECT_TRUE(chosen.second);
  EXPECT_EQ(chosen.months, 6);
  EXPECT_EQ(chosen.period, 7);
}

TEST(RatioOptionsDialogTest, EachFormOffersItsOwnGroups) {
  const struct {
    const RatioOptionsForm* form;
    bool firstGroup, secondGroup, months;
    const char* yearLabel;
  } cases[] = {
      {&kProfitabilityTableOptions, true, true, true, "Ro&cznie"},
      {&kProfitabilityChartOptions, false, false, true, "Ro&cznie"},
      {&kCyclicalityTableOptions, true, true, false, "Roczni&e"},
      {&kCyclicalityChartOptions, true, false, false, "Ro&cznie"},
  };
  for (const auto& c : cases) {
    RatioOptionsDialog dialog(nullptr, *c.form, {false, false, 3, 4});
    const int id = c.form->resourceId;
    // isEnabledTo counts a disabled group box between the radio button and the dialog, but not the
    // state of the dialog itself, so a group that is switched off shows up here through one of its
    // buttons.
    EXPECT_EQ(dialog.radio(200)->isEnabledTo(&dialog), c.firstGroup) << id;
    EXPECT_EQ(dialog.radio(206)->isEnabledTo(&dialog), c.secondGroup) << id;
    EXPECT_EQ(dialog.radio(202)->isEnabledTo(&dialog), c.months) << id;
    EXPECT_EQ(dialog.radio(205)->text(), QString::fromUtf8(c.yearLabel)) << id;
  }
  // A month length where months are not offered opens on quarters.
  RatioOptionsDialog cycles(nullptr, kCyclicalityTableOptions, {true, false, 1, 4});
  // The given length of 1 month is replaced by 3, both in the checked button and in the options
  // handed back.
  EXPECT_TRUE(cycles.radio(203)->isChecked());
  EXPECT_TRUE(cycles.radio(201)->isChecked());
  EXPECT_EQ(cycles.options().months, 3);
}

// The same n fills the edit of each mode, while m has the single edit 205, which belongs to mode
// 1.
TEST(EarningsDynamicsDialogTest, OpensWithNAndMInTheirEdits) {
  EarningsDynamicsDialog dialog(nullptr, 1, 3, 12);
  EXPECT_TRUE(dialog.control<QRadioButton>(201)->isChecked());
  for (int id : {203, 204, 206}) EXPECT_EQ(dialog.control<QLineEdit>(id)->text(), "3") << id;
  EXPECT_EQ(dialog.control<QLineEdit>(205)->text(), "12");
}

TEST(EarningsDynamicsDialogTest, OnlyTheChosenModesEditsAreHeldToTheirLimits) {
  const struct {
    int mode;
    int edit;
    int highest;
  } cases[] = {{0, 203, 36}, {1, 204, 36}, {1, 205, 36}, {2, 206, 12}};
  // Both dialogs start with n and m at 1, so only the edit under test can break a limit: in mode
  // 2, for instance, 13 is refused with a beep and 12 is accepted.
  for (const auto& c : cases) {
    testing::StatusCapture status;
    EarningsDynamicsDialog refused(nullptr, c.mode, 1, 1);
    refused.control<QLineEdit>(c.edit)->setText(QString::number(c.highest + 1));
    EXPECT_FALSE(pressOk(refused)) << c.edit;
    EXPECT_TRUE(status.lastBeeped()) << c.edit;

    EarningsDynamicsDialog accepted(nullptr, c.mode, 1, 1);
    accepted.control<QLineEdit>(c.edit)->setText(QString::number(c.highest));
    ASSERT_TRUE(pressOk(accepted)) << c.edit;
    EXPECT_EQ(accepted.mode(), c.mode);
    EXPECT_EQ(c.edit == 205 ? accepted.m() : accepted.n(), c.highest) << c.edit;
  }
  // Mode 2 is not held to the other modes' edits, and keeps m.
  EarningsDynamicsDialog dialog(nullptr, 2, 5, 24);
  // 99 is above the 36 that mode 1 allows in this edit, but mode 2 reads only edit 206. The m
  // handed back is the 24 given to the constructor, not the text typed here.
  dialog.control<QLineEdit>(205)->setText(QStringLiteral("99"));
  ASSERT_TRUE(pressOk(dialog));
  EXPECT_EQ(dialog.n(), 5);
  EXPECT_EQ(dialog.m(), 24);
}

}  // namespace
}  // namespace meron
