/*
 * Previews what a set of quote files would store, lets the user pick which unmatched tickers
 * become companies, then writes the result. The task parses the files once and keeps both the
 * parse and the plan made from it. The preview holds no plan: each choice goes to a callback that
 * rebuilds the task's plan, so the plan last shown is the one store() hands to the database. While
 * storing, the progress dialog is told of the steps and its answer decides whether the work goes
 * on. The calls must come as prepare(), run(), store(), as each uses the plan left by the one
 * before.
 */
#include "dialogs/daily_import_dialogs.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "platform/file_dialog.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// Created counts as well as Unknown, so that a ticked box stays a box and can be cleared again.
bool creatable(TickerMatch match) {
  return match == TickerMatch::Unknown || match == TickerMatch::Created;
}

}  // namespace

DailyImportPreviewDialog::DailyImportPreviewDialog(QWidget* parent, const DailyImportPlan& plan,
                                                   Replan replan)
    : MeronDialog(parent, 2400, QStringLiteral("Import notowań dziennych")),
      replan_(std::move(replan)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Symbole w plikach:"), this));
  auto* table = new QTableWidget(0, 6, this);
  table->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Instrument"),
                                    QStringLiteral("Wierszy"), QStringLiteral("Od"),
                                    QStringLiteral("Do"), QStringLiteral("Załóż spółkę")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setMinimumSize(560, 220);
  registerControl(kTable, table);
  layout->addWidget(table);
  auto* createAllButton = new QPushButton(QStringLiteral("Załóż &wszystkie nieznane"), this);
  registerControl(kCreateAll, createAllButton);
  connect(createAllButton, &QPushButton::clicked, this, [this] { createAll(); });
  auto* row = new QHBoxLayout;
  row->addWidget(createAllButton);
  row->addStretch();
  layout->addLayout(row);
  auto* summary = new QLabel(this);
  summary->setWordWrap(true);
  registerControl(kSummary, summary);
  layout->addWidget(summary);
  auto* notes = new QLabel(this);
  notes->setWordWrap(true);
  registerControl(kNotes, notes);
  layout->addWidget(notes);
  layout->addWidget(new QLabel(QStringLiteral("Odrzucone wiersze (nic z nich nie zostanie "
                                              "zapisane):"),
                               this));
  auto* problems = new QPlainTextEdit(this);
  problems->setReadOnly(true);
  problems->setMaximumHeight(120);
  registerControl(kProblems, problems);
  layout->addWidget(problems);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&Importuj")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  // Tickers the first plan already creates go into the set, or the first replan after a tick would
  // drop them.
  for (const DailyTicker& t : plan.tickers)
    if (t.match == TickerMatch::Created) create_.insert(t.ticker);
  connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Placing items in the table raises itemChanged too. Without filling_ each refill would lead
    // to setCreate() and from there to another refill.
    if (filling_ || item->column() != kCreateColumn) return;
    // The ticker is taken out of the item as a string of its own, since showPlan() replaces the
    // table's items during this call.
    setCreate(item->data(Qt::UserRole).toString().toStdString(), item->checkState() == Qt::Checked);
  });
  showPlan(plan);
}

// The whole plan is made anew, not one row changed, because a created ticker also alters the
// summary and whether OK is enabled. With A chosen, ticking B asks for the plan of {A, B};
// clearing A then asks for {B}.
void DailyImportPreviewDialog::setCreate(const std::string& ticker, bool create) {
  if (create)
    create_.insert(ticker);
  else
    create_.erase(ticker);
  showPlan(replan_(create_));
}

void DailyImportPreviewDialog::createAll() {
  // creatable_ also lists tickers already ticked; the set ignores these duplicates. The names are
  // copied before showPlan() clears the list.
  create_.insert(creatable_.begin(), creatable_.end());
  showPlan(replan_(create_));
}

