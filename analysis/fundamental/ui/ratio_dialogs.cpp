/*
 * Builds two option dialogs from numbered controls and reads their state back by the same numbers.
 * The RatioOptionsDialog constructor takes one of four constant forms, creates the radios and then
 * fills the period list; options() collects the result. EditRatioOptions wraps that round trip
 * over a WindowParams record and writes to it only after OK. In EarningsDynamicsDialog the chosen
 * mode decides which edits are validated and read.
 */
#include "analysis/fundamental/ui/ratio_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "analysis/framework/ui/legends.h"
#include "analysis/fundamental/ratio_periods.h"
#include "widgets/dialog_runner.h"

namespace meron {

namespace {

constexpr int kFirstUnitRadio = 202;
constexpr int kPeriodList = 208;

// With set false the radio i = 0 starts checked, with set true i = 1. Both are children of the
// box, so Qt keeps them exclusive within it and apart from the other groups. A disabled box still
// shows its flag, and options() reads it back unchanged.
QGroupBox* flagGroup(MeronDialog& dialog, const FlagGroupForm& form, bool set) {
  auto* box = new QGroupBox(QString::fromUtf8(form.title), &dialog);
  auto* layout = new QVBoxLayout(box);
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(form.labels[i]), box);
    radio->setChecked((i == 1) == set);
    dialog.registerControl(form.firstId + i, radio);
    layout->addWidget(radio);
  }
  box->setEnabled(form.enabled);
  return box;
}

// The period list of the period legends, for periods of `months` months.
std::vector<std::string> periodLabels(int months) {
  std::int16_t unused = 0;
  return PeriodLegend(unused, months, false).periodLabels();
}

}  // namespace

// The profitability tables compare sums of whole periods of any length; the cyclicality tables
// average quarter-end balances, so their shortest period is a quarter.
const RatioOptionsForm kProfitabilityTableOptions = {
    147,
    {"&Porównanie", 200, {"&Nominalne", "&Dynamiczne"}, true},
    {" &Wyniki", 206, {"Ne&tto", "&Brutto"}, true},
    "Ro&cznie",
    true,
    1647};
// Each form must keep the first ids 200 and 206, because options() reads the flags by those
// numbers; 202 to 205 are taken by the period lengths.
const RatioOptionsForm kProfitabilityChartOptions = {
    148,
    {"&Porównanie", 200, {"&Nominalne", "&Dynamiczne"}, false},
    {" &Wyniki", 206, {"Ne&tto", "&Brutto"}, false},
    "Ro&cznie",
    true,
    1647};
const RatioOptionsForm kCyclicalityTableOptions = {
    149,
    {" &Wyniki", 200, {" W&skaźnik", "&Cykl"}, true},
    {"&Porównanie", 206, {"&Nominalne", "&Dynamiczne"}, true},
    "Roczni&e",
    false,
    1649};
const RatioOptionsForm kCyclicalityChartOptions = {
    150,
    {"&Wyniki", 200, {"W&skaźnik", "&Cykl"}, true},
    {"&Porównanie", 206, {"&Nominalne", "&Dynamiczne"}, false},
    "Ro&cznie",
    false,
    1649};

// ---- 147 - 150 ----

RatioOptionsDialog::RatioOptionsDialog(QWidget* parent, const RatioOptionsForm& form,
                                       const RatioOptions& options)
    : MeronDialog(parent, form.resourceId, QStringLiteral("Rentowność Sprzedaży")),
      helpContext_(form.helpContext) {
  auto* layout = new QHBoxLayout;
  auto* groups = new QVBoxLayout;
  groups->addWidget(flagGroup(*this, form.first, options.first));
  groups->addWidget(flagGroup(*this, form.second, options.second));

  auto* units = new QGroupBox(QStringLiteral("&Zestawienie"), this);
  auto* unitLayout = new QVBoxLayout(units);
  const char* unitLabels[kUnits] = {"&Miesięczne", "&Kwartalne", "Pół&roczne", form.yearLabel};
  int months = options.months;
  // A length outside kMonths, or single months in a form that does not offer them, would leave no
  // usable radio checked. It falls back to 1 where months are offered and to 3 otherwise, so
  // length 1 in a cyclicality form opens as quarters.
  const int* known = std::find(std::begin(kMonths), std::end(kMonths), months);
  if (known == std::end(kMonths) || (months == 1 && !form.monthsOffered))
    months = form.monthsOffered ? 1 : 3;
  for (int u = 0; u < kUnits; ++u) {
    auto* radio = new QRadioButton(QString::fromUtf8(unitLabels[u]), units);
    radio->setChecked(kMonths[u] == months);
    radio->setEnabled(u != 0 || form.monthsOffered);
    registerControl(kFirstUnitRadio + u, radio);
    unitLayout->addWidget(radio);
    // Connected after setChecked, so the initial check does not call fill() before list 208
    // exists. A change of length toggles two radios, and the one going off is ignored.
    connect(radio, &QRadioButton::toggled, this, [this, u](bool on) {
      if (!on || shownMonths_ == kMonths[u]) return;
      // The same place in time in periods of the new length.
      const int row = std::max(list()->currentRow(), 0);
      // Quarter 7 becomes month 7 * 3 / 1 = 21, and month 22 becomes quarter 22 * 1 / 3 = 7. The
      // new row is worked out before fill() replaces shownMonths_ and clears the list.
      fill(kMonths[u], row * shownMonths_ / kMonths[u]);
    });
  }
  groups->addWidget(units);
  layout->addLayout(groups);

  auto* periods = new QListWidget(this);
  registerControl(kPeriodList, periods);
  connect(periods, &QListWidget::itemDoubleClicked, this, [this] { okPressed(); });
  layout->addWidget(periods, 1);
  // Needs list 208 registered, as fill() finds it through list().
  fill(months, options.period);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(layout);
  outer->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")}}));
}

