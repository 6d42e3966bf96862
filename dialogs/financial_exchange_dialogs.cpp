/*
 * Carries a company's financial figures to and from an exchange file. For an export the task
 * filters the company list, shows its dialog, then collects the months and writes the file inside
 * run(); store() merely passes on whether that succeeded. An import turns this round: prepare()
 * reads the file and finds its company, the dialog asks, and store() writes to the database. Both
 * tasks hold what they gathered in their own members between these steps, so the steps depend on
 * being called in that order. Both also share one replaceable file chooser.
 */
#include "dialogs/financial_exchange_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "db/database.h"
#include "db/financial_store.h"
#include "exchange/financial_exchange.h"
#include "platform/file_dialog.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

constexpr int kNoCompanyChosenText = 196;

// Months are counted from 0 for January 1990, so 13 is February 1991.
QString monthText(int month) {
  return QString::fromStdString(monthLabel(static_cast<MonthNo>(month), false));
}

QLabel* caption(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

}  // namespace

FinancialExportDialog::FinancialExportDialog(QWidget* parent, const InstrumentList* list,
                                             InstrumentNo company, int month)
    : ValidatingDialog(parent, 151, QStringLiteral("Export Danych Finansowych")) {
  auto* layout = new QGridLayout(this);
  list_ = new InstrumentListBox(this);
  registerControl(200, list_);
  list_->setMinimumSize(220, 240);
  layout->addWidget(caption(this, "&Spółka"), 0, 0);
  layout->addWidget(list_, 1, 0, 4, 1);
  months_ = new QComboBox(this);
  registerControl(201, months_);
  // The list starts at month 0 without gaps, so a row's index is the month number itself;
  // transfer() relies on that.
  for (int m = 0; m <= lastOfferedMonth(); ++m) months_->addItem(monthText(m));
  // A working date outside the offered months selects the nearest end: -1 gives row 0, and a month
  // past the last gives the last row.
  months_->setCurrentIndex(std::clamp(month, 0, lastOfferedMonth()));
  layout->addWidget(caption(this, "&Od miesiąca"), 0, 1);
  layout->addWidget(months_, 1, 1);
  edit_ = new WholeEdit(this, false, 1, kExportMostMonths);
  addValidated(202, edit_);
  edit_->setValue(kExportDefaultMonths);
  layout->addWidget(caption(this, "&Ilość miesięcy"), 2, 1);
  layout->addWidget(edit_, 3, 1);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}), 5, 0,
      1, 2);
  list_->setList(list);
  list_->select(company);
}

// A selection below kFirstCompany is refused with a beep, and the focus is pointed at the list so
// the user can choose again.
bool FinancialExportDialog::checkDialog(QWidget** focus) {
  if (list_->selected() < kFirstCompany) {
    ShowStatus(kNoCompanyChosenText, true);
    *focus = list_;
    return false;
  }
  return true;
}

// Copies the choices out of the controls. Until this has run, company(), firstMonth() and count()
// still give their initial values, so they are for reading after an OK.
void FinancialExportDialog::transfer() {
  company_ = list_->selected();
  firstMonth_ = months_->currentIndex();
  count_ = edit_->value();
}

// Both months are inclusive, and the dialog has nothing to edit: its result is just the button
// pressed.
FinancialImportDialog::FinancialImportDialog(QWidget* parent, const QString& company,
                                             int firstMonth, int lastMonth)
    : MeronDialog(parent, 152, QStringLiteral("Import Danych Finansowych")) {
  auto* layout = new QGridLayout(this);
  auto* name = new QLabel(company, this);
  auto* first = new QLabel(monthText(firstMonth), this);
  auto* last = new QLabel(monthText(lastMonth), this);
  registerControl(200, name);
  registerControl(201, first);
  registerControl(202, last);
  layout->addWidget(caption(this, "Spółka:"), 0, 0);
  layout->addWidget(name, 0, 1);
  layout->addWidget(caption(this, "Od miesiąca:"), 1, 0);
  layout->addWidget(first, 1, 1);
  layout->addWidget(caption(this, "Do miesiąca:"), 2, 0);
  layout->addWidget(last, 2, 1);
  auto* question = caption(
      this,
      "Czy zapisać te dane finansowe do bazy? Dane zapisane dotąd w bazie dla tych miesięcy "
      "zostaną zastąpione.");
  question->setWordWrap(true);
  layout->addWidget(question, 3, 0, 1, 2);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&Zapisz")}, {kIdCancel, QStringLiteral("&Anuluj")}}),
      4, 0, 1, 2);
}