// Redraws every control from the plan, at construction and after each replan. It keeps copies
// only, so the plan behind the reference may be overwritten afterwards.
void DailyImportPreviewDialog::showPlan(const DailyImportPlan& plan) {
  filling_ = true;
  auto* table = control<QTableWidget>(kTable);
  table->setRowCount(static_cast<int>(plan.tickers.size()));
  creatable_.clear();
  for (const DailyTicker& t : plan.tickers)
    if (creatable(t.match)) creatable_.push_back(t.ticker);
  // Stays enabled even with every box ticked, as Created tickers remain in the list.
  control<QPushButton>(kCreateAll)->setEnabled(!creatable_.empty());
  for (int row = 0; row < static_cast<int>(plan.tickers.size()); ++row) {
    const DailyTicker& t = plan.tickers[static_cast<std::size_t>(row)];
    const QString cells[] = {utf8(t.ticker), utf8(matchText(t)), QString::number(t.rows),
                             utf8(shortDate(t.first)), utf8(shortDate(t.last))};
    for (int column = 0; column < 5; ++column)
      table->setItem(row, column, new QTableWidgetItem(cells[column]));
    auto* box = new QTableWidgetItem;
    if (creatable(t.match)) {
      box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      box->setCheckState(t.match == TickerMatch::Created ? Qt::Checked : Qt::Unchecked);
      // The change handler gets only the item of the last column, so that item carries its ticker.
      box->setData(Qt::UserRole, utf8(t.ticker));
    } else {
      // No check state is set here, so the cell shows no box at all.
      box->setFlags(Qt::NoItemFlags);
    }
    table->setItem(row, kCreateColumn, box);
  }
  QString summary = utf8(planSummary(plan));
  // Two cases store nothing: the files hold usable quotes that the database already has, or they
  // hold none that can be taken.
  if (!plan.changesSomething())
    summary += planTakesAnything(plan)
                   ? QStringLiteral(".\nBaza danych już zawiera te notowania.")
                   : QStringLiteral(".\nZ tych plików nie można wziąć żadnego notowania.");
  control<QLabel>(kSummary)->setText(summary);
  QStringList notes;
  if (plan.openHighLowDropped)
    notes << QStringLiteral(
        "Kursy otwarcia, najwyższe i najniższe nie są zapisywane: sesja "
        "przechowuje jeden kurs, kurs zamknięcia.");
  if (plan.otherPeriodRows > 0)
    notes << QStringLiteral("Pominięto wierszy innych okresów niż dzienny: %1.")
                 .arg(plan.otherPeriodRows);
  control<QLabel>(kNotes)->setText(notes.join(QLatin1Char('\n')));
  QStringList problems;
  for (const DailyProblem& p : plan.problems) problems << utf8(problemLine(p));
  // The plan may list fewer problems than it counted: 250 counted with 100 listed ends in "... i
  // 150 dalszych".
  const long more = plan.problemCount - static_cast<long>(plan.problems.size());
  if (more > 0) problems << QStringLiteral("... i %1 dalszych").arg(more);
  control<QPlainTextEdit>(kProblems)->setPlainText(problems.join(QLatin1Char('\n')));
  control<QPushButton>(kIdOk)->setEnabled(plan.changesSomething());
  filling_ = false;
}

DailyImportProgressDialog::DailyImportProgressDialog(QWidget* parent)
    : MeronDialog(parent, 2401, QStringLiteral("Zapisywanie notowań")) {
  // step() handles events in the middle of the store, so input to the other windows has to be
  // blocked meanwhile.
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Notowania są zapisywane do bazy danych."), this));
  bar_ = new QProgressBar(this);
  bar_->setMinimumWidth(320);
  registerControl(kBar, bar_);
  layout->addWidget(bar_);
  layout->addLayout(
      makeButtonRow({{kIdCancel, QStringLiteral("&Anuluj")}, {kIdHelp, QStringLiteral("&Pomoc")}}));
}

