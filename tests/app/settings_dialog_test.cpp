/*
 * Opens the settings dialog on temporary settings and an empty market, works its controls by their
 * resource numbers and compares the settings before and after OK. Values are edited in the
 * controls and reach the settings only when OK accepts them. A rejected value leaves both the
 * dialog and the settings as they were.
 */
#include "app/settings_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "db/market_view.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/settings.h"

namespace meron {
namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  // The fixed day plays the part of today, which is the active date as long as the user has set
  // none.
  SettingsDialogTest() : settings_(dir_.file("MERON.INI"), [] { return dayNo(5, 3, 1996); }) {}
  void clickOk(SettingsDialog& dialog) { dialog.control<QPushButton>(kIdOk)->click(); }
  testing::TempDir dir_{false};
  Settings settings_;
  EmptyMarketView market_;
};

TEST_F(SettingsDialogTest, OkStoresTheFieldsAndTheInterestRateInTenths) {
  // The rate is held in tenths: 300 appears as 30.0, and 12.3 typed in is stored as 123.
  settings_.interestRate = 300;
  SettingsDialog dialog(nullptr, &settings_, market_);
  dialog.show();
  EXPECT_EQ(dialog.control<QLineEdit>(211)->text(), "30.0");
  EXPECT_EQ(dialog.control<QLabel>(210)->text(), "12");
  dialog.control<QLineEdit>(211)->setText("12.3");
  dialog.control<QRadioButton>(200)->setChecked(true);
  ASSERT_TRUE((dialog.control<QScrollBar>(209)->focusPolicy() & Qt::TabFocus) != 0);
  // The label beside the scroll bar has to follow at once, before OK stores the 7.
  dialog.control<QScrollBar>(209)->setValue(7);
  EXPECT_EQ(dialog.control<QLabel>(210)->text(), "7");
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings_.interestRate, 123);
  EXPECT_EQ(settings_.newZloty, 0);
  EXPECT_EQ(settings_.density, 7);

  SettingsDialog again(nullptr, &settings_, market_);
  EXPECT_EQ(again.control<QLineEdit>(211)->text(), "12.3");
}

TEST_F(SettingsDialogTest, OutOfRangeRateKeepsTheDialogOpen) {
  SettingsDialog dialog(nullptr, &settings_, market_);
  dialog.show();
  // In tenths this is 1001, one step above the upper limit of 1000, so it tests the nearest value
  // that must be refused.
  dialog.control<QLineEdit>(211)->setText("100.1");
  testing::StatusCapture status;
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(status.last(), " Wartość spoza dozwolonego zakresu od 0.0 do 100.0");
  EXPECT_EQ(settings_.interestRate, 300);
}

TEST_F(SettingsDialogTest, DateModeEnablesTheDateAndMovesTheActiveDate) {
  // A date is stored but not switched on, so the dialog first shows today as active and keeps the
  // date fields disabled.
  settings_.userDate = static_cast<std::int16_t>(dayNo(1, 6, 1995));
  SettingsDialog dialog(nullptr, &settings_, market_);
  dialog.show();
  EXPECT_FALSE(dialog.control<QComboBox>(202)->isEnabled());
  EXPECT_EQ(dialog.activeDate(), dayNo(5, 3, 1996));
  dialog.control<QRadioButton>(206)->setChecked(true);
  EXPECT_TRUE(dialog.control<QComboBox>(203)->isEnabled());
  // Choosing the mode is enough to move the active date to the stored one; the settings follow on
  // OK.
  EXPECT_EQ(dialog.activeDate(), dayNo(1, 6, 1995));
  clickOk(dialog);
  EXPECT_EQ(settings_.dateIsSet, 1);
  EXPECT_EQ(settings_.activeDate(), dayNo(1, 6, 1995));
}

}  // namespace
}  // namespace meron
