// The valuation and ratio tables and their charts drawn off the screen over a small market:
// each kind's title, legends and buttons, the sort by a header with equal keys, the copy in the
// order shown, the records the buttons open, the legends' dialogs and kind 38's info line.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QRadioButton>

#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/fundamental/ui/company_ratio_window.h"
#include "analysis/fundamental/ui/ratio_chart_window.h"
#include "analysis/fundamental/ui/ratio_windows.h"
#include "db/company.h"
#include "platform/fonts.h"
#include "support/dialog_script.h"
#include "support/ui/chart_window_fixture.h"
#include "util/calendar.h"

namespace meron {
namespace {

using testing::DialogScript;

// January 1996.
constexpr int kJanuary1996 = 72;

// What the windows asked to open: records, statement views, ratio charts, net-profit charts.
class OpeningHost : public testing::MarketWindowHost {
 public:
  // The arguments of one openPresentation call, held by value so that a test can still read them
  // after the window that made the call is gone.
  struct Presentation {
    WindowParams source;
    int variant;
    int value;
  };
  // One openRatioChart call without its WindowParams argument, which the host drops; the tests
  // compare only the kind, the company and the two numbers.
  struct RatioChart {
    int kind;
    InstrumentNo company;
    int a, b;
  };

  using MarketWindowHost::MarketWindowHost;
  // This and the overrides below only note the request and create no window. Requests are
  // appended, so back() is the latest one, and earlier ones stay in the lists until the test ends.
  void openWindow(const WindowParams& params, int) override { opened.push_back(params); }
  void openProfitChart(int month) override { profitMonths.push_back(month); }
  void openPresentation(const WindowParams& source, int variant, std::int16_t value) override {
    presentations.push_back({source, variant, value});
  }
  void openRatioChart(int kind, InstrumentNo company, const WindowParams&, int a,
                      int b) override {
    charts.push_back({kind, company, a, b});
  }
  std::vector<WindowParams> opened;
  std::vector<int> profitMonths;
  std::vector<Presentation> presentations;
  std::vector<RatioChart> charts;
};

// Five enterprises; in January 1996 ALFA and GAMMA earned 5, BETA and EPSILON 7, DELTA has no
// figures.
class RatioWindowsTest : public ::testing::Test {
 protected:
  // Registers the ratio windows before a test asks for one, then fills the market. The numbers go
  // into numbers_ in the order of the list, so numbers_[0] is ALFA and numbers_[3] is DELTA.
  RatioWindowsTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterRatioWindows();
    const struct {
      const char* name;
      Real profit;
    } companies[] = {{"ALFA", 5}, {"BETA", 7}, {"GAMMA", 5}, {"DELTA", kMissingValue},
                     {"EPSILON", 7}};
    for (const auto& c : companies) {
      const InstrumentNo no = market_.addCompany(c.name);
      numbers_.push_back(no);
      // DELTA is skipped only after its number has been kept: it is listed like the others but has
      // no stored month, which gives the tests a row without figures.
      if (isMissing(c.profit)) continue;
      FinancialRecord record = blankFinancialRecord();
      // Sales are ten times and the profit before tax twice the net profit, so every company with
      // figures has a net margin of 10% and a gross margin of 20%.
      record[0] = 10 * c.profit;
      record[1] = 2 * c.profit;
      record[2] = c.profit;
      EXPECT_TRUE(market_.db().company(no)->financials().storeMonth(kJanuary1996, record).ok());
    }
    // Only ALFA is quoted in session 1; the session tables of kinds 36 and 38 open on this
    // session.
    market_.addSession(1, 1000, 500, {{numbers_[0], testing::quote(10, 1000)}});
  }
  ~RatioWindowsTest() override {
    // The registrations are not members of the fixture and would outlast it, so the whole range of
    // kinds that these tests draw on is taken out again.
    for (int kind = 36; kind <= 59; ++kind) UnregisterWindowKind(kind);
  }

  // Builds the window for a record and hands it over as the expected class. The result is null
  // when the window is of another class, which is why the callers check it before using it.
  template <typename Window>
  std::unique_ptr<Window> open(const WindowParams& p, QSize size = QSize(800, 400)) {
    std::unique_ptr<AnalysisWindow> window = makeOffscreenWindow(p, host_, size);
    auto* typed = dynamic_cast<Window*>(window.get());
    // The first pointer gives up ownership only once the cast has succeeded. Without the release
    // two owners would delete the same window; with an unconditional release a window of the wrong
    // class would leak.
    if (typed != nullptr) window.release();
    return std::unique_ptr<Window>(typed);
  }

