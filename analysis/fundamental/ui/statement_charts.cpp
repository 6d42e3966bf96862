/*
 * Draws three charts of one company's statements by turning a series into a FinancialChartPicture.
 * Each picture() casts data() to its series type, returns an empty picture if that fails, settles
 * the scale and then adds labels, lines and formatting. The info-panel callbacks capture the
 * window and fetch the data anew at each call. In a PeriodSeries, value() counts periods from the
 * newest and periodLabel() from the oldest, so one index is reversed where the two meet.
 */
#include "analysis/fundamental/ui/statement_charts.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/ui/period_dialogs.h"
#include "analysis/fundamental/ui/statement_parts.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/value_math.h"
#include "widgets/dialog_runner.h"

namespace meron {

namespace {

constexpr int kTableButton = 18;
constexpr int kFirstComparisonButton = 48;
constexpr int kFirstSeriesButton = 51;
constexpr int kMonthlyTableVariant = 1;
constexpr int kQuarterlyTableVariant = 3;
constexpr int kEarningsDynamicsKind = 59;
constexpr int kPeCommand = 157;

// Both arrays are indexed by value number in MonthlySeries, so a line and its panel text share a
// colour; a further value would need an entry in each.
const QColor kSeriesColours[3] = {Qt::red, Qt::green, Qt::blue};
const Ink kSeriesInks[3] = {Ink::kRed, Ink::kGreen, Ink::kBlue};

// An amount is followed by its unit; a percent stands alone.
std::string floaterValue(Real value, bool percent) {
  std::string text = StatementValueText(value, percent).toStdString();
  // A missing value keeps its placeholder text without a unit.
  if (!percent && !isMissing(value)) text += " " + StatementAmountUnit().toStdString();
  return text;
}

// The axis labels and the panel's values of the series charts.
void setSeriesTexts(FinancialChartPicture& picture, const PeriodSeries& data) {
  for (int q = 0; q < data.periodCount(); ++q)
    picture.labels.push_back(QString::fromStdString(data.periodLabel(q, true)));
  const bool percent = data.dynamic();
  picture.formatValue = [percent](Real v) { return StatementValueText(v, percent); };
  // Only copied here, so the caller must have had the range computed first.
  picture.minimum = data.minimum();
  picture.maximum = data.maximum();
}

FinancialChartSeries seriesOf(const PeriodSeries& data, int column, QColor colour) {
  FinancialChartSeries series;
  series.colour = colour;
  // Values go in oldest first to line up with the labels: of 12 periods, q = 0 takes value 11 and
  // q = 11 takes value 0, the newest.
  for (int q = 0; q < data.periodCount(); ++q)
    series.values.push_back(data.value(data.periodCount() - q - 1, column));
  return series;
}

}  // namespace

// ---- SeriesChartWindow ----

SeriesChartWindow::SeriesChartWindow(bool monthly) {
  addButtonGroup(ButtonGroup::kPresentation);
  addButton(kTableButton);
  addGap();
  if (monthly) {
    for (int id = kFirstSeriesButton; id < kFirstSeriesButton + 3; ++id) addButton(id);
    addGap();
  }
  addViewButtons(true, true);
}

bool SeriesChartWindow::isAffected(const RefreshNotice& notice) const {
  return StatementConcerned(*this, notice);
}

bool SeriesChartWindow::handleButton(int id) {
  // Buttons 48 to 50 become modes 0 to 2. The mode goes into the record before applyParams() puts
  // it into effect.
  if (id >= kFirstComparisonButton && id < kFirstComparisonButton + 3) {
    StatementParams::setComparisonMode(params(), id - kFirstComparisonButton);
    applyParams(false);
    return true;
  }
  if (id == kTableButton) {
    openTable();
    return true;
  }
  return false;
}

// ---- MonthlyChartWindow ----

QString MonthlyChartWindow::getTitle() const { return StatementTitle(*this, 446, 1); }

void MonthlyChartWindow::addLegends(LegendBar& bar) {
  AddSeriesLegends(bar, *this, 1, PeriodModeLimits::monthly());
}

bool MonthlyChartWindow::handleButton(int id) {
  if (id >= kFirstSeriesButton && id < kFirstSeriesButton + MonthlySeries::kValues) {
    // The switch lives in the window and not in the record, so showData() is called without
    // applyParams(). Buttons outside this range go to the base class.
    bool& on = shown_[static_cast<std::size_t>(id - kFirstSeriesButton)];
    on = !on;
    showData();
    return true;
  }
  return SeriesChartWindow::handleButton(id);
}

void MonthlyChartWindow::openTable() {
  if (host() == nullptr) return;
  if (params().extra != 0)
    host()->openRatioChart(kEarningsDynamicsKind, params().instrument, params(), 0, 0);
  else
    host()->openPresentation(params(), kMonthlyTableVariant, 0);
}

FinancialChartPicture MonthlyChartWindow::picture() const {
  FinancialChartPicture picture;
  auto* data = dynamic_cast<MonthlySeries*>(this->data());
  if (data == nullptr) return picture;
  // Must come before setSeriesTexts(), which copies the range this call leaves in the series; that
  // is also why the cast above is to a non-const type.
  data->computeRange(std::vector<bool>(shown_.begin(), shown_.end()));
  picture.periodCount = data->periodCount();
  setSeriesTexts(picture, *data);
  for (int v = 0; v < MonthlySeries::kValues; ++v) {
    // A hidden series is added too, marked as not shown, so position v in the picture stays value
    // v.
    picture.series.push_back(seriesOf(*data, v, kSeriesColours[v]));
    picture.series.back().shown = shown_[static_cast<std::size_t>(v)];
  }
  // The panel can ask for lines after picture() has returned, hence the fresh lookup and the empty
  // answer when there is no series.
  picture.infoLines = [this](int q) {
    const auto* now = dynamic_cast<const MonthlySeries*>(this->data());
    if (now == nullptr) return std::vector<FloaterLine>{};
    std::vector<FloaterLine> lines{{507, {}, Ink::kWhite, now->periodLabel(q, false)}};
    const int p = now->periodCount() - q - 1;
    // Text ids from 508 on follow the order of the values, as the monthly table's column heads do.
    for (int v = 0; v < MonthlySeries::kValues; ++v)
      lines.push_back(
          {508 + v, {}, kSeriesInks[v], floaterValue(now->value(p, v), now->dynamic())});
    return lines;
  };
  return picture;
}

// ---- QuarterlyChartWindow ----

QString QuarterlyChartWindow::getTitle() const { return StatementTitle(*this, 448, 3); }

void QuarterlyChartWindow::addLegends(LegendBar& bar) {
  AddSeriesLegends(bar, *this, 3, PeriodModeLimits::quarterlyChart());
  // Index -1 stands for the selected item, here and in picture(). The caption is empty while there
  // is no quarterly series.
  auto caption = [this] {
    const auto* data = dynamic_cast<const QuarterlySeries*>(this->data());
    return data != nullptr ? QString::fromStdString(data->fullCaption(-1)) : QString();
  };
  auto choose = [this] {
    const auto* data = dynamic_cast<const QuarterlySeries*>(this->data());
    if (data == nullptr) return false;
    std::vector<QString> captions;
    for (int i = 0; i < data->itemCount(); ++i)
      captions.push_back(QString::fromStdString(data->item(i).caption));
    QuarterlyItemDialog dialog(this, captions, data->selectedItem());
    // Cancelling, or OK with no item, returns false with the record untouched. Otherwise the
    // item's position in captions is stored in instrument3.
    if (RunDialog(dialog) != 1 || dialog.item() < 0) return false;
    params().instrument3 = static_cast<std::int16_t>(dialog.item());
    return true;
  };
  bar.addLegend(new SeriesLegend(caption, choose, true));
}

void QuarterlyChartWindow::openTable() {
  if (host() != nullptr) host()->openPresentation(params(), kQuarterlyTableVariant, 0);
}

FinancialChartPicture QuarterlyChartWindow::picture() const {
  FinancialChartPicture picture;
  auto* data = dynamic_cast<QuarterlySeries*>(this->data());
  if (data == nullptr) return picture;
  data->computeItemRange();
  picture.periodCount = data->periodCount();
  setSeriesTexts(picture, *data);
  // An item's place in the list and its column among the values are separate numbers; value()
  // takes the slot.
  const int slot = data->item(-1).slot;
  picture.series.push_back(seriesOf(*data, slot, Qt::red));
  picture.infoLines = [this](int q) {
    const auto* now = dynamic_cast<const QuarterlySeries*>(this->data());
    if (now == nullptr) return std::vector<FloaterLine>{};
    const int item = now->item(-1).slot;
    const int p = now->periodCount() - q - 1;
    return std::vector<FloaterLine>{
        {511, {}, Ink::kWhite, now->periodLabel(q, true)},
        {512, {}, Ink::kRed, floaterValue(now->value(p, item), now->dynamic())}};
  };
  return picture;
}

// ---- NetProfitChartWindow ----

NetProfitChartWindow::NetProfitChartWindow() {
  addButton(kTableButton);
  addGap();
  addViewButtons(true, true);
}

QString NetProfitChartWindow::getTitle() const { return StatementTitle(*this, 451, 1); }

bool NetProfitChartWindow::isAffected(const RefreshNotice& notice) const {
  return StatementConcerned(*this, notice);
}

void NetProfitChartWindow::addLegends(LegendBar& bar) {
  bar.addLegend(new CompanyLegend(params().instrument, ListPredicate::Shares));
  bar.addLegend(new PeriodLegend(params().position, 1, false));
}

// Button 18 counts as handled even without a host, when nothing opens.
bool NetProfitChartWindow::handleButton(int id) {
  if (id != kTableButton) return false;
  if (host() != nullptr) host()->command(kPeCommand, 0);
  return true;
}

FinancialChartPicture NetProfitChartWindow::picture() const {
  FinancialChartPicture picture;
  const auto* data = dynamic_cast<const MonthlySeries*>(this->data());
  if (data == nullptr) return picture;
  constexpr int kMonths = 12;
  picture.periodCount = kMonths;
  FinancialChartSeries previous, current;
  previous.colour = Qt::red;
  current.colour = Qt::green;
  // Both bounds start as missing and are tracked over the two years together, so the lines share
  // one scale. RoundChartRange() has to run after the loop and before the bounds are copied to the
  // picture.
  Real low = kMissingValue, high = kMissingValue;
  for (int k = 0; k < kMonths; ++k) {
    picture.labels.push_back(QString::fromStdString(romanNumeral(k + 1)));
    // The two-year values start at January of the previous year: k = 0 reads 0 for that year and
    // 12 for the current one, k = 11 reads 11 and 23.
    previous.values.push_back(data->twoYearValue(k, MonthlySeries::kNetProfit));
    current.values.push_back(data->twoYearValue(kMonths + k, MonthlySeries::kNetProfit));
    current.dotted.push_back(data->projected(kMonths + k));
    trackRange(previous.values.back(), low, high);
    trackRange(current.values.back(), low, high);
  }
  RoundChartRange(low, high);
  picture.minimum = low;
  picture.maximum = high;
  picture.series = {previous, current};
  picture.formatValue = [](Real v) { return StatementValueText(v, false); };
  picture.infoLines = [this](int k) {
    const auto* now = dynamic_cast<const MonthlySeries*>(this->data());
    if (now == nullptr) return std::vector<FloaterLine>{};
    // The position counts months from January of kFirstYear: position 14 gives 14 / 12 = 1, so the
    // green line is kFirstYear + 1 and the red one kFirstYear.
    const int thisYear = kFirstYear + now->params().position / kMonths;
    return std::vector<FloaterLine>{
        {0, "Miesiąc:", Ink::kWhite, monthName(k + 1)},
        {0, "Zysk netto w roku " + std::to_string(thisYear), Ink::kGreen,
         floaterValue(now->twoYearValue(kMonths + k, MonthlySeries::kNetProfit), false)},
        {0, "Zysk netto w roku " + std::to_string(thisYear - 1), Ink::kRed,
         floaterValue(now->twoYearValue(k, MonthlySeries::kNetProfit), false)}};
  };
  return picture;
}

}  // namespace meron
