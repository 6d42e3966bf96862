// The session list and the session table drawn off the screen over a small market: what each
// lists and where, the line the list starts on, the buttons and keys that reach the session
// commands, the refresh rules, sorting the table with its index rows kept on top, and copying.
#include "analysis/technical/ui/session_windows.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "platform/fonts.h"
#include "platform/window_message.h"
#include "support/ui/chart_window_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;
using namespace WindowKind;

// A frameless host with an active date of its own that records the commands it is given.
class SessionHost : public testing::MarketWindowHost {
 public:
  using MarketWindowHost::MarketWindowHost;
  DayNo activeDate() const override { return day; }
  void command(int id, std::intptr_t) override { commands.push_back(id); }
  DayNo day = kNoDate;
  std::vector<int> commands;
};

template <typename Window>
std::unique_ptr<Window> open(SessionHost& host, int kind, int position = 0,
                             QSize size = QSize(700, 400)) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.position = static_cast<std::int16_t>(position);
  std::unique_ptr<AnalysisWindow> window = makeOffscreenWindow(p, host, size);
  auto* typed = dynamic_cast<Window*>(window.get());
  if (typed != nullptr) window.release();
  return std::unique_ptr<Window>(typed);
}

// ALFA on floor 1 and GAMMA on floor 2, sessions 1 to 12; ALFA is not quoted in session 11.
class SessionWindowsTest : public ::testing::Test {
 protected:
  SessionWindowsTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterSessionWindows();
    alfa_ = market_.addCompany("ALFA");
    gamma_ = static_cast<InstrumentNo>(market_.db().nextCompanyNumber());
    EXPECT_TRUE(market_.db().addCompany("GAMMA", 1000000, 50, 10, 1, 0, false, 2));
    for (int n = 1; n <= 12; ++n) addSession(n);
  }

  void addSession(int n) {
    std::map<InstrumentNo, QuoteRecord> quotes{{gamma_, quote(100 - n, 2000)}};
    if (n != 11) quotes[alfa_] = quote(10 + n, 1000 * n, n == 12 ? kNoteOK : kNoNote);
    market_.addSession(n, 1000 + 10 * n, 500 + n, quotes);
  }

  void groupByFloor() {
    InstrumentList list = market_.db().instrumentList(false);
    ASSERT_TRUE(market_.db().reorder(list.items, false, true));
  }

  std::vector<std::string> names(SessionTableWindow& window) {
    std::vector<std::string> shown;
    TableView* view = window.view();
    for (int r = 0; r < view->sortModel()->rowCount(); ++r)
      shown.push_back(
          view->table()->cellText(view->tableRow(view->sortModel()->index(r, 0)), 0).toStdString());
    return shown;
  }

  SmallMarket market_;
  SessionHost host_;
  InstrumentNo alfa_ = 0, gamma_ = 0;
};

TEST_F(SessionWindowsTest, SessionListShowsEverySessionAndStartsOnTheActiveDate) {
  host_.day = SmallMarket::dateOf(5);
  auto list = open<SessionListWindow>(host_, kSessionList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Lista sesji");
  EXPECT_EQ(list->helpContext(), 1300);
  EXPECT_EQ(list->header()->parts(), (QStringList{"Numer sesji", "Data sesji", "Dzień tygodnia"}));
  ASSERT_EQ(list->list()->count(), 12);
  EXPECT_EQ(list->list()->currentRow(), 4);
  EXPECT_EQ(list->currentDay(), SmallMarket::dateOf(5));
  EXPECT_EQ(list->buttonIds(), (std::vector<std::int16_t>{1, 0, 15, 16, 17, 18, 0}));

  // The number ends 50 pixels in, the date starts at 108 and the weekday at 211.
  const QImage picture = list->list()->viewport()->grab().toImage();
  auto inkIn = [&picture](int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = 0; y < kTextHeight; ++y)
        if (picture.pixelColor(x, y).lightness() < 128) ++n;
    return n;
  };
  EXPECT_GT(inkIn(40, 51), 0);
  EXPECT_EQ(inkIn(51, 108), 0);
  EXPECT_GT(inkIn(108, 120), 0);
  EXPECT_GT(inkIn(211, 225), 0);

  // Button 18, Enter and a double click reach the session commands.
  list->pressButton(18);
  SendWindowMessage(list.get(), kEnterKeyMessage);
  emit list->list()->itemDoubleClicked(list->list()->item(2));
  EXPECT_EQ(host_.commands, (std::vector<int>{119, 117, 117}));

  // With the active date after the last session the last line is chosen.
  host_.day = SmallMarket::dateOf(40);
  auto late = open<SessionListWindow>(host_, kSessionList);
  EXPECT_EQ(late->list()->currentRow(), 11);
}