  // Leaves the instrument at its default, as the tables need none; the chart tests set it on the
  // returned record. The position counts in the kind's own unit, or is a session number for kinds
  // 36 and 38.
  static WindowParams record(int kind, int position, int p1 = 0, int p2 = 0, int p3 = 0) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.position = static_cast<std::int16_t>(position);
    p.param1 = static_cast<std::int16_t>(p1);
    p.param2 = static_cast<std::int16_t>(p2);
    p.param3 = static_cast<std::int16_t>(p3);
    return p;
  }

  // The names of the rows as shown.
  static std::vector<std::string> names(const CompanyRatioWindow& window) {
    std::vector<std::string> shown;
    const TableView& view = *window.view();
    for (int r = 0; r < view.model()->rowCount(); ++r) {
      // Sorting changes the order of the view's model but not that of the table's entries, so each
      // shown row has to be mapped back before its name is read.
      const int row = view.tableRow(view.model()->index(r, 0));
      shown.push_back(window.table()->entry(row)->name);
    }
    return shown;
  }

  // Declared before host_, which is built from this market's database: members are constructed in
  // this order and destroyed in reverse, so the database outlives the host.
  testing::SmallMarket market_;
  OpeningHost host_;
  std::vector<InstrumentNo> numbers_;
};

bool hasButton(const AnalysisWindow& window, int id) {
  const auto& ids = window.buttonIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(RatioWindowsTest, EveryTableOpensWithItsTitleLegendsAndButtons) {
  // The positions name the same time in different units, all counted from 1990: month 72, quarter
  // 24 (24 / 4 = 6), half-year 12 (12 / 2 = 6) and year 6 all fall at the start of 1996 or cover
  // it.
  const struct {
    WindowParams params;
    const char* title;
    int legends;
    std::vector<int> buttons;
  } cases[] = {
      {record(36, 1), "Wskaźnik P/E - Sesja 1", 0, {57}},
      {record(38, 1), "Wartość akcji - Sesja 1", 0, {}},
      {record(39, 6), "Stopa zwrotu - Rok 1996", 1, {}},
      {record(59, kJanuary1996, 0, 1, 12), "Dynamika wyników - Styczeń 1996", 2, {47}},
      {record(40, 12), "Rentowność kapitału - I półrocze 1996", 1, {58, 59, 60, 61}},
      {record(41, kJanuary1996, 0, 0, 1), "Rentowność sprzedaży - Styczeń 1996", 1, {57}},
      {record(44, 24, 0, 0, 3), "Rentowność dochodów - I kwartał 1996", 1, {57}},
      {record(46, 12), "Rentowność kapitału - I półrocze 1996", 2, {58, 59}},
      {record(48, 12, 1), "Struktura dochodowa bilansu - I półrocze 1996", 3, {}},
      {record(49, 12), "Wskaźnik zadłużenia - I półrocze 1996", 1, {62, 63, 64}},
      {record(51, 12), "Płynność - I półrocze 1996", 1, {57}},
      {record(53, 24, 1, 0, 3), "Cykliczność - I kwartał 1996", 1, {57}},
      {record(55, 12), "Analiza Długu - I półrocze 1996", 1, {57}},
      {record(57, 12), "Zdolność do obsługi długu - I półrocze 1996", 1, {65, 66, 67, 68}},
  };
  for (const auto& c : cases) {
    const int kind = c.params.kind;
    auto window = open<CompanyRatioWindow>(c.params);
    ASSERT_NE(window, nullptr) << kind;
    EXPECT_EQ(window->windowTitle().toStdString(), c.title) << kind;
    EXPECT_EQ(window->legendBar()->count(), c.legends) << kind;
    // The legends are counted exactly, but the buttons are only looked up, so a window may carry
    // more buttons than its case lists without failing.
    for (int id : c.buttons) EXPECT_TRUE(hasButton(*window, id)) << kind << " button " << id;
    // Asking for the picture makes the window paint its contents, so the drawing of each kind is
    // run and not just its construction.
    EXPECT_FALSE(windowPicture(*window).isNull()) << kind;
  }
}

TEST_F(RatioWindowsTest, EveryChartOpensWithItsTitleAndSwitchButtons) {
  const InstrumentNo alfa = numbers_[0];
  const struct {
    int kind;
    int position;
    // Goes into param3. The half-year charts get 0 here and still show a half-year in their
    // titles, while 42 and 54 need their length of 1 or 3 months.
    int unit;
    const char* title;
    std::vector<int> buttons;
  } cases[] = {
      {42, kJanuary1996, 1, "Rentowność sprzedaży - ALFA - Styczeń 1996", {18}},
      {43, 12, 0, "Rentowność kapitału - ALFA - I półrocze 1996", {18, 58, 59, 60, 61}},
      {50, 12, 0, "Ocena zadłużenia - ALFA - I półrocze 1996", {18, 62, 63, 64}},
      {52, 12, 0, "Płynność - ALFA - I półrocze 1996", {18}},
      {54, 24, 3, "Cykliczność - ALFA - I kwartał 1996", {18}},
      {56, 12, 0, "Analiza Długu - ALFA - I półrocze 1996", {18}},
      {58, 12, 0, "Zdolnośc do obsługi długu - ALFA - I półrocze 1996", {18, 65, 66, 67, 68}},
  };
  for (const auto& c : cases) {
    WindowParams p = record(c.kind, c.position, 0, 0, c.unit);
    p.instrument = alfa;
    auto window = open<RatioChartWindow>(p);
    ASSERT_NE(window, nullptr) << c.kind;
    EXPECT_EQ(window->windowTitle().toStdString(), c.title) << c.kind;
    for (int id : c.buttons) EXPECT_TRUE(hasButton(*window, id)) << c.kind << " button " << id;
    // The chart spans 12 periods whatever their length: a year of months for kind 42, six years of
    // half-years for kind 43.
    EXPECT_EQ(window->financialChart()->picture().periodCount, 12) << c.kind;
  }
}

TEST_F(RatioWindowsTest, ChartPanelNamesThePeriodAndEachShownSeriesInTheTablesFormat) {
  // January 1996: ALFA sold 50, earned 10 before tax and 5 net.
  WindowParams p = record(42, kJanuary1996, 0, 0, 1);
  p.instrument = numbers_[0];
  auto chart = open<RatioChartWindow>(p);
  ASSERT_NE(chart, nullptr);
  const FinancialChartPicture& picture = chart->financialChart()->picture();
  ASSERT_EQ(picture.series.size(), 2u);
  EXPECT_EQ(picture.series[0].colour, QColor(Qt::red));
  EXPECT_EQ(picture.series[1].colour, QColor(Qt::green));
  ASSERT_TRUE(picture.infoLines);
  // Index 11 is the last of the 12 periods and the one the record names. Index 10, used further
  // down, is December 1995, for which nothing was stored.
  const std::vector<FloaterLine> lines = picture.infoLines(11);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].labelName, "Okres:");
  EXPECT_EQ(lines[0].value, "Styczeń 1996");
  EXPECT_EQ(lines[1].labelName, "Rentowność netto:");
  // 5 net of 50 sold; the gross line below is 10 of 50. Both follow from the factors in the
  // fixture.
  EXPECT_EQ(lines[1].value, "10.0%");
  EXPECT_EQ(lines[2].labelName, "Rentowność brutto:");
  EXPECT_EQ(lines[2].value, "20.0%");
  // A month without figures.
  EXPECT_EQ(picture.infoLines(10)[1].value, "??");

  // The half-year charts speak of the period's end; a switch shows its own series only.
  WindowParams h = record(50, 12);
  h.instrument = numbers_[0];
  auto debt = open<RatioChartWindow>(h);
  ASSERT_NE(debt, nullptr);
  debt->pressButton(63);
  // The picture is asked for again after the button press, so that it shows the chosen series. One
  // series leaves two lines in the panel: the period and that series.
  const FinancialChartPicture& shown = debt->financialChart()->picture();
  ASSERT_EQ(shown.series.size(), 1u);
  const std::vector<FloaterLine> end = shown.infoLines(11);
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(end[0].labelName, "Na koniec:");
  EXPECT_EQ(end[1].labelName, "Wsk. zadłużenia długoterminowego:");
}

