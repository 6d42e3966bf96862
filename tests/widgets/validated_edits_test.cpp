/*
 * Checks the input fields by setting typed texts and comparing the verdict, the status message and
 * the value handed over. The table-driven tests build a fresh field for each row, so no state
 * carries over, and run it through check(), which validates while a StatusCapture records what is
 * shown. The last test drives a small dialog with key events and looks at focus, visibility and
 * whether transfer() ran.
 */
#include "widgets/validated_edits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "support/status_capture.h"
#include "util/messages.h"
#include "widgets/validating_dialog.h"

namespace meron {
namespace {

std::string text(int id) { return LoadText(id); }

// sendEvent delivers at once, so the handlers have run when this returns and the caller can check
// their effect directly.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

struct Outcome {
  bool valid;
  std::string message;  // empty when valid
};

// Holds each call to one rule besides returning the outcome: a message is shown exactly when
// validation fails, and a failure also beeps. The capture must exist before validate() runs.
Outcome check(ValidatedControl& control) {
  testing::StatusCapture status;
  bool valid = control.validate();
  EXPECT_EQ(status.shown().empty(), valid);
  if (!valid) {
    EXPECT_TRUE(status.lastBeeped());
  }
  return {valid, status.last()};
}

TEST(ValidatedEditsTest, TextEdit) {
  TextEdit required(nullptr, 5, false), optional(nullptr, 5, true);
  // Blanks alone count as no text: the required field refuses them, the optional one takes them.
  required.setText(" \t ");
  EXPECT_EQ(check(required).message, text(105));
  optional.setText(" \t\r\n");
  EXPECT_TRUE(check(optional).valid);
  required.setText("Łódź!");
  EXPECT_TRUE(check(required).valid);
  // The limit counts characters, not bytes: "Łódź!" is 5 characters in 8 UTF-8 bytes and passes,
  // one more mark makes 6 and fails.
  required.setText("Łódź!!");
  EXPECT_EQ(check(required).message, " W tym polu nie może być więcej znaków niż 5");
}

TEST(ValidatedEditsTest, WholeEditOverTypedTexts) {
  struct Case {
    const char* typed;
    bool valid;
    std::string message;
    std::int16_t value;
  };
  const std::string range = " Wartość spoza dozwolonego zakresu od -10 do 100";
  // value() still answers after a failed check: 101 comes back as typed, 40000 and -40000 both as
  // 32767, and an empty field as 0x8000.
  const Case cases[] = {
      {"12", true, "", 12},
      {" -10 ", true, "", -10},
      {"100", true, "", 100},
      {"12a", false, text(108), 0},
      {"1.0", false, text(108), 0},
      {"0x10", false, text(108), 0},
      {"101", false, range, 101},
      {"40000", false, range, 32767},
      {"-40000", false, range, 32767},
      {"", false, text(105), static_cast<std::int16_t>(0x8000)},
  };
  for (const Case& c : cases) {
    WholeEdit edit(nullptr, false, -10, 100);
    edit.setText(c.typed);
    Outcome outcome = check(edit);
    EXPECT_EQ(outcome.valid, c.valid) << c.typed;
    EXPECT_EQ(outcome.message, c.message) << c.typed;
    // For a text that is no whole number the value column is only a filler, so it is not compared.
    if (c.message != text(108)) {
      EXPECT_EQ(edit.value(), c.value) << c.typed;
    }
  }
  // A range past 32000, as the session numbers have: the range is checked on the typed number.
  const std::string sessions = " Wartość spoza dozwolonego zakresu od 1 do 32767";
  // 32768 reads as 32767, which lies inside the range, so a check on value() would let it pass.
  const Case wide[] = {
      {"32500", true, "", 32500},       {"32767", true, "", 32767},
      {"32768", false, sessions, 32767}, {"40000", false, sessions, 32767},
      {"0", false, sessions, 0},
  };
  for (const Case& c : wide) {
    WholeEdit edit(nullptr, false, 1, 32767);
    edit.setText(c.typed);
    Outcome outcome = check(edit);
    EXPECT_EQ(outcome.valid, c.valid) << c.typed;
    EXPECT_EQ(outcome.message, c.message) << c.typed;
    EXPECT_EQ(edit.value(), c.value) << c.typed;
  }
  WholeEdit optional(nullptr, true, 0, 5);
  EXPECT_TRUE(check(optional).valid);
  // Setting the missing value empties the field, the reverse of the empty row in the first table.
  optional.setValue(static_cast<std::int16_t>(0x8000));
  EXPECT_EQ(optional.text(), "");
}

TEST(ValidatedEditsTest, CountEditForSharesInMillions) {
  struct Case {
    const char* typed;
    bool valid;
    std::int32_t value;
  };
  // Typed in millions, handed over in single shares: 12.5 gives 12 500 000. 0.0000001 is a tenth
  // of a share and becomes 0, below the minimum of 1; 3000 would overflow 32 bits and stops at
  // 2147483647.
  const Case cases[] = {
      {"12.5", true, 12500000},    {"1000", true, 1000000000}, {"0.000001", true, 1},
      {"1001", false, 1001000000}, {"0.0000001", false, 0},    {"3000", false, 2147483647},
      {"1e3", true, 1000000000},   {"12,5", true, 12500000},
  };
  const std::string range = " Wartość spoza dozwolonego zakresu od 0.000001 do 1000.000000";
  for (const Case& c : cases) {
    CountEdit edit(nullptr, false, 1, 1000000000, 6, 6);
    edit.setText(c.typed);
    Outcome outcome = check(edit);
    EXPECT_EQ(outcome.valid, c.valid) << c.typed;
    if (!c.valid) {
      EXPECT_EQ(outcome.message, range) << c.typed;
    }
    EXPECT_EQ(edit.value(), c.value) << c.typed;
  }
  CountEdit shown(nullptr, true, 0, 2000000000, 0, 6);
  shown.setValue(12500000);
  EXPECT_EQ(shown.text(), "12.5");
}

TEST(ValidatedEditsTest, RealEditCutsToItsDecimals) {
  struct Case {
    const char* typed;
    bool valid;
    Real value;
    std::string message;
  };
  const std::string range = " Wartość spoza dozwolonego zakresu od 0.00 do 100.00";
  // Digits past the second decimal are cut before the range check, and downwards: 100.009 becomes
  // 100.00 and passes, while -0.001 becomes -0.01 and falls below 0.
  const Case cases[] = {
      {"1.05", true, 1.05L, ""},        {"1.059", true, 1.05L, ""},
      {"100.009", true, 100.0L, ""},    {"100.01", false, 100.01L, range},
      {"-0.001", false, -0.01L, range}, {"nan", false, 0, text(108)},
      {"inf", false, 0, text(108)},     {"0x1p3", false, 0, text(108)},
      {"1,5", true, 1.5L, ""},          {"45,509", true, 45.5L, ""},
      {"1,5,0", false, 0, text(108)},   {"", false, kMissingValue, text(105)},
  };
  for (const Case& c : cases) {
    RealEdit edit(nullptr, false, 0, 100, 2, 0);
    edit.setText(c.typed);
    Outcome outcome = check(edit);
    EXPECT_EQ(outcome.valid, c.valid) << c.typed;
    EXPECT_EQ(outcome.message, c.message) << c.typed;
    if (c.message != text(108)) {
      EXPECT_EQ(edit.value(), c.value) << c.typed;
    }
  }
}

TEST(ValidatedEditsTest, MoneyEditInOldZlotyHandsOverNewZloty) {
  MoneyEdit edit(nullptr, false, 0, 1000000, {1, 3}, {2, 0}, false);
  // One new złoty is 10 000 old ones: 125.57 thousand PLZ is cut to 125.5, which is 12.55 PLN.
  edit.setText("125.57");
  EXPECT_TRUE(check(edit).valid);
  EXPECT_EQ(edit.value(), 12.55L);
  edit.setValue(12.55L);
  EXPECT_EQ(edit.text(), "125.5");
  edit.setText("10000000.1");  // thousands of PLZ: just above 1 000 000 PLN
  EXPECT_FALSE(check(edit).valid);

  MoneyEdit newZloty(nullptr, false, 0, 1000000, {1, 3}, {2, 0}, true);
  newZloty.setText("4.357");
  EXPECT_TRUE(check(newZloty).valid);
  EXPECT_EQ(newZloty.value(), 4.35L);
}

TEST(ValidatedEditsTest, TheRangeMessageNamesLimitsThatCanBeTyped) {
  // The dividend: at least 0.005 PLN, typed with two decimals in new złoty and with one in
  // thousands of old złoty.
  struct Case {
    bool newZloty;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {true, "0.004", " Wartość spoza dozwolonego zakresu od 0.01 do 1000000.00"},
      {true, "0,004", " Wartość spoza dozwolonego zakresu od 0.01 do 1000000.00"},
      {false, "0.04", " Wartość spoza dozwolonego zakresu od 0.1 do 10000000.0"},
  };
  for (const Case& c : cases) {
    // The minimum of 0.005 PLN is 0.05 thousand PLZ. Neither can be typed with the decimals
    // allowed, so the message must name the next step up, 0.01 or 0.1.
    MoneyEdit edit(nullptr, false, 0.005L, 1000000, {1, 3}, {2, 0}, c.newZloty);
    edit.setText(c.typed);
    Outcome outcome = check(edit);
    EXPECT_FALSE(outcome.valid) << c.typed;
    EXPECT_EQ(outcome.message, c.message) << c.typed;
    // The smallest limit named is accepted.
    edit.setText(c.newZloty ? "0.01" : "0.1");
    EXPECT_TRUE(check(edit).valid) << c.typed;
  }
}

// The flag picks which power of ten counts: 3 gives thousands of old złoty, 0 the bare unit of
// new.
TEST(ValidatedEditsTest, UnitLabelFollowsTheCurrency) {
  EXPECT_EQ(UnitLabel(nullptr, 3, 0, true).text(), " PLN");
  EXPECT_EQ(UnitLabel(nullptr, 3, 0, false).text(), "tys. PLZ");
  EXPECT_EQ(UnitLabel::unitText(6, true), "mln PLN");
}

// Two checked fields and a button row; transfer() only records that it was reached, which shows
// whether the checks let the data through.
class RangeDialog : public ValidatingDialog {
 public:
  RangeDialog() : ValidatingDialog(nullptr, 999, "Test") {
    first = new WholeEdit(this, false, 1, 10);
    second = new WholeEdit(this, false, 1, 10);
    addValidated(300 + 1, first);
    addValidated(300 + 2, second);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addLayout(makeButtonRow({{kIdOk, "&OK"}, {kIdCancel, "&Anuluj"}}));
  }
  void transfer() override { transferred = true; }
  WholeEdit* first;
  WholeEdit* second;
  bool transferred = false;
};

TEST(ValidatingDialogTest, EnterRunsTheChecksOfOk) {
  RangeDialog dialog;
  dialog.show();
  // A widget has the focus only in the active window; without this hasFocus() below would be
  // false.
  QApplication::setActiveWindow(&dialog);
  dialog.first->setText("5");
  dialog.second->setText("50");
  dialog.first->setFocus();
  testing::StatusCapture status;
  // The key goes to the first field, which is valid, while the bad number is in the second: the
  // focus has to move there.
  pressKey(dialog.first, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.transferred);
  EXPECT_EQ(status.last(), " Wartość spoza dozwolonego zakresu od 1 do 10");
  EXPECT_TRUE(dialog.second->hasFocus());

  dialog.second->setText("7");
  // The keypad's Enter has a key code of its own, so it is tried apart from Return.
  pressKey(dialog.second, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(dialog.transferred);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace meron
