// Dialog 102 "Ustawienia": the currency, the active date and company, the default chart density
// and the interest rate. OK stores them into the settings; Cancel stores nothing.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "util/types.h"
#include "widgets/date_selection.h"
#include "widgets/density_bar.h"
#include "widgets/index_combo.h"
#include "widgets/validating_dialog.h"

namespace meron {

class Settings;

class MarketView;

class SettingsDialog : public ValidatingDialog {
 public:
  // `market` gives the companies listed on the chosen date.
  SettingsDialog(QWidget* parent, Settings* settings, const MarketView& market);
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
  DensityBar* density_;
  QLabel* densityText_;
  RealEdit* interest_;
  const MarketView& market_;
};

}  // namespace meron