TEST_F(RatioWindowsTest, SortingKeepsEqualKeysInTheListsOrderAndCopiesTheRowsAsShown) {
  auto window = open<CompanyRatioWindow>(record(59, kJanuary1996, 0, 1, 12));
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> listed = {"ALFA", "BETA", "GAMMA", "DELTA", "EPSILON"};
  // Before sorting, the rows follow the order in which the companies were added, with DELTA in its
  // place although it has no figures.
  ASSERT_EQ(names(*window), listed);
  TableView& view = *window->view();
  // Net profit, descending: the two sevens and the two fives each in the list's order, the
  // company without figures last.
  view.headerClicked(3);
  // BETA and EPSILON share 7, ALFA and GAMMA share 5. A sort that did not keep equal keys in order
  // could swap either pair and still be descending, so the exact sequence is compared.
  EXPECT_EQ(names(*window),
            (std::vector<std::string>{"BETA", "EPSILON", "ALFA", "GAMMA", "DELTA"}));
  const QStringList lines = view.copyText().split('\n', Qt::SkipEmptyParts);
  // One header line and five companies; skipping empty parts drops what a closing line break would
  // add. The first company is therefore lines[1].
  ASSERT_EQ(lines.size(), 6);
  EXPECT_TRUE(lines[1].startsWith("BETA\t")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("EPSILON\t")) << lines[2].toStdString();
  EXPECT_TRUE(lines[5].startsWith("DELTA")) << lines[5].toStdString();
  // Released: the list's order again.
  view.headerClicked(3);
  EXPECT_EQ(names(*window), listed);
  // Names ascending.
  view.headerClicked(0);
  // The first click on the name column sorts upwards, whereas the first click on the net profit
  // column sorted downwards.
  EXPECT_EQ(names(*window),
            (std::vector<std::string>{"ALFA", "BETA", "DELTA", "EPSILON", "GAMMA"}));
}

