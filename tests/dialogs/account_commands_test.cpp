// The account commands run from the frame as the user runs them: purchases and sales through
// dialog 120 with and without the cash, setting the balance through dialog 119, every refusal
// with its reason and the account file as it was, the toolbar buttons that open the dialogs,
// and the account window following each change.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <limits>

#include "analysis/framework/ui/account_window.h"
#include "analysis/framework/window_kind.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "dialogs/account_dialogs.h"
#include "support/ui/maintenance_fixture.h"
#include "support/ui/settle.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/account_commands.h"
#include "widgets/toolbar.h"

namespace meron {
namespace {

using testing::DialogScript;
using Step = DialogScript::Step;

// The companies enter the floor on this day, 4 March 1996. The fixture's session is one day later
// and its active date five days later, so tests that need nothing tradable set a date before it.
const DayNo kEntry = dayNo(4, 3, 1996);
// The top of the 32-bit share count, 2147483647. Tests start a holding just under it to reach the
// limit with a small purchase.
constexpr std::int32_t kMostShares = std::numeric_limits<std::int32_t>::max();

// What one trade dialog is filled with. Count and price stay text so that empty and non-numeric
// entries can be tried. The cash box is ticked unless a case says otherwise.
struct TradeInput {
  InstrumentNo pick;  // 0: leave the list as the command set it; 94: choose nothing
  const char* count;
  const char* price;
  bool updateCash = true;
};

// Fills the dialog without pressing OK, so accepted and refused trades share it. The cast to a
// reference throws if a dialog of another type came up. A pick below kFirstCompany other than
// kNoInstrument leaves the row chosen by the command, which is how a sale shows its preselected
// holding.
void fill(MeronDialog& dialog, const TradeInput& input) {
  auto& trade = dynamic_cast<TradeDialog&>(dialog);
  if (input.pick == kNoInstrument) trade.list()->setCurrentRow(-1);
  if (input.pick >= kFirstCompany) trade.list()->select(input.pick);
  trade.control<QLineEdit>(203)->setText(QString::fromUtf8(input.count));
  trade.control<QLineEdit>(205)->setText(QString::fromUtf8(input.price));
  trade.control<QCheckBox>(206)->setChecked(input.updateCash);
}

// The step runs later, when a command opens the dialog, so the input is captured by value. The
// step's result is what pressing OK gave.
Step tradeOk(TradeInput input) {
  return [input](MeronDialog& dialog) {
    fill(dialog, input);
    return DialogScript::pressOk(dialog);
  };
}

// OK must be refused; the user then cancels.
Step refusedThenCancel(std::function<void(MeronDialog&)> fillIn) {
  // Pressing OK gives 0 when the dialog refuses. The step then returns 0 itself, which ends the
  // dialog as cancelled, so the status record holds the reason first and the cancel message after
  // it.
  return [fillIn](MeronDialog& dialog) {
    fillIn(dialog);
    EXPECT_EQ(DialogScript::pressOk(dialog), 0);
    return 0;
  };
}

// A null text leaves the field as the dialog filled it. The pointer is captured, not the
// characters, so the text must outlive the step; string literals do.
Step balanceOk(const char* text) {
  return [text](MeronDialog& dialog) {
    if (text != nullptr) dialog.control<QLineEdit>(202)->setText(QString::fromUtf8(text));
    return DialogScript::pressOk(dialog);
  };
}

// ALFA and BETA on the floor from kEntry, quoted in the session of the day after; the active
// date a few days later.
class AccountCommandsTest : public testing::MaintenanceFixture {
 protected:
  // Failures here are reported with EXPECT because gtest's ASSERT macros cannot be used in a
  // constructor. Companies must exist before the session, since its quotes are laid out by the
  // instrument list.
  AccountCommandsTest() : MaintenanceFixture(static_cast<DayNo>(kEntry + 5)) {
    EXPECT_TRUE(db_->addCompany("ALFA", 1000000, 50, 10, 1, kEntry, false, 1));
    EXPECT_TRUE(db_->addCompany("BETA", 1000000, 50, 10, 1, kEntry, false, 1));
    addSession(1, static_cast<DayNo>(kEntry + 1), {{alfa_, 12.5L}, {beta_, 40}});
    // Drops messages left by the set-up, so that tests read those of their own commands.
    status_.clear();
  }
  // One test switches to old złoty. The setting is put back and published again so that the format
  // does not carry over to the next test.
  ~AccountCommandsTest() override {
    settings_.newZloty = 1;
    settings_.publishFormat();
    testing::settle();
  }