TEST_F(SessionWindowsTest, SessionListFollowsTheSessionsOnly) {
  host_.day = SmallMarket::dateOf(3);
  auto list = open<SessionListWindow>(host_, kSessionList);
  for (int code : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
    EXPECT_FALSE(list->isAffected({static_cast<std::int16_t>(code), 1, {}})) << code;

  // A new session is selected once stored; a deleted one leaves its line to the next.
  addSession(13);
  RefreshNotice added{kRefreshSessions, 1, {kNoInstrument, 13, 0}};
  ASSERT_TRUE(list->isAffected(added));
  ASSERT_TRUE(list->rebuildData());
  list->showData();
  EXPECT_EQ(list->list()->count(), 13);
  EXPECT_EQ(list->list()->selectedSession(), 13);
  list->list()->setCurrentRow(4);
  ASSERT_TRUE(market_.db().deleteSession(5));
  ASSERT_TRUE(list->isAffected({kRefreshSessions, 1, {kNoInstrument, 5, 0}}));
  ASSERT_TRUE(list->rebuildData());
  list->showData();
  EXPECT_EQ(list->list()->count(), 12);
  EXPECT_EQ(list->list()->selectedSession(), 6);
}

TEST_F(SessionWindowsTest, EmptySessionListHasNoLinesAndNoDay) {
  SmallMarket empty;
  SessionHost host(empty.db());
  host.day = SmallMarket::dateOf(3);
  auto list = open<SessionListWindow>(host, kSessionList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->list()->count(), 0);
  EXPECT_EQ(list->currentDay(), kNoDate);
}

TEST_F(SessionWindowsTest, SessionTableShowsTheIndicesAndEveryInstrumentInItsColumns) {
  groupByFloor();
  auto table = open<SessionTableWindow>(host_, kSessionTable, 12);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->windowTitle(), "Tabela sesji numer 12");
  EXPECT_EQ(table->helpContext(), 1337);
  const DayNo day = SmallMarket::dateOf(12);
  EXPECT_EQ(table->caption()->text().toStdString(),
            FormatText(LoadText(869), shortDate(day), weekdayName(day)));
  ASSERT_EQ(table->legendBar()->count(), 1);
  EXPECT_EQ(table->legendBar()->legend(0)->text(), "Sesja nr 12");
  EXPECT_EQ(table->currentDay(), day);

  // The floor headings come from the grouped list.
  const std::string floor1 = InstrumentListBox::floorHeading(1).toStdString();
  const std::string floor2 = InstrumentListBox::floorHeading(2).toStdString();
  EXPECT_EQ(names(*table),
            (std::vector<std::string>{"WIG", "WIG20", floor1, "ALFA", floor2, "GAMMA"}));
  const TableModel& model = *table->view()->table();
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Kurs PLN");
  EXPECT_EQ(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
            "Zmiana z 10 sesji (%)");
  // WIG: 1120 against 1110 and 1020; its turnover is the session's 14000.
  EXPECT_EQ(model.cellText(0, 1), "1120");
  EXPECT_EQ(model.cellText(0, 2), "0.9");
  EXPECT_EQ(model.cellText(0, 3), "1110");
  EXPECT_EQ(model.cellText(0, 4), "0.014");
  EXPECT_EQ(model.cellText(0, 5), "9.8");
  EXPECT_EQ(model.cellText(1, 4), "");
  // ALFA with its note and without a quotation the session before.
  EXPECT_EQ(model.cellText(3, 1), "22 OK");
  EXPECT_EQ(model.cellText(3, 2), "??");
  EXPECT_EQ(model.cellText(3, 3), "??");
  EXPECT_EQ(model.cellText(3, 5), "83.3");

  // The columns are 150, 100, 60, 100, 100 and 100 pixels behind 1-pixel separators.
  TableView* view = table->view();
  int x = 0;
  const int widths[] = {150, 100, 60, 100, 100, 100};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(view->columnWidth(c), widths[c] + 1) << c;
    if (c > 0) {
      const QImage rows = view->viewport()->grab().toImage();
      EXPECT_EQ(rows.pixelColor(x, rows.height() - 3), QColor(Qt::black)) << c;
    }
    x += view->columnWidth(c);
  }

  // Nothing selected: no instrument; a row chosen: its instrument for the openers.
  EXPECT_EQ(table->currentInstrument(), kNoInstrument);
  view->selectTableRow(5);
  EXPECT_EQ(table->currentInstrument(), gamma_);
  view->selectTableRow(0);
  EXPECT_EQ(table->currentInstrument(), kWig);
}