TEST_F(RatioWindowsTest, TableButtonsOpenTheSelectedCompanysWindows) {
  auto dynamics = open<CompanyRatioWindow>(record(59, kJanuary1996, 0, 1, 12));
  ASSERT_NE(dynamics, nullptr);
  // No company selected: nothing opens.
  dynamics->view()->clearSelection();
  // Qt keeps the current cell apart from the selection, so both are cleared to leave the window
  // with no company to act on.
  dynamics->view()->setCurrentIndex({});
  dynamics->pressButton(47);
  EXPECT_TRUE(host_.presentations.empty());
  // The row is given in the table's own order, so 1 is BETA, whose number is numbers_[1].
  dynamics->view()->selectTableRow(1);
  dynamics->pressButton(47);
  ASSERT_EQ(host_.presentations.size(), 1u);
  const OpeningHost::Presentation monthly = host_.presentations.back();
  EXPECT_EQ(monthly.variant, 0);  // the monthly chart
  EXPECT_EQ(monthly.value, 1);    // back to the earnings dynamics with its button 18
  EXPECT_EQ(monthly.source.instrument, numbers_[1]);
  EXPECT_EQ(monthly.source.position, kJanuary1996);
  // These three fields are not copied from the table, whose record held 0, 1 and 12. The company
  // and the month are carried over, and the rest is set for the chart being opened.
  EXPECT_EQ(monthly.source.param1, 0);
  EXPECT_EQ(monthly.source.param2, 36);
  EXPECT_EQ(monthly.source.param3, 4);

  // Each chart with the openers' values: the button's series, the period where it goes.
  const struct {
    // The buttons of a table count from its first one: 60 is the third from 58 and gives 2, 64 the
    // third from 62 and gives 2. For charts 43 and 50 that number comes first; for chart 58 the
    // half-year 12 comes first and button 66, the second from 65, gives the 1 after it.
    WindowParams table;
    int button, chart, a, b;
  } cases[] = {
      {record(40, 12), 60, 43, 2, 0},  {record(46, 12), 59, 47, 1, 12},
      {record(49, 12), 64, 50, 2, 0},  {record(51, 12), 57, 52, 12, 0},
      {record(55, 12), 57, 56, 12, 0}, {record(57, 12), 66, 58, 12, 1},
      {record(53, 24, 1, 0, 3), 57, 54, 0, 0},
  };
  for (const auto& c : cases) {
    auto table = open<CompanyRatioWindow>(c.table);
    ASSERT_NE(table, nullptr);
    if (table->table()->rows() == 0) continue;  // the banks' tables list no enterprise
    table->view()->selectTableRow(0);
    table->pressButton(c.button);
    ASSERT_FALSE(host_.charts.empty()) << c.chart;
    const OpeningHost::RatioChart opened = host_.charts.back();
    EXPECT_EQ(opened.kind, c.chart);
    // Row 0 was selected in a fresh table, so the company is compared with what the table itself
    // reports and not with a fixed number, which would depend on how that kind orders its rows.
    EXPECT_EQ(opened.company, table->selectedCompany()) << c.chart;
    EXPECT_EQ(opened.a, c.a) << c.chart;
    EXPECT_EQ(opened.b, c.b) << c.chart;
  }

  auto pe = open<CompanyRatioWindow>(record(36, 1));
  ASSERT_NE(pe, nullptr);
  pe->view()->setCurrentIndex({});
  // Unlike button 47 above, this one also works without a current row: the month then comes from
  // the date of the session shown.
  pe->pressButton(57);
  ASSERT_EQ(host_.profitMonths.size(), 1u);
  // No row: the month of the session.
  EXPECT_EQ(host_.profitMonths[0], static_cast<int>(monthNo(testing::SmallMarket::dateOf(1))));
}