  // Quotes and entered flags run parallel to the instrument list: index i in both belongs to
  // list.items[i]. An instrument missing from prices keeps a default quote and the flag 0.
  void addSession(int n, DayNo day, const std::map<InstrumentNo, Real>& prices) {
    SessionRecord record;
    record.date = day;
    const InstrumentList list = db_->instrumentList(false);
    std::vector<QuoteRecord> quotes(list.items.size());
    std::vector<std::int16_t> entered(list.items.size(), 0);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      auto found = prices.find(list.items[i].number);
      if (found == prices.end()) continue;
      quotes[i] = QuoteRecord{found->second, 1000, kNoNote};
      entered[i] = 1;
    }
    ASSERT_TRUE(db_->addSession(n, record, list, quotes, entered));
  }

  // The raw bytes of the account file. Comparing them before and after a command also shows
  // changes that the store's getters would not reveal.
  std::string accountFile() const { return data_.read("DANE/PLIK0000.CAS"); }
  HoldingsStore& account() { return db_->holdings(); }
  // Asks for the share count only once the holding is known to exist; no holding counts as 0.
  std::int32_t held(InstrumentNo no) { return account().holds(no) ? account().sharesHeld(no) : 0; }

  // Gives null if the active window is not an account window, so callers assert the result before
  // using it.
  AccountWindow* openAccount() {
    command(118);
    testing::settle();
    return dynamic_cast<AccountWindow*>(frame_->activeChild());
  }

