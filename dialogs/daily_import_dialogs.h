// The dialogs of the import of end-of-day quote files (command kCommandDailyImport,
// dialogs/maintenance_tasks.h): 2400 the preview of what the files give (each ticker with what
// it matched, unknown ones to skip or to create, the dates, the sessions new, updated and
// unchanged, the problems with file and line), and 2401 the progress of the store with its
// cancel. Neither writes the database: the preview asks for a new plan when a choice changes,
// the progress only tells the store whether to go on.
#pragma once

#include <QProgressBar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exchange/daily_import.h"
#include "widgets/meron_dialog.h"

namespace meron {

// Dialog 2400 "Import notowań dziennych". "&Importuj" (OK) goes on; it is disabled while the
// plan stores nothing.
class DailyImportPreviewDialog : public MeronDialog {
 public:
  // The plan for a set of unknown tickers to create.
  using Replan = std::function<const DailyImportPlan&(const std::set<std::string>& create)>;
  static constexpr int kTable = 200;      // ticker, instrument, rows, first and last date, create
  static constexpr int kSummary = 201;    // dates and sessions
  static constexpr int kProblems = 202;   // the rows refused
  static constexpr int kNotes = 203;      // what is not stored, and why
  static constexpr int kCreateAll = 204;  // every unknown ticker becomes a company
  static constexpr int kCreateColumn = 5;

  DailyImportPreviewDialog(QWidget* parent, const DailyImportPlan& plan, Replan replan);
  int helpContext() const override { return 2400; }
  const std::set<std::string>& toCreate() const { return create_; }
  // What ticking or clearing the box of an unknown ticker does.
  void setCreate(const std::string& ticker, bool create);

 private:
  void showPlan(const DailyImportPlan& plan);
  void createAll();

  Replan replan_;
  std::set<std::string> create_;
  std::vector<std::string> creatable_;  // the tickers nothing matches
  bool filling_ = false;
};

// Dialog 2401 "Zapisywanie notowań": a bar of the steps done and "&Anuluj", which asks the
// store to stop (the database then stays as it was).
class DailyImportProgressDialog : public MeronDialog {
 public:
  static constexpr int kBar = 200;

  explicit DailyImportProgressDialog(QWidget* parent);
  int helpContext() const override { return 2401; }
  // For the store's progress: shows the step, lets the user be heard; false once cancelled.
  bool step(int done, int total);
  bool cancelled() const { return cancelled_; }
  void reject() override { cancelled_ = true; }

 private:
  QProgressBar* bar_;
  bool cancelled_ = false;
  int shownPercent_ = -1;
};

}  // namespace meron
