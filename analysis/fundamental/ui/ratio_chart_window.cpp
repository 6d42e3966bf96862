/*
 * Draws the history of one company's ratios as a line chart, with one window class for nine kinds
 * that differ only in a row of the forms table. The constructor finds the row for its kind, and
 * from then on the title, buttons, legends, number format and series names are read from it.
 * picture() turns the computed RatioHistory into what the chart draws and adds two callbacks for
 * the axis texts and the info panel. Legends and switch buttons change the parameter record; the
 * back button opens the matching table in a window of its own.
 */
#include "analysis/fundamental/ui/ratio_chart_window.h"

#include <algorithm>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/ratio_periods.h"
#include "analysis/fundamental/ui/ratio_dialogs.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "widgets/dialog_runner.h"

namespace meron {

namespace {

using Values = RatioChartForm::Values;

// A header of the tables (two lines split by a tab) as one line of the info panel.
std::string headerName(int id) {
  // The tab becomes a space and a colon is added, so "Net<tab>margin" would read "Net margin:".
  std::string name = LoadText(id);
  std::replace(name.begin(), name.end(), '\t', ' ');
  return name + ":";
}

std::vector<std::string> headerNames(std::initializer_list<int> ids) {
  std::vector<std::string> names;
  for (int id : ids) names.push_back(headerName(id));
  return names;
}

// Built on the first call, since the rows load their texts, and kept until the program ends, so
// pointers into it stay valid. The rows are filled by position and must follow the field order of
// RatioChartForm. Rows with switch buttons have no options dialog, and the other way round; both
// use param1, so a row with both would have them overwrite each other's value.
const std::vector<RatioChartForm>& forms() {
  static const std::vector<RatioChartForm> all = {
      {42, 41, 455, false, false, 0, 0, 148, false, Values::kPercent1,
       {LoadText(337), LoadText(338)}},
      {45, 44, 458, false, true, 0, 0, 148, false, Values::kPercent1,
       {LoadText(337), LoadText(338)}},
      {43, 40, 457, true, false, 58, 4, 0, true, Values::kPercent2,
       headerNames({539, 540, 541, 542})},
      {47, 46, 457, true, true, 58, 2, 0, true, Values::kPercent2,
       {LoadText(339) + ":", LoadText(337), LoadText(338)}},
      {50, 49, 460, true, false, 62, 3, 0, true, Values::kTwoDecimals,
       headerNames({563, 564, 565})},
      {52, 51, 462, false, false, 0, 0, 0, true, Values::kThreeDecimals,
       headerNames({570, 571})},
      {54, 53, 463, false, false, 0, 0, 150, false, Values::kTurnover,
       headerNames({574, 575, 576})},
      {56, 55, 465, true, false, 0, 0, 0, true, Values::kTwoDecimals, headerNames({579})},
      {58, 57, 467, true, false, 65, 4, 0, true, Values::kTwoDecimals,
       headerNames({585, 586, 587, 588})},
  };
  return all;
}

// The shown series take these colours in the order they are shown.
const QColor kSeriesColours[] = {Qt::red, Qt::green, Qt::blue, QColor(240, 100, 210)};
// Place k here belongs to place k of kSeriesColours. The chart and the panel walk the shown series
// in the same order, which makes a panel line match its curve; the two arrays need the same
// length.
const Ink kSeriesInks[] = {Ink::kRed, Ink::kGreen, Ink::kBlue, Ink::kAverage};

std::int16_t word(int v) { return static_cast<std::int16_t>(v); }

constexpr int kTableMemory = 180;
constexpr int kBackButton = 18;

}  // namespace

// A plain search over the nine rows. The result points into the static table, so the caller may
// keep it but never frees it.
const RatioChartForm* ratioChartForm(int kind) {
  for (const RatioChartForm& form : forms())
    if (form.kind == kind) return &form;
  return nullptr;
}

RatioChartWindow::RatioChartWindow(int kind) : form_(ratioChartForm(kind)) {
  // A kind without a row is fatal, as the rest of the class uses form_ without testing it.
  if (form_ == nullptr) FatalError(114);
  addButton(kBackButton);
  for (int i = 0; i < form_->buttonCount; ++i) addButton(form_->firstButton + i);
  addGap();
  addViewButtons(true, true);
}

const RatioHistory* RatioChartWindow::history() const {
  return dynamic_cast<const RatioHistory*>(data());
}

// Missing is tested first, so no format ever sees the marker value. With 12.34, kPercent1 gives
// "12.3%" and kPercent2 "12.34%"; an enumerator without a case of its own would end at the two
// decimals below.
QString RatioChartWindow::valueText(Real v) const {
  if (isMissing(v)) return QStringLiteral("??");
  switch (form_->values) {
    case Values::kPercent1: return QString::fromStdString(FormatText("%.1Lf%%", v));
    case Values::kPercent2: return QString::fromStdString(FormatText("%.2Lf%%", v));
    case Values::kThreeDecimals: return QString::fromStdString(formatNumber(v, 3, false));
    case Values::kTurnover:
      // Cycles are whole days; turnovers keep two decimals.
      return QString::fromStdString(formatNumber(v, params().param1 != 0 ? 0 : 2, false));
    case Values::kTwoDecimals: break;
  }
  return QString::fromStdString(formatNumber(v, 2, false));
}

QString RatioChartWindow::getTitle() const {
  const WindowParams& p = params();
  const std::string company = instrumentName(p.instrument);
  const std::string period = periodLabel(p.position, unitMonthsOf(p), false);
  const std::string format = LoadText(form_->titleText);
  // The company goes into both kinds of title. The flag tells whether the loaded format also has a
  // place for the period; otherwise the period is appended after a dash. It has to agree with the
  // text, or the format and its arguments no longer fit.
  if (form_->titleHasCompany)
    return QString::fromStdString(FormatText(format, company.c_str(), period.c_str()));
  return QString::fromStdString(FormatText(format, company.c_str()) + " - " + period);
}

FinancialChartPicture RatioChartWindow::picture() const {
  FinancialChartPicture shown;
  const RatioHistory* h = history();
  // Without a history the picture keeps its zero periods, which the chart shows as empty.
  if (h == nullptr) return shown;
  shown.periodCount = RatioHistory::kPeriods;
  for (int i = 0; i < RatioHistory::kPeriods; ++i)
    shown.labels.push_back(QString::fromStdString(h->periodLabel(i, true)));
  const std::vector<int> series = h->shownSeries();
  // The colour follows the place among the shown series, not the series' own index: if only series
  // 2 is shown, it is red. Series beyond the four colours are left out.
  for (std::size_t k = 0; k < series.size() && k < std::size(kSeriesColours); ++k) {
    FinancialChartSeries line;
    line.colour = kSeriesColours[k];
    const RatioHistory::Series& values = h->series(series[k]);
    line.values.assign(values.begin(), values.end());
    shown.series.push_back(std::move(line));
  }
  shown.minimum = h->minimum();
  shown.maximum = h->maximum();
  // Both callbacks capture the window and not h, so a call made after the data object was rebuilt
  // reads the new one. They must not be called once the window is gone.
  shown.formatValue = [this](Real v) { return valueText(v); };
  shown.infoLines = [this](int period) { return infoLines(period); };
  return shown;
}

std::vector<FloaterLine> RatioChartWindow::infoLines(int period) const {
  const RatioHistory* h = history();
  // The panel asks long after picture() returned, so the history is fetched and tested again here,
  // and a period outside the chart gives no lines.
  if (h == nullptr || period < 0 || period >= RatioHistory::kPeriods) return {};
  std::vector<FloaterLine> lines;
  lines.push_back({0, form_->atPeriodEnd ? "Na koniec:" : "Okres:", Ink::kWhite,
                   h->periodLabel(period, false)});
  const std::vector<int> series = h->shownSeries();
  for (std::size_t k = 0; k < series.size() && k < std::size(kSeriesInks); ++k) {
    const int s = series[k];
    // Names go by series index, unlike the inks, so a single shown series 2 gets the third name in
    // the first ink. A series without a name gets an empty one.
    const std::string name =
        s < static_cast<int>(form_->names.size()) ? form_->names[static_cast<std::size_t>(s)]
                                                  : std::string();
    const Real v = h->series(s)[static_cast<std::size_t>(period)];
    lines.push_back({0, name, kSeriesInks[k], valueText(v).toStdString()});
  }
  return lines;
}

void RatioChartWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new ChartCompanyLegend(
      p.instrument, form_->bank ? ListPredicate::Bank : ListPredicate::NonBankShares));
  if (form_->optionsDialog == 0) {
    bar.addLegend(new PeriodLegend(p.position, unitMonthsOf(p), true));
    return;
  }
  // The text is made anew at each call because the options can change the unit as well as the
  // period; a text fixed here would go stale.
  bar.addLegend(new SeriesLegend(
      [this] {
        const WindowParams& r = params();
        return QString::fromStdString(periodLabel(r.position, unitMonthsOf(r), false));
      },
      [this] { return editOptions(); }, true));
}