  // These must agree with the order of the addCompany calls in the constructor: the first company
  // gets 100, the second 102.
  static constexpr InstrumentNo alfa_ = 100, beta_ = 102;
};

TEST_F(AccountCommandsTest, BuyingAndSellingMoveTheSharesAndTheCashAndTheWindowFollows) {
  ASSERT_TRUE(account().setCash(1000));
  AccountWindow* window = openAccount();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->model()->rows(), 0);
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.resourceId(), 120);
      EXPECT_EQ(dialog.windowTitle(), "Kupno akcji");
      EXPECT_EQ(dialog.control<QLabel>(200)->text(), "&Lista akcji, które można kupić");
      EXPECT_EQ(dialog.control<QLabel>(202)->text(), "Licz&ba kupowanych akcji");
      EXPECT_EQ(dialog.control<QLabel>(204)->text(), "&Cena zakupu akcji");
      EXPECT_EQ(dialog.control<QPushButton>(1)->text(), "&Kup");
      EXPECT_EQ(dialog.control<QLabel>(207)->text().trimmed(), "PLN");
      EXPECT_TRUE(dialog.control<QCheckBox>(206)->isChecked());
      // 100 shares at 2.5 cost 250, which takes the cash from 1000 to 750.
      return tradeOk({alfa_, "100", "2.5"})(dialog);
    }});
    command(kCommandBuyShares);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(status_.last(), LoadText(175));
  EXPECT_EQ(held(alfa_), 100);
  EXPECT_EQ(account().cash(), 750);
  // Nothing settles the window between the command and this check, so it must have followed the
  // change by the time the command returns.
  ASSERT_EQ(window->model()->rows(), 1);
  // Amounts are in thousands: shares at the session price, 100 x 12.5 = 1250, then cash 750, then
  // their sum 2000. The purchase price of 2.5 plays no part.
  EXPECT_EQ(window->summary()->amountTexts(), (QStringList{"1.25", "0.75", "2"}));

  // Without "Uaktualnij stan konta" the cash stays.
  {
    // With the box ticked these 10 x 3 = 30 would have left 720.
    DialogScript script({tradeOk({beta_, "10", "3", false})});
    command(kCommandBuyShares);
  }
  EXPECT_EQ(held(beta_), 10);
  EXPECT_EQ(account().cash(), 750);
  EXPECT_EQ(window->model()->rows(), 2);

  // Selling every share held removes the holding and brings in count x price. The sale starts
  // on the holding selected in the window.
  window->view()->selectTableRow(0);
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Sprzedaż akcji");
      EXPECT_EQ(dialog.control<QLabel>(200)->text(), "&Lista akcji, które można sprzedać");
      EXPECT_EQ(dialog.control<QLabel>(202)->text(), "Licz&ba sprzedawanych akcji");
      EXPECT_EQ(dialog.control<QLabel>(204)->text(), "&Cena sprzedaży akcji");
      EXPECT_EQ(dialog.control<QPushButton>(1)->text(), "&Sprzedaj");
      EXPECT_EQ(dynamic_cast<TradeDialog&>(dialog).list()->selected(), alfa_);
      // Pick 0 keeps the preselected ALFA. The sale brings in 100 x 4 = 400, so 750 becomes 1150.
      return tradeOk({0, "100", "4"})(dialog);
    }});
    command(kCommandSellShares);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(status_.last(), LoadText(176));
  EXPECT_FALSE(account().holds(alfa_));
  EXPECT_EQ(account().cash(), 1150);
  ASSERT_EQ(window->model()->rows(), 1);
  EXPECT_EQ(window->model()->cellText(0, 0), "BETA");

  // A purchase for more than the cash leaves 0, never less.
  {
    // The cost is 25500 against 1150 in cash. The purchase still goes through, and BETA grows from
    // 10 to 1010 shares.
    DialogScript script({tradeOk({beta_, "1000", "25.5"})});
    command(kCommandBuyShares);
  }
  EXPECT_EQ(account().cash(), 0);
  EXPECT_EQ(held(beta_), 1010);

  // Cancelled: nothing changes.
  const std::string before = accountFile();
  {
    DialogScript script({DialogScript::answer(0)});
    command(kCommandSellShares);
  }
  EXPECT_EQ(status_.last(), LoadText(103));
  EXPECT_EQ(accountFile(), before);
}

