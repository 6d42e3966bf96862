// The dialogs of the financial data exchange file (exchange/financial_exchange.h) and their two
// commands: 175 "&Export..." (dialog 151: the company, the first month and the number of months;
// then the range clamped to the stored months and the save-file choice) and 174 "&Import..."
// (the open-file choice, the file checked whole and its company found, then dialog 152 asking
// whether to store it). The core does the work; these only ask and report.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>

#include "db/instrument_list.h"
#include "widgets/instrument_list_box.h"
#include "widgets/validating_dialog.h"

namespace meron {

// Dialog 151 "Export Danych Finansowych": list 200 the companies (shares), list 201 the first
// month (January 1990 to December of the current year; the caller preselects the month of the
// working date), edit 202 the number of months (1 to 48, preset 12).
class FinancialExportDialog : public ValidatingDialog {
 public:
  FinancialExportDialog(QWidget* parent, const InstrumentList* list, InstrumentNo company,
                        int month);
  InstrumentListBox* list() const { return list_; }
  InstrumentNo company() const { return company_; }
  int firstMonth() const { return firstMonth_; }
  int count() const { return count_; }

 protected:
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  InstrumentListBox* list_;
  QComboBox* months_;
  WholeEdit* edit_;
  InstrumentNo company_ = kNoInstrument;
  int firstMonth_ = 0;
  int count_ = 0;
};

// Dialog 152 "Import Danych Finansowych": the company (static 200), the first and last month of
// the file (201, 202) and the question; "&Zapisz" (OK) stores, "&Anuluj" does not.
class FinancialImportDialog : public MeronDialog {
 public:
  FinancialImportDialog(QWidget* parent, const QString& company, int firstMonth, int lastMonth);
};

// How the two commands ask for their file: false when the user cancelled. Tests replace it;
// the default is the platform's open-file or save-file dialog.
using ExchangeFileChooser = std::function<bool(QWidget* parent, bool save, QString* path)>;
ExchangeFileChooser SetExchangeFileChooser(ExchangeFileChooser chooser);

void RegisterFinancialExchangeTasks();

}  // namespace meron
