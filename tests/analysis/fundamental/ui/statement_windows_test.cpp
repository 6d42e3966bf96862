// The windows of one company's statements drawn off the screen over a small enterprise: each
// kind's title, legends and buttons, the table cells and their units, the comparison legend and
// buttons, the monthly chart's series buttons, the windows each button opens, the half-year
// page's statements, a company with nothing stored, and one the database does not know.
#include <gtest/gtest.h>
#include <QImage>

#include <memory>
#include <vector>

#include "analysis/framework/ui/table_window.h"
#include "analysis/framework/window_kind.h"
#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/ui/financial_chart.h"
#include "analysis/fundamental/ui/half_year_window.h"
#include "analysis/fundamental/ui/statement_windows.h"
#include "analysis/kinds/analysis_kinds.h"
#include "db/financial_record.h"
#include "platform/fonts.h"
#include "support/ui/chart_window_fixture.h"
#include "util/value_math.h"

namespace meron {
namespace {

using namespace WindowKind;

// Every window and picture is drawn at this size, so the pixel areas counted below are set against
// 800 by 500.
constexpr QSize kSize(800, 500);
// Months are numbered from January 1990 as 0: five years of twelve give 60 here, and June 1996 is
// 6 * 12 + 5 = 77.
constexpr int kJan1995 = 60;
constexpr int kJun1996 = 77;

// A host that notes the windows its windows ask for.
class OpeningHost : public testing::MarketWindowHost {
 public:
  using MarketWindowHost::MarketWindowHost;
  // Only notes the request, so no second window is built. opened and variants grow together, and
  // the same index in both means the same call.
  void openPresentation(const WindowParams& source, int variant, std::int16_t) override {
    opened.push_back(source);
    variants.push_back(variant);
  }
  // Kept apart from openPresentation, so a test can tell which of the two routes a button took.
  void openRatioChart(int kind, InstrumentNo, const WindowParams&, int, int) override {
    ratioKinds.push_back(kind);
  }
  void command(int id, std::intptr_t) override { commands.push_back(id); }

  std::vector<WindowParams> opened;
  std::vector<int> variants;
  std::vector<int> ratioKinds;
  std::vector<int> commands;
};

// Googletest builds the fixture anew for each test, so the host's notes start empty and count only
// that test's presses.
class StatementWindowsTest : public ::testing::Test {
 protected:
  // The checks in this constructor are EXPECT ones because ASSERT returns from its function, which
  // a constructor does not allow.
  StatementWindowsTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterStatementWindows();
    alfa_ = market_.addCompany("ALFA");
    // Gets no records at all, unlike ALFA, and so stands for a company with nothing stored.
    empty_ = market_.addCompany("BETA");
    // Every month earns 10 in revenue, 4 before tax and 2 net, stated year to date; each
    // quarter end has current assets of 100, each half-year end total assets of 1000.
    for (int month = kJan1995; month <= kJun1996; ++month) {
      FinancialRecord r = blankFinancialRecord();
      // The calendar month, 1 to 12, which restarts the running totals each January. June 1996
      // stores 60 of revenue and May 50, so June alone comes to 10.
      const int k = month % 12 + 1;
      r[0] = 10 * k;
      r[1] = 4 * k;
      r[2] = 2 * k;
      // With January as 0 in each year, remainder 2 falls on March, June, September and December,
      // and remainder 5 of six on June and December.
      if (month % 3 == 2) r[kFirstQuarterlyIndex] = 100;
      if (month % 6 == 5) r[kFirstHalfYearIndex] = 1000;
      EXPECT_TRUE(market_.db().company(alfa_)->financials().storeMonth(month, r).ok());
    }
  }

  // Position counts months, quarters or half-years as the kind requires. Company 0 means ALFA. The
  // kind's defaults are filled in last, so a test wanting another option must change the returned
  // record before opening it.
  WindowParams record(int kind, int position, InstrumentNo company = 0) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = company != 0 ? company : alfa_;
    p.position = static_cast<std::int16_t>(position);
    setKindDefaults(p);
    return p;
  }
  // Gives null when no window can be made for the record, which the last test relies on.
  std::unique_ptr<AnalysisWindow> open(const WindowParams& p) {
    return makeOffscreenWindow(p, host_, kSize);
  }
  static std::vector<QString> legendTexts(LegendBar* bar) {
    std::vector<QString> texts;
    for (int i = 0; i < bar->count(); ++i) texts.push_back(bar->legend(i)->text());
    return texts;
  }

  // Declared before host_, which is constructed from its database and must be destroyed before it.
  testing::SmallMarket market_;
  OpeningHost host_;
  InstrumentNo alfa_ = 0;
  InstrumentNo empty_ = 0;
};