namespace {

// Returns a reference to the one chooser both tasks use, so SetExchangeFileChooser() can swap it
// in place. The default is built on the first call.
ExchangeFileChooser& fileChooser() {
  static ExchangeFileChooser chooser = [](QWidget* parent, bool save, QString* path) {
    const QString filter = QStringLiteral("Format TRAVEKO (*.frb)");
    if (save)
      return ChooseFileToSave(parent, QStringLiteral("Wpisz nazwę pliku exportowego"), filter,
                              QStringLiteral("frb"), path);
    return ChooseFileToOpen(parent, QStringLiteral("Wybierz plik z danymi finansowymi"), filter,
                            path);
  };
  return chooser;
}

void showRefusal(const Status& status) {
  // front() on an empty container is undefined, hence the test. Of several arguments just the
  // first reaches the message.
  if (status.arguments().empty())
    ShowStatus(status.textId(), true);
  else
    ShowStatus(status.textId(), true, status.arguments().front());
}

// Command 175. Everything after the dialog (the clamp, the file choice, the writing) runs before
// the command's store step, which then only reports: each of them has its own message.
class ExportTask : public DatabaseTask {
 public:
  explicit ExportTask(MaintenanceContext& context) : DatabaseTask(context) {}

  // The list is a member because the dialog receives a pointer to it; it must be filtered before
  // run() builds the dialog.
  bool prepare() override {
    list_ = db().instrumentList(true);
    db().filter(list_, ListPredicate::Shares, 0);
    return true;
  }

  // Returns 0 when the dialog is cancelled and 1 on every later path, failures included. exported_
  // is what separates a written file from a refusal or a cancelled file choice.
  int run(QWidget* parent) override {
    FinancialExportDialog dialog(parent, &list_, context().defaultCompany(0),
                                 monthNo(context().settings().activeDate()));
    if (RunDialog(dialog) != 1) return 0;
    ExchangeFile file;
    // The range is a first month and a length: month 12 with a count of 12 asks for months 12 to
    // 23.
    Status collected =
        collectExport(db(), dialog.company(), dialog.firstMonth(), dialog.count(), &file);
    if (!collected.ok()) {
      showRefusal(collected);
      return 1;
    }
    QString path;
    if (!fileChooser()(parent, true, &path)) {
      ShowStatus(103, false);
      return 1;
    }
    Status written = writeExchangeFile(path.toStdString(), file);
    if (!written.ok()) {
      showRefusal(written);
      return 1;
    }
    exported_ = true;
    return 1;
  }

  Outcome store() override {
    Outcome outcome;
    outcome.stored = exported_;
    outcome.textId = 100;
    // An export changes nothing in the database, so open windows have nothing to redraw.
    outcome.refresh = false;
    return outcome;
  }

 private:
  InstrumentList list_;
  bool exported_ = false;
};

// Command 174: the file is read and checked whole and its company found before the question.
class ImportTask : public DatabaseTask {
 public:
  explicit ImportTask(MaintenanceContext& context) : DatabaseTask(context) {}

  // A false return ends the command before its dialog, with the reason already shown. On success
  // file_ and company_ are both filled, which run() and store() take for granted.
  bool prepare() override {
    QString path;
    if (!fileChooser()(nullptr, false, &path)) {
      ShowStatus(103, false);
      return false;
    }
    Status read = readExchangeFile(path.toStdString(), &file_);
    // Runs just for a file that was read, and reuses the same status so that one refusal below
    // serves both steps.
    if (read.ok()) read = importTarget(db(), file_, &company_);
    if (!read.ok()) {
      showRefusal(read);
      return false;
    }
    return true;
  }

  int run(QWidget* parent) override {
    // The company pointer is used untested because prepare() has found the company. The last month
    // is inclusive: first month 24 with a count of 12 ends at 35, thus January to December 1992.
    FinancialImportDialog dialog(parent, QString::fromStdString(db().company(company_)->name()),
                                 file_.firstMonth, file_.firstMonth + file_.count - 1);
    return RunDialog(dialog);
  }

  Outcome store() override {
    Outcome outcome;
    Status stored = storeImport(db(), company_, file_);
    if (!stored.ok()) {
      // The refusal is shown here, and the outcome goes back without a text of its own.
      showRefusal(stored);
      return outcome;
    }
    outcome.stored = true;
    outcome.textId = 191;
    return outcome;
  }

  ChangedObject changed() const override { return {company_, 0, 0}; }

 private:
  ExchangeFile file_;
  InstrumentNo company_ = kNoInstrument;
};

}  // namespace

// Hands back the previous chooser, so a caller can restore it afterwards.
ExchangeFileChooser SetExchangeFileChooser(ExchangeFileChooser chooser) {
  return std::exchange(fileChooser(), std::move(chooser));
}

void RegisterFinancialExchangeTasks() {
  // The factory builds a new task whenever it is called, so no file or flag is carried over from
  // an earlier run.
  RegisterMaintenanceDialog(
      174, [](MaintenanceContext& context) { return std::make_unique<ImportTask>(context); });
  RegisterMaintenanceDialog(
      175, [](MaintenanceContext& context) { return std::make_unique<ExportTask>(context); });
}

}  // namespace meron
