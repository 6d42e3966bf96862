/*
 * Builds the windows of four market charts on one base class, which picks the pane, hands it the
 * window's data and reports the visible range. The subclasses add the toolbar buttons, the title,
 * the legends and the floater. Window parameters are the shared state: legends are made from their
 * fields, and titles and floaters read them. The base finds the type of the pane and of the data
 * by dynamic_cast, so a data object of an unexpected type counts as no data.
 * RegisterMarketChartWindows ties each kind to the class that creates its window.
 */
#include "analysis/market/ui/market_chart_windows.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/market_chart_values.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/market/ui/market_chart_pane.h"
#include "analysis/technical/ui/lines_floater.h"
#include "db/database.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

using namespace WindowKind;

namespace {

// The comparison's mode: 665 "Nominalnie" (0) or 666 "Procentowo" (1); a click flips it.
class ComparisonModeLegend : public Legend {
 public:
  // Keeps a reference to the window's own parameter, so the parameter must outlive the legend.
  explicit ComparisonModeLegend(std::int16_t& field) : field_(field) {}
  // A mode other than 0 goes back to 0, so the field holds 0 or 1 after a click whatever it held
  // before.
  void onClick() override { field_ = field_ == 0 ? 1 : 0; }
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override {
    setLegendText(QString::fromStdString(LoadText(field_ == 0 ? 665 : 666)));
  }

 private:
  std::int16_t& field_;
};

// The session, the prices of A and B under their names, and their relative strength in the
// colour of its line.
std::vector<FloaterLine> relativeStrengthFloaterLines(const RelativeStrengthData& data, int session,
                                                      DayNo date, const std::string names[2]) {
  std::vector<FloaterLine> lines = sessionFloaterLines(session, date);
  const InstrumentNo instruments[2] = {data.params().instrument, data.params().instrument2};
  const int columns[2] = {RelativeStrengthData::kPriceA, RelativeStrengthData::kPriceB};
  for (int i = 0; i < 2; ++i) {
    const Real price = data.valueAt(columns[i], session);
    // The two indices are formatted as plain numbers, other instruments as amounts.
    const bool index = instruments[i] == kWig || instruments[i] == kWig20;
    lines.push_back({0, names[i], Ink::kWhite,
                     index ? formatNumber(price, 3, true) : formatAmount(price, 3, 0, true)});
  }
  // Four significant digits here, one more than the labels on the axis.
  lines.push_back(
      {kRelativeStrengthLabel,
       {},
       Ink::kPrice,
       relativeStrengthText(data.valueAt(RelativeStrengthData::kStrength, session), 4)});
  return lines;
}

// The number is appended to the text, so the text must end ready for it; the titles with
// instrument names go through FormatText instead.
QString titleWithSession(int textId, int session) {
  return QString::fromStdString(LoadText(textId)) + QString::number(session);
}

}  // namespace

// ---- MarketChartWindow ----

RefreshEffect MarketChartWindow::refreshEffect(const RefreshFacts& facts) const {
  return marketChartRefresh(params(), facts);
}

// Every kind but kOrders gets the columns pane. A subclass that needs the orders pane for another
// kind has to override this, as TurnoverChartWindow does.
FormationDrawArea* MarketChartWindow::createChartPane(PaneOwner* owner) {
  if (params().kind == kOrders) return new OrdersChartPane(this, owner);
  return new ColumnsChartPane(this, owner);
}

// Goes by the type of the pane, not by the window's kind, so a subclass that creates either pane
// needs no version of its own. When the data is absent or of another type the cast gives null, and
// the pane is then set to have no data.
void MarketChartWindow::attachData() {
  if (auto* orders = dynamic_cast<OrdersChartPane*>(chartPane())) {
    orders->setData(dynamic_cast<const OrdersData*>(data()));
  } else if (auto* columns = dynamic_cast<ColumnsChartPane*>(chartPane())) {
    columns->setData(dynamic_cast<const SessionColumnsData*>(data()));
  }
}

// Both results are zeroed first, so a window without data reports an empty range.
void MarketChartWindow::visibleSessions(int* first, int* count) const {
  *first = *count = 0;
  if (const auto* orders = dynamic_cast<const OrdersData*>(data())) {
    *first = orders->firstVisible();
    *count = orders->visibleCount();
  } else if (const auto* columns = dynamic_cast<const SessionColumnsData*>(data())) {
    *first = columns->firstVisible();
    *count = columns->visibleCount();
  }
}

// ---- RelativeStrengthWindow ----

RelativeStrengthWindow::RelativeStrengthWindow() {
  // ComparisonWindow derives from this class and gets the same buttons through this constructor.
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kIndicators);
  addViewButtons(true, true);
}

QString RelativeStrengthWindow::getTitle() const {
  return QString::fromStdString(FormatText(LoadText(420), instrumentName(params().instrument),
                                           instrumentName(params().instrument2),
                                           int{params().position}));
}

void RelativeStrengthWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(
      new InstrumentLegend(p.instrument2, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  // The second argument is the smallest density, here 1 pixel per session; the period charts ask
  // for 7.
  bar.addLegend(new DensityLegend(p.density, 1));
  bar.addLegend(new NumberLegend(p.param1, 886, 652, 421, 0));
}

// Without relative strength data there is no floater. The lambda captures the window, not the
// data: it asks for data() and the names at each call, so it follows a data object replaced after
// the floater was made. The window must therefore outlive the floater's use of it.
InfoFloater* RelativeStrengthWindow::makeFloater() {
  if (dynamic_cast<const RelativeStrengthData*>(data()) == nullptr) return nullptr;
  auto lines = [this](int session) {
    const auto* strength = dynamic_cast<const RelativeStrengthData*>(data());
    if (strength == nullptr) return std::vector<FloaterLine>{};
    const std::string names[2] = {instrumentName(params().instrument),
                                  instrumentName(params().instrument2)};
    return relativeStrengthFloaterLines(*strength, session, sessionDate(session), names);
  };
  return new LinesFloater(lines, initialCursor());
}

// ---- ComparisonWindow ----

QString ComparisonWindow::getTitle() const {
  return QString::fromStdString(FormatText(
      LoadText(424), instrumentName(params().instrument), instrumentName(params().instrument2),
      instrumentName(params().instrument3), int{params().position}));
}

void ComparisonWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  // The loop runs over pointers so that each legend is given the field inside params(); a list of
  // the numbers would hand over copies.
  for (std::int16_t* field : {&p.instrument, &p.instrument2, &p.instrument3})
    bar.addLegend(new InstrumentLegend(*field, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
  // param1 is the display mode here, while the relative strength and A/D windows give the same
  // field to a NumberLegend.
  bar.addLegend(new ComparisonModeLegend(p.param1));
}

// Overrides the inherited floater, which accepts RelativeStrengthData only. As there, the data is
// looked up again for each session and an empty list is returned once it is gone.
InfoFloater* ComparisonWindow::makeFloater() {
  if (dynamic_cast<const ComparisonData*>(data()) == nullptr) return nullptr;
  auto lines = [this](int session) {
    const auto* comparison = dynamic_cast<const ComparisonData*>(data());
    if (comparison == nullptr) return std::vector<FloaterLine>{};
    const std::string names[3] = {instrumentName(params().instrument),
                                  instrumentName(params().instrument2),
                                  instrumentName(params().instrument3)};
    return comparisonFloaterLines(*comparison, session, sessionDate(session), names);
  };
  return new LinesFloater(lines, initialCursor());
}

// ---- AdvanceDeclineWindow ----

AdvanceDeclineWindow::AdvanceDeclineWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addViewButtons(true, true);
}

QString AdvanceDeclineWindow::getTitle() const { return titleWithSession(425, params().position); }

void AdvanceDeclineWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
  bar.addLegend(new NumberLegend(p.param1, 888, 652, 426, 0));
}

InfoFloater* AdvanceDeclineWindow::makeFloater() {
  if (dynamic_cast<const AdvanceDeclineData*>(data()) == nullptr) return nullptr;
  // The type is tested again inside, because the test above holds only for the moment the floater
  // is made.
  auto lines = [this](int session) {
    const auto* line = dynamic_cast<const AdvanceDeclineData*>(data());
    if (line == nullptr) return std::vector<FloaterLine>{};
    return advanceDeclineFloaterLines(*line, session, sessionDate(session));
  };
  return new LinesFloater(lines, initialCursor());
}

// ---- OrdersWindow ----

// The orders chart takes no formations.
OrdersWindow::OrdersWindow() : MarketChartWindow(FormationButtons::kNone) {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addViewButtons(true, true);
}

QString OrdersWindow::getTitle() const { return titleWithSession(431, params().position); }

// No number legend here: the session and the density are the only settings offered.
void OrdersWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
}

InfoFloater* OrdersWindow::makeFloater() {
  if (dynamic_cast<const OrdersData*>(data()) == nullptr) return nullptr;
  auto lines = [this](int session) {
    const auto* orders = dynamic_cast<const OrdersData*>(data());
    if (orders == nullptr) return std::vector<FloaterLine>{};
    return ordersFloaterLines(*orders, session, sessionDate(session));
  };
  return new LinesFloater(lines, initialCursor());
}

// Has to run before a window of these kinds is asked for by its kind. Each function creates a new
// window without parameters; the kind and the rest are read later from params().
void RegisterMarketChartWindows() {
  RegisterDefaultWindowKind(kRelativeStrength, [] { return new RelativeStrengthWindow; });
  RegisterDefaultWindowKind(kComparison, [] { return new ComparisonWindow; });
  RegisterDefaultWindowKind(kAdvanceDecline, [] { return new AdvanceDeclineWindow; });
  RegisterDefaultWindowKind(kOrders, [] { return new OrdersWindow; });
}

}  // namespace meron