TEST_F(StatementWindowsTest, EachKindOpensWithItsTitleLegendsAndButtons) {
  struct Case {
    int kind;
    int position;
    QString title;
    std::vector<QString> legends;
    std::vector<std::int16_t> buttons;
  };
  // June 1996 lies in quarter 6 * 4 + 1 = 25 and half-year 6 * 2 + 0 = 12, both counted from 1990
  // like the months. The third legend shows each kind's default span.
  const Case cases[] = {
      {kMonthlyTable,
       kJun1996,
       "ALFA - tabela danych miesięcznych - Czerwiec 1996",
       {"ALFA", "Czerwiec 1996", "36 OMS", "Nominalne"},
       {1, 0, 48, 49, 50, 0, 47, 0}},
      {kMonthlyChart,
       kJun1996,
       "ALFA - wykres danych miesięcznych - Czerwiec 1996",
       {"ALFA", "Czerwiec 1996", "36 OMS", "Nominalne"},
       {1, 0, 48, 49, 50, 0, 18, 0, 51, 52, 53, 0, 2, 3, 0}},
      {kQuarterlyTable,
       25,
       "ALFA - tabela danych kwartalnych - II kwartał 1996",
       {"ALFA", "II kwartał 1996", "4 OKW", "Nominalne"},
       {1, 0, 48, 49, 50, 0, 47, 0}},
      {kQuarterlyChart,
       25,
       "ALFA - wykres danych kwartalnych - II kwartał 1996",
       {"ALFA", "II kwartał 1996", "16 OKW", "Nominalne", "Majątek obrotowy"},
       {1, 0, 48, 49, 50, 0, 18, 0, 2, 3, 0}},
      {kHalfYearData,
       12,
       "ALFA - dane półroczne - I półrocze 1996",
       {"ALFA", "I półrocze 1996", "O 2L", "Nominalnie"},
       {1, 0, 54, 55, 56, 0}},
      {kNetProfitChartKind,
       kJun1996,
       "ALFA - Zysk netto - Czerwiec 1996",
       {"ALFA", "Czerwiec 1996"},
       {1, 0, 18, 0, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    auto window = open(record(c.kind, c.position));
    // A null window ends the whole test here, while the EXPECT checks below let the remaining
    // kinds run and name the one that failed.
    ASSERT_NE(window, nullptr) << c.kind;
    EXPECT_EQ(window->getTitle(), c.title);
    EXPECT_EQ(window->buttonIds(), c.buttons) << c.kind;
    auto* bar = window->findChild<LegendBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(legendTexts(bar), c.legends) << c.kind;
    const QImage picture = windowPicture(*window);
    EXPECT_EQ(picture.size(), kSize);
    // Looks for light pixels in the upper 300 rows, so a window of the right size that drew
    // nothing still fails.
    EXPECT_GT(testing::countLight(picture, QRect(0, 0, kSize.width(), 300)), 100) << c.kind;
  }
}

TEST_F(StatementWindowsTest, TheMonthlyTableShowsAmountsThenPercentsAsTheComparisonSteps) {
  WindowParams p = record(kMonthlyTable, kJun1996);
  // Replaces the default of 36 months, leaving the rows April, May and June 1996.
  p.param2 = 3;
  auto window = open(p);
  auto* table = dynamic_cast<TableWindow*>(window.get());
  ASSERT_NE(table, nullptr);
  // The same model is read after each change of comparison, so the cells must follow the window's
  // state without the table being fetched again.
  TableModel* model = table->view()->table();
  ASSERT_EQ(model->rows(), 3);
  EXPECT_EQ(model->tableColumns()[1].caption, (QStringList{"Przychód netto", "tys. PLN"}));
  EXPECT_EQ(model->cellText(0, 0), "Kwiecień 1996");
  EXPECT_EQ(model->cellText(2, 1), "0.01");  // 10 PLN in thousands
  window->pressButton(50);                   // "Względem poprzedniej"
  // Net profit is 2 in both May and June, so June is 100% of the month before.
  EXPECT_EQ(model->cellText(2, 3), "100.0%");
  auto* bar = table->legendBar();
  EXPECT_EQ(bar->legend(3)->text(), "Względem poprzedniej");
  // A click on the legend steps the comparison on, and from this last choice it wraps round to
  // nominal amounts. June's 2 PLN then reads 0.002 thousand.
  bar->legendClicked(3);
  EXPECT_EQ(bar->legend(3)->text(), "Nominalne");
  EXPECT_EQ(model->cellText(2, 3), "0.002");
}

TEST_F(StatementWindowsTest, TheMonthlyChartHidesEachSeriesWithItsButton) {
  auto window = testing::chartWindow(host_, record(kMonthlyChart, kJun1996), kSize);
  ASSERT_NE(window, nullptr);
  auto* chart = dynamic_cast<FinancialChart*>(window->chartPane());
  ASSERT_NE(chart, nullptr);
  const QRect plot(50, 0, kSize.width() - 50, 450);  // above the axis labels
  EXPECT_GT(testing::countColour(testing::panePicture(*window), plot, Qt::red), 50);
  // Each series button is a toggle: these two presses take the red and green lines away, and
  // pressing 51 again below brings red back.
  window->pressButton(51);
  window->pressButton(52);
  EXPECT_EQ(testing::countColour(testing::panePicture(*window), plot, Qt::red), 0);
  EXPECT_EQ(testing::countColour(testing::panePicture(*window), plot, Qt::green), 0);
  EXPECT_GT(testing::countColour(testing::panePicture(*window), plot, Qt::blue), 50);
  // The scale follows the lines shown: the net profit alone, 2 PLN a month.
  EXPECT_EQ(double(chart->picture().maximum), 3);  // 2 widened by 0.01, rounded up
  window->pressButton(51);
  EXPECT_GT(testing::countColour(testing::panePicture(*window), plot, Qt::red), 50);
}

TEST_F(StatementWindowsTest, ButtonsOpenTheOtherViewOfTheSameFigures) {
  auto table = open(record(kQuarterlyTable, 25));
  auto* quarterly = dynamic_cast<TableWindow*>(table.get());
  quarterly->view()->selectTableRow(3);
  table->pressButton(47);
  // Stops the test unless exactly one request was noted, since the next line reads the first
  // entry.
  ASSERT_EQ(host_.variants, std::vector<int>{2});
  EXPECT_EQ(host_.opened[0].instrument3, 3);  // the selected row's item

  auto monthly = open(record(kMonthlyChart, kJun1996));
  monthly->pressButton(18);
  // The notes pile up over the test, so only the latest is compared.
  EXPECT_EQ(host_.variants.back(), 1);
  WindowParams returning = record(kMonthlyChart, kJun1996);
  returning.extra = 1;  // opened from the earnings-dynamics table
  auto back = open(returning);
  back->pressButton(18);
  // Comparing the whole list also shows that the plain monthly chart above, without the extra
  // mark, did not ask for a ratio chart.
  EXPECT_EQ(host_.ratioKinds, std::vector<int>{59});

  auto profit = open(record(kNetProfitChartKind, kJun1996));
  profit->pressButton(18);
  // The net profit chart answers the same button 18 with a command to the host instead of opening
  // a presentation.
  EXPECT_EQ(host_.commands, std::vector<int>{157});
}

TEST_F(StatementWindowsTest, TheHalfYearButtonsShowEachStatement) {
  auto window = open(record(kHalfYearData, 12));
  auto* half = dynamic_cast<HalfYearWindow*>(window.get());
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->page()->width(), HalfYearPage::kWidth);
  // Taken before any button is pressed, to prove that the page's drawing changes along with the
  // statement number.
  const QImage balance = half->page()->grab().toImage();
  window->pressButton(56);
  // The statement number is the button's id less 54: 56 gives 2 and 54 gives 0.
  EXPECT_EQ(half->statement(), 2);
  EXPECT_NE(half->page()->grab().toImage(), balance);
  window->pressButton(54);
  EXPECT_EQ(half->statement(), 0);
}

TEST_F(StatementWindowsTest, ACompanyWithNothingStoredShowsUnknownCellsAndTheDefaultRange) {
  auto table = open(record(kMonthlyTable, kJun1996, empty_));
  TableModel* model = dynamic_cast<TableWindow*>(table.get())->view()->table();
  // The table keeps its 36 default rows with no records behind them, and an unknown amount shows
  // as question marks, not as zero.
  ASSERT_EQ(model->rows(), 36);
  EXPECT_EQ(model->cellText(0, 1), "??");
  auto chart = testing::chartWindow(host_, record(kMonthlyChart, kJun1996, empty_), kSize);
  auto* pane = dynamic_cast<FinancialChart*>(chart->chartPane());
  // With no values to scale by, the axis falls back to 0 to 100.
  EXPECT_EQ(double(pane->picture().minimum), 0);
  EXPECT_EQ(double(pane->picture().maximum), 100);
}

TEST_F(StatementWindowsTest, ACompanyTheDatabaseDoesNotKnowOpensNoWindow) {
  // The fixture adds just two companies, and 150 is the number of neither. The kinds share
  // position 20, since the company alone must decide the refusal.
  for (int kind : {kMonthlyTable, kMonthlyChart, kQuarterlyTable, kQuarterlyChart, kHalfYearData,
                   kNetProfitChartKind})
    EXPECT_EQ(open(record(kind, 20, 150)), nullptr) << kind;
}

}  // namespace
}  // namespace meron