TEST_F(RatioWindowsTest, ChartButtonsSwitchTheSeriesAndGoBackToTheTable) {
  // Both flags are set and the length is 3, so that a field lost on the way back to the table
  // would show as a 0 or a default.
  WindowParams p = record(42, kJanuary1996, 1, 1, 3);
  p.instrument = numbers_[0];
  auto sales = open<RatioChartWindow>(p);
  ASSERT_NE(sales, nullptr);
  sales->pressButton(18);
  ASSERT_EQ(host_.opened.size(), 1u);
  const WindowParams table = host_.opened.back();
  // Going back changes the kind from 42 to 41 and clears the instrument, because the table shows
  // all its companies; the position, the flags and the length travel unchanged.
  EXPECT_EQ(table.kind, 41);
  EXPECT_EQ(table.instrument, 0);
  EXPECT_EQ(table.position, kJanuary1996);
  EXPECT_EQ(table.param1, 1);
  EXPECT_EQ(table.param2, 1);
  EXPECT_EQ(table.param3, 3);

  WindowParams d = record(58, 12);
  d.instrument = numbers_[0];
  auto service = open<RatioChartWindow>(d);
  ASSERT_NE(service, nullptr);
  service->pressButton(67);
  // Button 67 is the third from 65, so the chart keeps series 2 in its own param1.
  EXPECT_EQ(service->params().param1, 2);
  service->pressButton(18);
  EXPECT_EQ(host_.opened.back().kind, 57);
  // For this kind param1 held the chart's series, which means nothing to the table, so it goes
  // back as 0 and not as the 2 set by the button above. Kind 42 does the opposite and hands its
  // param1 on.
  EXPECT_EQ(host_.opened.back().param1, 0);
}