bool DailyImportProgressDialog::step(int done, int total) {
  // The product is computed as long long, so a large step count can't overflow int. 339 of 1000
  // gives 33 and 340 gives 34, so the bar moves only at the second; a total of 0 counts as
  // finished.
  const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
  if (percent != shownPercent_) {
    shownPercent_ = percent;
    bar_->setMaximum(100);
    bar_->setValue(percent);
    // Heard once a percent: often enough for the cancel, rare enough to cost nothing.
    QCoreApplication::processEvents();
  }
  // reject() only sets the flag and leaves the dialog open, so after a cancel each later call
  // answers false too.
  return !cancelled_;
}

namespace {

// The chooser lives in a static returned by reference, so a replacement set from outside is what
// prepare() calls next.
FilesChooser& filesChooser() {
  static FilesChooser chooser = [](QWidget* parent, QStringList* paths) {
    return ChooseFilesOrFolder(parent, QStringLiteral("Wybierz pliki z notowaniami albo folder"),
                               QStringLiteral("Pliki z notowaniami (*.txt *.csv *.prn *.mst);;"
                                              "Wszystkie pliki (*)"),
                               paths);
  };
  return chooser;
}

// The files are read and matched before any dialog; the preview lets the user choose which
// unknown tickers become companies; the store runs under the progress dialog.
class DailyImportTask : public DatabaseTask {
 public:
  explicit DailyImportTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    QStringList chosen;
    if (!filesChooser()(nullptr, &chosen)) {
      ShowStatus(103, false);
      return false;
    }
    std::vector<std::string> paths;
    for (const QString& path : chosen) paths.push_back(path.toStdString());
    readDailyFiles(paths, &parsed_);
    // The first plan creates no company; those are chosen in the preview.
    replan({});
    bool anyUnknown = false;
    for (const DailyTicker& t : plan_.tickers) anyUnknown |= t.match == TickerMatch::Unknown;
    // An unknown ticker alone is enough to go on, since ticking it in the preview may give the
    // plan something to store.
    if (!planTakesAnything(plan_) && !anyUnknown) {
      ShowStatus(2401, true);
      return false;
    }
    return true;
  }

  int run(QWidget* parent) override {
    DailyImportPreviewDialog preview(
        parent, plan_, [this](const std::set<std::string>& create) -> const DailyImportPlan& {
          return replan(create);
        });
    return RunDialog(preview);
  }

  Outcome store() override {
    Outcome outcome;
    // With nothing to change the command counts as done, but without a database write or a
    // refresh.
    if (!plan_.changesSomething()) {
      outcome.stored = true;
      outcome.refresh = false;
      return outcome;
    }
    DailyImportProgressDialog progress(nullptr);
    progress.show();
    const BatchResult result = storeDailyImport(
        db(), plan_, [&progress](int done, int total) { return progress.step(done, total); });
    progress.hide();
    if (result == BatchResult::Cancelled) ShowStatus(103, false);
    // Only a full store counts; after a cancel the checkpoint below is skipped.
    outcome.stored = result == BatchResult::Stored;
    // A whole history is a large change: carried into the files now, not kept in memory.
    if (outcome.stored) db().checkpoint();
    return outcome;
  }

  // A plan can cover many tickers, so no single instrument is named.
  ChangedObject changed() const override { return {kNoInstrument, 0, 0}; }

 private:
  // Matches the parsed files against the database again without rereading them, and overwrites
  // plan_ in place. A reference returned earlier therefore shows the new plan.
  const DailyImportPlan& replan(const std::set<std::string>& create) {
    plan_ = planDailyImport(
        db(), parsed_, [&create](const std::string& ticker) { return create.count(ticker) > 0; });
    return plan_;
  }

  DailyParse parsed_;
  DailyImportPlan plan_;
};

}  // namespace

// Hands back the previous chooser, so that the caller can restore it.
FilesChooser SetDailyFilesChooser(FilesChooser chooser) {
  return std::exchange(filesChooser(), std::move(chooser));
}

void RegisterDailyImportTask() {
  RegisterMaintenanceDialog(kCommandDailyImport, [](MaintenanceContext& context) {
    return std::make_unique<DailyImportTask>(context);
  });
}

}  // namespace meron