// Runs each refused trade against the same starting account, so a case that changed anything would
// also disturb those after it. The trades at the end use up exactly the room and the shares that
// the refusals left.
TEST_F(AccountCommandsTest, EveryRefusedTradeSaysWhyAndLeavesTheAccountAsItWas) {
  // Leaves room for 5 more ALFA shares, so buying 6 is refused and buying 5 is accepted.
  ASSERT_TRUE(account().trade(alfa_, 1, kMostShares - 5, true, false));
  ASSERT_TRUE(account().trade(beta_, 1, 10, true, false));
  // Set after the trades, so the starting cash is 500 whatever they did to it.
  ASSERT_TRUE(account().setCash(500));
  struct Case {
    int command;
    TradeInput input;
    std::string message;
  };
  const std::vector<Case> cases = {
      // One share more than is held, with the cash and without it.
      {kCommandSellShares, {beta_, "11", "4"}, FormatText(LoadText(178), 10L)},
      {kCommandSellShares, {beta_, "11", "4", false}, FormatText(LoadText(178), 10L)},
      // Past the largest share count.
      {kCommandBuyShares,
       {alfa_, "6", "1"},
       FormatText(LoadText(2101), static_cast<long>(kMostShares - 5), 5L)},
      // No price, no count, no instrument, a price that is no number.
      {kCommandBuyShares, {beta_, "5", ""}, LoadText(105)},
      {kCommandBuyShares, {beta_, "5", "", false}, LoadText(105)},
      {kCommandBuyShares, {beta_, "", "1"}, LoadText(105)},
      {kCommandBuyShares, {beta_, "0", "1"}, FormatText(LoadText(107), 0, 1.0L, 0, 1e8L)},
      {kCommandBuyShares, {kNoInstrument, "5", "1"}, LoadText(172)},
      {kCommandSellShares, {beta_, "5", "cztery"}, LoadText(108)},
  };
  const std::string before = accountFile();
  for (const Case& c : cases) {
    // Without this, a message from the previous case could pass for this one's.
    status_.clear();
    const TradeInput input = c.input;
    DialogScript script({refusedThenCancel([input](MeronDialog& d) { fill(d, input); })});
    command(c.command);
    EXPECT_TRUE(script.finished());
    // The cancel that ends the dialog adds the last message, so the reason for the refusal is the
    // one before it.
    EXPECT_EQ(shownBeforeLast(), c.message) << c.input.count << " " << c.input.price;
    // The size is tested first because size() - 2 is unsigned and would wrap round with fewer than
    // two messages.
    EXPECT_TRUE(status_.shown().size() >= 2 && status_.shown()[status_.shown().size() - 2].beep);
    EXPECT_EQ(status_.last(), LoadText(103));
    EXPECT_EQ(accountFile(), before);
    EXPECT_EQ(held(alfa_), kMostShares - 5);
    EXPECT_EQ(held(beta_), 10);
    EXPECT_EQ(account().cash(), 500);
  }
  // What fits exactly is taken.
  DialogScript script({tradeOk({alfa_, "5", "0", false}), tradeOk({beta_, "10", "1"})});
  // Each command takes the next step of the script. The purchase has price 0, accepted here with
  // the cash box clear; the sale adds 10 x 1, giving 510.
  command(kCommandBuyShares);
  command(kCommandSellShares);
  EXPECT_EQ(held(alfa_), kMostShares);
  EXPECT_FALSE(account().holds(beta_));
  EXPECT_EQ(account().cash(), 510);
}

TEST_F(AccountCommandsTest, BuyingNeedsSomethingListedAndSellingSomethingHeld) {
  // With no steps expected, the script serves to show at the end that neither command opened a
  // dialog.
  DialogScript script({});
  command(kCommandSellShares);
  EXPECT_EQ(status_.last(), LoadText(174));
  EXPECT_TRUE(status_.lastBeeped());
  // Before the companies entered the floor nothing can be bought.
  settings_.dateIsSet = 1;
  // Moves the working date ten days before the companies' entry, which empties the list of what
  // can be bought.
  settings_.userDate = static_cast<std::int16_t>(kEntry - 10);
  command(kCommandBuyShares);
  EXPECT_EQ(status_.last(), LoadText(177));
  EXPECT_TRUE(status_.lastBeeped());
  EXPECT_TRUE(script.shown().empty());
}

