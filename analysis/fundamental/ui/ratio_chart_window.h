// The twelve-period ratio charts of one company (kinds 42, 43, 45, 47, 50, 52, 54, 56, 58): a
// RatioChartWindow draws the window's RatioHistory with the FinancialChart, the shown series
// in red, green, blue (and a fourth colour) in the order they are shown, the value axis and
// the info panel in the format the member's table prints its values with.
//
// What differs by kind is a RatioChartForm: the title, the table it came from (button 18 goes
// back there with the same period and options), its switch buttons (each shows its series,
// param1 = the button's place), its options dialog (148 or 150: the unit and the period) or
// period list, the series' names in the info panel and whether the panel says "Okres:" or
// "Na koniec:".
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "analysis/fundamental/ratio_history.h"
#include "analysis/fundamental/ui/financial_chart.h"

namespace meron {

struct RatioChartForm {
  enum class Values { kPercent1, kPercent2, kTwoDecimals, kThreeDecimals, kTurnover };

  int kind = 0;
  int tableKind = 0;
  int titleText = 0;
  bool titleHasCompany = false;  // the title's format takes the company and the period
  bool bank = false;
  int firstButton = 0;  // switch buttons firstButton .. + buttonCount - 1; 0 for none
  int buttonCount = 0;
  int optionsDialog = 0;  // 148, 150, or 0 for the half-year list
  bool atPeriodEnd = false;  // "Na koniec:" rather than "Okres:"
  Values values = Values::kTwoDecimals;
  // The names of the series in the info panel, by series index.
  std::vector<std::string> names;
};

// The form of `kind`, or null for a kind that is not a ratio chart.
const RatioChartForm* ratioChartForm(int kind);

class RatioChartWindow : public FinancialChartWindow {
 public:
  explicit RatioChartWindow(int kind);

  const RatioChartForm& form() const { return *form_; }
  const RatioHistory* history() const;
  // The text of value v as the axis and the panel show it ("??" for missing in the panel).
  QString valueText(Real v) const;

  QString getTitle() const override;
  InstrumentNo currentInstrument() const override { return params().instrument; }

 protected:
  FinancialChartPicture picture() const override;
  void addLegends(LegendBar& bar) override;
  bool handleButton(int id) override;

 private:
  bool editOptions();
  std::vector<FloaterLine> infoLines(int period) const;

  const RatioChartForm* form_;
};

}  // namespace meron