void RatioOptionsDialog::fill(int months, int period) {
  shownMonths_ = months;
  QListWidget* periods = list();
  periods->clear();
  for (const std::string& label : periodLabels(months))
    periods->addItem(QString::fromStdString(label));
  // std::clamp needs an upper bound no lower than 0, hence the test for an empty list.
  if (periods->count() > 0) periods->setCurrentRow(std::clamp(period, 0, periods->count() - 1));
}

int RatioOptionsDialog::months() const {
  for (int u = 0; u < kUnits; ++u)
    if (radio(kFirstUnitRadio + u)->isChecked()) return kMonths[u];
  return shownMonths_;
}

RatioOptions RatioOptionsDialog::options() const {
  RatioOptions chosen;
  auto flag = [this](int firstId) { return radio(firstId + 1)->isChecked(); };
  chosen.first = flag(200);
  chosen.second = flag(206);
  chosen.months = months();
  // An empty list has current row -1, which is handed back as period 0.
  chosen.period = std::max(list()->currentRow(), 0);
  return chosen;
}

bool EditRatioOptions(QWidget* parent, const RatioOptionsForm& form, WindowParams& params) {
  RatioOptionsDialog dialog(parent, form,
                            {params.param1 != 0, params.param2 != 0, unitMonthsOf(params),
                             params.position});
  // A result other than 1 leaves params as it was. A flag counts as set for any nonzero value on
  // the way in and goes back as exactly 1 or 0.
  if (RunDialog(dialog) != 1) return false;
  const RatioOptions chosen = dialog.options();
  params.param1 = chosen.first ? 1 : 0;
  params.param2 = chosen.second ? 1 : 0;
  params.param3 = static_cast<std::int16_t>(chosen.months);
  params.position = static_cast<std::int16_t>(chosen.period);
  return true;
}

// ---- 155 ----

namespace {

constexpr int kModes = 3;
// Indexed by mode: the edit that holds n in that mode.
constexpr int kNEdit[kModes] = {203, 204, 206};
constexpr int kMEdit = 205;

// Gives null for a control that is not a WholeEdit; callers use the result directly, so they must
// pass ids registered through addEdit.
WholeEdit* wholeEdit(const MeronDialog& dialog, int id) {
  return dynamic_cast<WholeEdit*>(dialog.control(id));
}

}  // namespace

EarningsDynamicsDialog::EarningsDynamicsDialog(QWidget* parent, int mode, int n, int m)
    : ValidatingDialog(parent, 155, QStringLiteral("Rentowność Sprzedaży")), m_(m) {
  // An unknown mode opens as mode 0, so one radio is checked from the start.
  if (mode < 0 || mode >= kModes) mode = 0;
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto addEdit = [this, grid](int id, int limit, int value, int row, int column) {
    auto* edit = new WholeEdit(this, false, 1, limit);
    edit->setValue(static_cast<std::int16_t>(value));
    registerControl(id, edit);
    grid->addWidget(edit, row, column);
  };
  auto addLabel = [this, grid](const char* text, int row, int column) {
    grid->addWidget(new QLabel(QString::fromUtf8(text), this), row, column);
  };
  const char* names[kModes] = {"&Nominalne - ostatnich", "&Dynamiczne - ostatnie",
                               "Dy&namiczne - ostatnie"};
  for (int i = 0; i < kModes; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(names[i]), this);
    radio->setChecked(i == mode);
    registerControl(200 + i, radio);
    grid->addWidget(radio, i, 0);
  }
  // The three n edits start from the same n, though 206 allows only 12. With mode 0 and n = 24,
  // edit 206 does not block OK, since checkDialog() looks only at the chosen mode's edits.
  addEdit(203, 36, n, 0, 1);
  addLabel("miesięcy", 0, 2);
  addEdit(204, 36, n, 1, 1);
  addLabel("miesięcy względem poprzednich", 1, 2);
  addEdit(kMEdit, 36, m, 1, 3);
  addLabel("miesięcy", 1, 4);
  addEdit(206, 12, n, 2, 1);
  addLabel("miesięcy względem tego samego okresu rok wcześniej", 2, 2);
  grid->setColumnStretch(2, 1);
  layout->addLayout(makeButtonRow(
      {{kIdOk, QStringLiteral("&OK")}, {kIdHelp, QStringLiteral("&Pomoc")}}));
}

int EarningsDynamicsDialog::mode() const {
  for (int i = 0; i < kModes; ++i)
    if (control<QRadioButton>(200 + i)->isChecked()) return i;
  return 0;
}

bool EarningsDynamicsDialog::checkDialog(QWidget** focus) {
  const int chosen = mode();
  // Id 0 means there is no m edit to check: mode 1 checks 204 and then 205, mode 2 checks 206
  // alone. The first edit that fails gets the focus and ends the check.
  for (int id : {kNEdit[chosen], chosen == 1 ? kMEdit : 0}) {
    if (id == 0) continue;
    WholeEdit* edit = wholeEdit(*this, id);
    if (!edit->validate()) {
      *focus = edit;
      return false;
    }
  }
  return true;
}

int EarningsDynamicsDialog::n() const { return wholeEdit(*this, kNEdit[mode()])->value(); }

int EarningsDynamicsDialog::m() const {
  return mode() == 1 ? wholeEdit(*this, kMEdit)->value() : m_;
}

}  // namespace meron