TEST_F(AccountCommandsTest, TheBalanceIsSetOnlyWhenItChanges) {
  ASSERT_TRUE(account().setCash(1234.56L));
  AccountWindow* window = openAccount();
  ASSERT_NE(window, nullptr);
  const std::string before = accountFile();
  {
    // Shown in thousands of PLN; left as it is, it keeps its grosze.
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.resourceId(), 119);
      EXPECT_EQ(dialog.windowTitle(), "Ustalenie stanu konta");
      EXPECT_FALSE(dialog.control(200)->isEnabled());
      EXPECT_EQ(dialog.control<QLineEdit>(200)->text(), "1.23456");
      EXPECT_EQ(dialog.control<QLineEdit>(202)->text(), "1.23456");
      EXPECT_EQ(dialog.control<QLabel>(203)->text().trimmed(), "tys. PLN");
      // OK with the field untouched: the command reports message 158 and the file keeps its bytes,
      // where a real change reports 173.
      return balanceOk(nullptr)(dialog);
    }});
    command(kCommandSetCash);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(status_.last(), LoadText(158));
  EXPECT_EQ(account().cash(), 1234.56L);
  EXPECT_EQ(accountFile(), before);

  {
    // One step for each of the two commands below: an empty field, then 1000.1, just over the
    // upper limit of 1000.
    DialogScript script(
        {refusedThenCancel([](MeronDialog& d) { d.control<QLineEdit>(202)->setText(QString()); }),
         refusedThenCancel([](MeronDialog& d) {
           d.control<QLineEdit>(202)->setText(QStringLiteral("1000.1"));
         })});
    command(kCommandSetCash);
    EXPECT_EQ(shownBeforeLast(), LoadText(105));
    command(kCommandSetCash);
    EXPECT_EQ(shownBeforeLast(), FormatText(LoadText(107), 4, 0.0L, 4, 1000.0L));
  }
  EXPECT_EQ(accountFile(), before);

  {
    // 2.5 thousand PLN is stored as 2500.
    DialogScript script({balanceOk("2.5")});
    command(kCommandSetCash);
  }
  EXPECT_EQ(status_.last(), LoadText(173));
  EXPECT_EQ(account().cash(), 2500);
  EXPECT_EQ(window->summary()->amountTexts()[1], "2.5");

  // In old złoty the balance is typed in millions of PLZ.
  settings_.newZloty = 0;
  // The changed setting has to be published before the dialog opens for its unit and amounts to
  // follow.
  settings_.publishFormat();
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.control<QLabel>(203)->text().trimmed(), "mln PLZ");
      // At 10000 PLZ to 1 PLN, 2500 PLN is 25 million PLZ. The 1.5 million typed next comes back
      // as 150 PLN.
      EXPECT_EQ(dialog.control<QLineEdit>(202)->text(), "25");
      return balanceOk("1.5")(dialog);
    }});
    command(kCommandSetCash);
  }
  EXPECT_EQ(account().cash(), 150);
}

TEST_F(AccountCommandsTest, ToolbarButtonsOfTheWindowsOpenTheAccountDialogs) {
  // Without a holding the sell button would end in a refusal and open no dialog.
  ASSERT_TRUE(account().trade(alfa_, 1, 10, true, false));
  AccountWindow* window = openAccount();
  ASSERT_NE(window, nullptr);
  Toolbar* toolbar = frame_->toolbar();
  std::vector<QString> captions;
  // Returning 0 cancels each dialog, so the holding is still there for the next button.
  auto note = [&captions](MeronDialog& dialog) {
    captions.push_back(dialog.windowTitle());
    return 0;
  };
  DialogScript script({note, note, note, note});
  for (int id : {19, 20, 21}) {
    ASSERT_NE(toolbar->button(id), nullptr) << id;
    EXPECT_FALSE(toolbar->button(id)->isHidden()) << id;
    toolbar->button(id)->click();
    testing::settle();
  }
  // Any other analysis window acts on the buttons in the same way.
  command(115);
  testing::settle();
  AnalysisWindow* list = AsAnalysisWindow(frame_->activeChild());
  ASSERT_NE(list, nullptr);
  // Makes sure the button below is pressed in a different window from the account window.
  ASSERT_NE(list, window);
  list->pressButton(19);
  EXPECT_EQ(captions, (std::vector<QString>{"Kupno akcji", "Sprzedaż akcji",
                                            "Ustalenie stanu konta", "Kupno akcji"}));
  // Buying and selling share dialog 120, so the captions above are what tells them apart.
  EXPECT_EQ(script.shown(), (std::vector<int>{120, 120, 119, 120}));
}

}  // namespace
}  // namespace meron
