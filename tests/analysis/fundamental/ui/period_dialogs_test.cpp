// The limits of the period-mode dialogs and the permitted types of the half-year dialog.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/fundamental/ui/period_dialogs.h"
#include "support/status_capture.h"

namespace meron {
namespace {

bool pressOk(MeronDialog& dialog) {
  dialog.control<QPushButton>(1)->click();
  return dialog.result() == 1;
}

void type(MeronDialog& dialog, int edit, int value) {
  dialog.control<QLineEdit>(edit)->setText(QString::number(value));
}

struct LimitCase {
  const char* window;
  bool quarterly;
  PeriodModeLimits limits;
  int mode;
  int edit;
  int highest;  // accepted; one more is refused
};

TEST(PeriodModeDialogTest, EachWindowHoldsTheChosenModesEditsToItsLimits) {
  const LimitCase cases[] = {
      {"monthly, last n", false, PeriodModeLimits::monthly(), 0, 203, 48},
      {"monthly, n of y years", false, PeriodModeLimits::monthly(), 1, 205, 12},
      {"monthly, years", false, PeriodModeLimits::monthly(), 2, 208, 12},
      {"quarterly chart, last n", true, PeriodModeLimits::quarterlyChart(), 0, 203, 48},
      {"quarterly chart, quarter of year", true, PeriodModeLimits::quarterlyChart(), 2, 207, 4},
      {"quarterly table, last n", true, PeriodModeLimits::quarterlyTable(), 0, 203, 4},
      {"quarterly table, years", true, PeriodModeLimits::quarterlyTable(), 1, 206, 4},
  };
  for (const LimitCase& c : cases) {
    testing::StatusCapture status;
    PeriodModeDialog refused(nullptr, c.quarterly, c.limits, c.mode, 1, 1);
    type(refused, c.edit, c.highest + 1);
    EXPECT_FALSE(pressOk(refused)) << c.window;
    EXPECT_TRUE(status.lastBeeped()) << c.window;

    PeriodModeDialog accepted(nullptr, c.quarterly, c.limits, c.mode, 1, 1);
    type(accepted, c.edit, c.highest);
    EXPECT_TRUE(pressOk(accepted)) << c.window;
    EXPECT_EQ(accepted.mode(), c.mode);
    EXPECT_EQ(c.edit == 203 || c.edit == 205 || c.edit == 207 ? accepted.n() : accepted.y(),
              c.highest)
        << c.window;
  }
}

TEST(PeriodModeDialogTest, OnlyTheChosenModeIsCheckedAndModeZeroKeepsY) {
  // n = 36 is beyond what modes 1 and 2 take: they show it lowered, mode 0 is not held to it.
  PeriodModeDialog dialog(nullptr, false, PeriodModeLimits::monthly(), 0, 36, 4);
  EXPECT_EQ(dialog.control<QLineEdit>(205)->text(), "12");
  type(dialog, 207, 99);  // mode 2's edit, not chosen
  EXPECT_TRUE(pressOk(dialog));
  EXPECT_EQ(dialog.n(), 36);
  EXPECT_EQ(dialog.y(), 4);
}

TEST(HalfYearTypeDialogTest, TypesFromThePermittedCountOnAreDisabled) {
  HalfYearTypeDialog all(nullptr, 3);
  EXPECT_TRUE(all.control<QRadioButton>(203)->isEnabled());
  EXPECT_EQ(all.type(), 3);

  HalfYearTypeDialog two(nullptr, 3, 2);
  EXPECT_TRUE(two.control<QRadioButton>(201)->isEnabled());
  EXPECT_FALSE(two.control<QRadioButton>(202)->isEnabled());
  EXPECT_FALSE(two.control<QRadioButton>(203)->isEnabled());
  EXPECT_EQ(two.type(), 0);  // a type it does not permit falls back to the first
}

}  // namespace
}  // namespace meron