TEST_F(RatioWindowsTest, LegendsRunTheirDialogsAndWriteTheRecord) {
  auto bank = open<CompanyRatioWindow>(record(46, 12));
  ASSERT_NE(bank, nullptr);
  {
    // Kind 46 compares two types only.
    DialogScript script({[](MeronDialog& dialog) {
      // The checks in this function run while the legend's dialog is open. The script has to exist
      // before the click, since legendClicked returns only after the dialog has been answered.
      EXPECT_EQ(dialog.resourceId(), 146);
      EXPECT_TRUE(dialog.control<QRadioButton>(201)->isEnabled());
      EXPECT_FALSE(dialog.control<QRadioButton>(202)->isEnabled());
      dialog.control<QRadioButton>(201)->setChecked(true);
      return DialogScript::pressOk(dialog);
    }});
    bank->legendBar()->legendClicked(1);
    // Shows that the dialog really appeared; if the click opened nothing, the checks inside the
    // script would not run and could not fail.
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(bank->params().param1, 1);
  EXPECT_EQ(bank->legendBar()->legend(1)->text(), "O 2P");

  auto structure = open<CompanyRatioWindow>(record(48, 12, 1));
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->legendBar()->legend(2)->text(), "Nominalnie");
  // This legend has no dialog: a click flips param2 from 0 to 1 at once, so no script is set up
  // for it.
  structure->legendBar()->legendClicked(2);
  EXPECT_EQ(structure->params().param2, 1);
  EXPECT_EQ(structure->legendBar()->legend(2)->text(), "Procentowo");

  auto sales = open<CompanyRatioWindow>(record(41, kJanuary1996, 0, 0, 1));
  ASSERT_NE(sales, nullptr);
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.resourceId(), 147);
      dialog.control<QRadioButton>(207)->setChecked(true);  // gross
      dialog.control<QRadioButton>(203)->setChecked(true);  // quarters: January is quarter 24
      return DialogScript::pressOk(dialog);
    }});
    sales->legendBar()->legendClicked(0);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(sales->params().param2, 1);
  EXPECT_EQ(sales->params().param3, 3);
  // The dialog converts the place in time along with the length: month 72 becomes quarter 72 / 3 =
  // 24, still the start of 1996. A position left at 72 would name a quarter in 2008.
  EXPECT_EQ(sales->params().position, 24);
  EXPECT_EQ(sales->windowTitle(), "Rentowność sprzedaży - I kwartał 1996");

  auto dynamics = open<CompanyRatioWindow>(record(59, kJanuary1996, 1, 1, 12));
  ASSERT_NE(dynamics, nullptr);
  // The legend shows param2 and param3 behind the name of the mode, here 1 and 12.
  EXPECT_EQ(dynamics->legendBar()->legend(1)->text(), "DYN 1/12");
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.resourceId(), 155);
      dialog.control<QRadioButton>(200)->setChecked(true);
      // Mode 0 reads its number from edit 203, so the 6 ends up in param2. The 12 in param3
      // survives the change of mode although the new legend text no longer shows it.
      dialog.control<QLineEdit>(203)->setText(QStringLiteral("6"));
      return DialogScript::pressOk(dialog);
    }});
    dynamics->legendBar()->legendClicked(1);
  }
  EXPECT_EQ(dynamics->params().param1, 0);
  EXPECT_EQ(dynamics->params().param2, 6);
  EXPECT_EQ(dynamics->params().param3, 12);
  EXPECT_EQ(dynamics->legendBar()->legend(1)->text(), "NOM 6");
}

TEST_F(RatioWindowsTest, TablesFollowEveryChangeButTheAccountsAndASessionTableGoesWithItsSession) {
  auto profitability = open<CompanyRatioWindow>(record(40, 12));
  ASSERT_NE(profitability, nullptr);
  // A half-year table reacts to each of these refresh codes, since it does not narrow them down by
  // session or instrument; only the account code below is turned away.
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
    EXPECT_TRUE(profitability->isAffected({static_cast<std::int16_t>(code), 1, {}})) << code;
  EXPECT_FALSE(profitability->isAffected({kRefreshAccount, 1, {}}));
  // Its first day is the half-year's, for the windows opened while it is active.
  EXPECT_EQ(profitability->currentDay(), firstDayOfMonth(72));

  // A second session is added so that the table's own session can be deleted while session 1 stays
  // in the market.
  market_.addSession(2, 1010, 505, {{numbers_[0], testing::quote(11, 1000)}});
  auto pe = open<CompanyRatioWindow>(record(36, 2));
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->currentDay(), testing::SmallMarket::dateOf(2));
  EXPECT_TRUE(pe->isAffected({kRefreshSessions, 1, {kNoInstrument, 1, 0}}));
  ASSERT_TRUE(market_.db().deleteSession(2));
  // With its session gone the table has nothing left to rebuild from: it answers that it is not
  // affected, and the window is found closing instead of being refreshed.
  EXPECT_FALSE(pe->isAffected({kRefreshSessions, 1, {kNoInstrument, 2, 0}}));
  EXPECT_TRUE(pe->isClosing());
}

TEST_F(RatioWindowsTest, ShareValueInfoLineNamesThePeriodsOfTheSelectedRow) {
  auto window = open<CompanyRatioWindow>(record(38, 1));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->infoLine(), nullptr);
  window->view()->setCurrentIndex({});
  const std::vector<QString> empty = window->infoLine()->texts();
  // Without a current row the line keeps its three captions with nothing after them, so no values
  // of an earlier row can be left standing.
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[0], "BV: ");
  EXPECT_EQ(empty[1], "S: ");
  EXPECT_EQ(empty[2], "Dywidenda: ");
  // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 on both sides.
  // The lower edge of the info line has to lie exactly kHeight below that of the table.
  EXPECT_EQ(window->infoLine()->geometry().bottom() + 1, window->view()->geometry().bottom() +
                                                           1 + RatioInfoLine::kHeight);
}

}  // namespace
}  // namespace meron
