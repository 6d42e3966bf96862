// The options dialogs of the ratio windows. Each is filled from the window's record and, after
// OK, hands back what the user chose; the window writes it into its record.
//
// - 147 / 148 (sales and income profitability, table / chart) and 149 / 150 (cyclicality,
//   table / chart) are one RatioOptionsDialog in four forms: two groups of two radios, each
//   group one flag (147: 200/201 nominal or dynamic, 206/207 net or gross; 149: 200/201
//   turnover or cycle, 206/207 nominal or dynamic), the group "&Zestawienie" with radios
//   202-205 for periods of 1, 3, 6 and 12 months, and list 208 with every period of the chosen
//   length from January 1990 to the one that holds today (the period legends' list). The chart
//   forms disable the groups the chart does not use; the cyclicality forms never offer months.
//   Switching the length refills the list and keeps the place in time (new index = old index
//   x old length / new length). OK takes the flags, the length and the selected period.
// - 155 (EarningsDynamicsDialog, the earnings-dynamics options): radios 200, 201, 202 for the
//   modes 0 (the last n months), 1 (the last n months against the m before them) and 2 (the
//   last n months against the same months a year before), with the edits 203 (mode 0: n,
//   1-36), 204 and 205 (mode 1: n and m, 1-36) and 206 (mode 2: n, 1-12). On opening 203, 204
//   and 206 show n and 205 shows m. OK checks only the chosen mode's edits (a value out of
//   range keeps the dialog open with the edit's message); m is taken only in mode 1, where it
//   was checked, and kept otherwise.
#pragma once

#include <QListWidget>
#include <QRadioButton>
#include <vector>

#include "analysis/framework/window_params.h"
#include "widgets/validating_dialog.h"

namespace meron {

// One group of two radios that sets one flag; radio `firstId` clears it, `firstId + 1` sets it.
struct FlagGroupForm {
  const char* title;
  int firstId;
  const char* labels[2];
  bool enabled;
};

struct RatioOptionsForm {
  int resourceId;
  FlagGroupForm first;
  FlagGroupForm second;
  const char* yearLabel;  // the caption of radio 205
  bool monthsOffered;     // radio 202
  int helpContext;        // the table's and the chart's form share their page
};

// 147, 148, 149, 150.
extern const RatioOptionsForm kProfitabilityTableOptions;
extern const RatioOptionsForm kProfitabilityChartOptions;
extern const RatioOptionsForm kCyclicalityTableOptions;
extern const RatioOptionsForm kCyclicalityChartOptions;

struct RatioOptions {
  bool first = false;   // 147/148: dynamic; 149/150: cycle
  bool second = false;  // 147/148: gross; 149/150: dynamic
  int months = 1;       // 1, 3, 6 or 12
  int period = 0;       // a period number of that length
};

class RatioOptionsDialog : public MeronDialog {
 public:
  static constexpr int kUnits = 4;
  static constexpr int kMonths[kUnits] = {1, 3, 6, 12};

  RatioOptionsDialog(QWidget* parent, const RatioOptionsForm& form, const RatioOptions& options);
  int helpContext() const override { return helpContext_; }

  // What the controls say now (after OK: what was chosen).
  RatioOptions options() const;
  QListWidget* list() const { return control<QListWidget>(208); }
  QRadioButton* radio(int id) const { return control<QRadioButton>(id); }

 private:
  int months() const;
  // Fills the list with the periods of `months` months and selects `period` (clamped).
  void fill(int months, int period);

  int helpContext_;
  int shownMonths_ = 0;
};

// Runs dialog `form` over the record of a profitability or cyclicality window (the two flags in
// param1 and param2, the period length in param3, the period in position) and, on OK, writes
// what was chosen back; whether it was OK.
bool EditRatioOptions(QWidget* parent, const RatioOptionsForm& form, WindowParams& params);

class EarningsDynamicsDialog : public ValidatingDialog {
 public:
  EarningsDynamicsDialog(QWidget* parent, int mode, int n, int m);
  int helpContext() const override { return 1655; }

  // After OK: the chosen mode, its n and m.
  int mode() const;
  int n() const;
  int m() const;

 protected:
  bool checkDialog(QWidget** focus) override;

 private:
  int m_;
};

}  // namespace meron
