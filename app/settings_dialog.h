// Dialog 102 "Ustawienia": the currency, the active date and company, the default chart density
// and the interest rate. OK stores them into the settings; Cancel stores nothing.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "util/types.h"
#include "util/ui/date_selection.h"
#include "util/ui/index_combo.h"
#include "util/ui/validating_dialog.h"

namespace meron {

class Settings;

class SettingsDialog : public ValidatingDialog {
 public:
  SettingsDialog(QWidget* parent, Settings* settings);
  int helpContext() const override { return 1211; }

  DayNo activeDate() const { return activeDate_; }
  DateSelection* dateSelection() const { return date_; }

 protected:
  void transfer() override;

 private:
  void dateChanged();
  void fillCompanies();

  Settings* settings_;
  DayNo activeDate_;
  DateSelection* date_;
  IndexCombo* company_;
  QScrollBar* density_;
  QLabel* densityText_;
  RealEdit* interest_;
};

}  // namespace meron
