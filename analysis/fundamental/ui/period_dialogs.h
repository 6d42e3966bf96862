// The dialogs of the fundamental windows' legends. Each is filled from the window's record and,
// after OK, hands back what the user chose; the legend writes it into the record.
//
// The list of periods (dialogs 141 for months and quarters, 142 for half-years and years) is
// the framework's PeriodDialog, run by PeriodLegend (analysis/framework/ui/legends.h): it lists
// every period from January 1990 to the one that holds today and preselects the current one.
//
// - 143 "Prezentacja danych miesięcznych" / 144 "Prezentacja danych kwartalnych"
//   (PeriodModeDialog): radios 200, 201, 202 for the period modes 0, 1, 2 with the whole-number
//   edits 203 (mode 0: n), 205 and 206 (mode 1: n and y), 207 and 208 (mode 2: the month or
//   quarter of the year and y), every edit from 1 to the limit its PeriodModeLimits give. On
//   opening, the current mode's radio is set, every edit shows n or y, lowered to its limit
//   when above it. OK checks only the chosen mode's edits (a value out of range keeps the
//   dialog open with the edits' message and the focus on the edit).
// - 145 "Dane Kwartalne" (QuarterlyItemDialog): the captions of the company's quarterly items
//   in list 201 under static 200 "Dana kwartalna do prezentacji"; OK takes the selected index.
// - 146 "Prezentacja danych półrocznych" (HalfYearTypeDialog): radios 200-203 for the four
//   comparison types "O 2L", "O 2P", "1P 2L", "2P 2L"; the current type is checked, the radios
//   from `permitted` on are disabled (a window that compares fewer types permits fewer). A
//   current type beyond the permitted ones checks type 0.
#pragma once

#include <QListWidget>
#include <QString>
#include <vector>

#include "widgets/validating_dialog.h"

namespace meron {

// The upper limits of the edits of dialogs 143 and 144.
struct PeriodModeLimits {
  int lastCount = 48;  // edit 203
  int yearPart = 12;   // edits 205 and 207: months (12) or quarters (4) of a year
  int years = 12;      // edits 206 and 208
  // The monthly windows; the quarterly chart; the quarterly table.
  static PeriodModeLimits monthly() { return {48, 12, 12}; }
  static PeriodModeLimits quarterlyChart() { return {48, 4, 12}; }
  static PeriodModeLimits quarterlyTable() { return {4, 4, 4}; }
};

class PeriodModeDialog : public ValidatingDialog {
 public:
  // `quarterly` makes it dialog 144; `mode` is the period mode (0-2), `n` and `y` the counts.
  PeriodModeDialog(QWidget* parent, bool quarterly, PeriodModeLimits limits, int mode, int n,
                   int y);
  int helpContext() const override { return quarterly_ ? 1644 : 1643; }

  // After OK: the chosen mode and its first and second count (y unchanged in mode 0).
  int mode() const;
  int n() const;
  int y() const;

 protected:
  bool checkDialog(QWidget** focus) override;

 private:
  bool quarterly_;
  int y_;
};

class QuarterlyItemDialog : public MeronDialog {
 public:
  QuarterlyItemDialog(QWidget* parent, const std::vector<QString>& captions, int current);
  int helpContext() const override { return 1645; }
  // The selected item, -1 for none.
  int item() const;
  QListWidget* list() const { return control<QListWidget>(201); }
};

class HalfYearTypeDialog : public MeronDialog {
 public:
  static constexpr int kTypes = 4;

  HalfYearTypeDialog(QWidget* parent, int type, int permitted = kTypes);
  int helpContext() const override { return 1646; }
  int type() const;
};

}  // namespace meron
