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

class AliasesTask : public DatabaseTask {
 public:
  explicit AliasesTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    list_ = db().instrumentList(true);
    return true;
  }

  int run(QWidget* parent) override {
    AliasesDialog dialog(parent, &db(), &db().aliases(), &list_, context().settings().activeDate());
    RunDialog(dialog);
    changed_ = dialog.changed();
    return 1;
  }

  Outcome store() override {
    Outcome outcome;
    outcome.refresh = false;  // no window shows aliases
    outcome.stored = !changed_ || db().aliases().saveAliases();
    return outcome;
  }

 private:
  InstrumentList list_;
  bool changed_ = false;
};

}  // namespace

void RegisterAliasesTask() {
  RegisterMaintenanceDialog(
      146, [](MaintenanceContext& context) { return std::make_unique<AliasesTask>(context); });
}

}  // namespace meron