TEST_F(SessionWindowsTest, SortedTableKeepsTheIndexRowsOnTopAndCopiesWhatItShows) {
  market_.addSession(13, 1140, 520, {{alfa_, quote(30, 1000)}, {gamma_, quote(60, 500)}});
  auto table = open<SessionTableWindow>(host_, kSessionTable, 13);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(names(*table), (std::vector<std::string>{"WIG", "WIG20", "ALFA", "GAMMA"}));
  // ALFA rose from 22 to 30 and GAMMA fell from 88 to 60: the change sorts down, then up.
  table->view()->headerClicked(2);
  EXPECT_EQ(names(*table), (std::vector<std::string>{"WIG", "WIG20", "ALFA", "GAMMA"}));
  table->view()->headerClicked(2);
  EXPECT_EQ(names(*table), (std::vector<std::string>{"WIG", "WIG20", "GAMMA", "ALFA"}));
  const QString copied = table->view()->copyText();
  const QStringList lines = copied.split('\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0],
            "Nazwa spółki\tKurs PLN\tZmiana %\tKurs poprzedni PLN\tObrót mln PLN\t"
            "Zmiana z 10 sesji (%)");
  // The change is cut down to a tenth: -31.81 shows as -31.9.
  EXPECT_TRUE(lines[3].startsWith("GAMMA\t60\t-31.9\t88\t")) << lines[3].toStdString();

  // The selection stays on its instrument when the data are rebuilt.
  table->view()->selectTableRow(table->model()->rowOfKey(alfa_));
  ASSERT_TRUE(table->rebuildData());
  table->showData();
  EXPECT_EQ(table->currentInstrument(), alfa_);
}

TEST_F(SessionWindowsTest, SessionTableFollowsEveryChangeButTheAccountsAndClosesWithItsSession) {
  auto table = open<SessionTableWindow>(host_, kSessionTable, 12);
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9})
    EXPECT_TRUE(table->isAffected({static_cast<std::int16_t>(code), 1, {}})) << code;
  EXPECT_FALSE(table->isAffected({kRefreshAccount, 1, {}}));
  EXPECT_FALSE(table->isAffected({kRefreshFinancialData, 1, {}}));

  // Another session picked through the legend's field rebuilds the table for it.
  table->params().position = 2;
  ASSERT_EQ(table->applyParams(true), AnalysisWindow::ApplyResult::kDone);
  EXPECT_EQ(table->windowTitle(), "Tabela sesji numer 2");
  EXPECT_EQ(table->view()->table()->cellText(2, 1), "12");

  ASSERT_TRUE(market_.db().deleteSession(2));
  EXPECT_FALSE(table->isAffected({kRefreshSessions, 1, {kNoInstrument, 2, 0}}));
  EXPECT_TRUE(table->isClosing());
}

}  // namespace
}  // namespace meron