bool RatioChartWindow::editOptions() {
  const RatioOptionsForm& options =
      form_->optionsDialog == 150 ? kCyclicalityChartOptions : kProfitabilityChartOptions;
  return EditRatioOptions(window(), options, params());
}

bool RatioChartWindow::handleButton(int id) {
  WindowParams& p = params();
  if (id == kBackButton) {
    // The button counts as handled even without a host; there is just nowhere to open the table.
    if (host() == nullptr) return true;
    WindowParams table;
    table.kind = word(form_->tableKind);
    table.position = p.position;
    // Only the options dialog gives these parameters a meaning the table shares. In the other
    // forms param1 may hold the place of a switch button, so the new record keeps its defaults and
    // takes over the period alone.
    if (form_->optionsDialog != 0) {
      table.param1 = p.param1;
      table.param2 = p.param2;
      table.param3 = p.param3;
    }
    host()->openWindow(table, kTableMemory);
    return true;
  }
  if (form_->buttonCount > 0 && id >= form_->firstButton &&
      id < form_->firstButton + form_->buttonCount) {
    // For kind 50 the buttons are 62 to 64, so 63 stores 1, while 65 falls through and is reported
    // as not handled.
    p.param1 = word(id - form_->firstButton);
    applyParams(false);
    return true;
  }
  return false;
}

}  // namespace meron
