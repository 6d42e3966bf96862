// Command 146 "&Aliasy...": dialog 128 over the aliases of the database and every instrument,
// sorted as the user wants. The dialog changes the aliases in memory as the user works, so the
// file is written whenever it closed after a change, by OK or by the window's close alike:
// otherwise the program would go on with aliases its file does not hold.
#include <memory>

#include "db/database.h"
#include "dialogs/aliases_dialog.h"
#include "dialogs/maintenance_tasks.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

class AliasesTask : public MaintenanceTask {
 public:
  explicit AliasesTask(MaintenanceContext& context) : context_(context) {}

  bool prepare() override {
    db_ = &context_.database();
    list_ = db_->instrumentList(true);
    return true;
  }

  int run(QWidget* parent) override {
    AliasesDialog dialog(parent, db_, &db_->aliases(), &list_, context_.settings().activeDate());
    RunDialog(dialog);
    changed_ = dialog.changed();
    return 1;
  }

  Outcome store() override {
    Outcome outcome;
    outcome.refresh = false;  // no window shows aliases
    outcome.stored = !changed_ || db_->aliases().saveAliases();
    return outcome;
  }

 private:
  MaintenanceContext& context_;
  Database* db_ = nullptr;
  InstrumentList list_;
  bool changed_ = false;
};

}  // namespace

void RegisterAliasesTask() {
  RegisterMaintenanceDialog(146, [](MaintenanceContext& context) {
    return std::make_unique<AliasesTask>(context);
  });
}

}  // namespace meron
