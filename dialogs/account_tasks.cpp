// The account commands (widgets/account_commands.h): a purchase and a sale through dialog 120,
// the cash balance through dialog 119, each stored through the holdings store and followed by
// the account's refresh notice.
#include <memory>

#include "db/database.h"
#include "db/instrument_list.h"
#include "dialogs/account_dialogs.h"
#include "dialogs/maintenance_tasks.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/account_commands.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

// Hidden items stay in the list, so its size does not tell whether anything can be chosen. An
// empty list gives false.
bool anyVisible(const InstrumentList& list) {
  for (const InstrumentListItem& item : list.items)
    if (item.visible) return true;
  return false;
}

// Serves both purchase and sale. prepare fills the list and record, run lets the dialog complete
// the record, and store passes it on. store relies on TradeDialog::transfer having run: before
// that, price is still kMissingValue and count 0.
class TradeTask : public DatabaseTask {
 public:
  TradeTask(MaintenanceContext& context, bool purchase) : DatabaseTask(context) {
    record_.isPurchase = purchase;
  }

  bool prepare() override {
    record_.day = context().settings().activeDate();
    record_.instrument = context().defaultCompany(0);
    list_ = db().instrumentList(true);
    if (record_.isPurchase) {
      // A purchase depends on what is listed on the active date, so the filter has to run before
      // its result can be found empty.
      db().filter(list_, ListPredicate::ListedAtDay, record_.day);
      if (!anyVisible(list_)) {
        ShowStatus(177, true);
        return false;
      }
    } else {
      // A sale needs a holding; without one the command ends here with text 174, before any dialog
      // opens.
      if (db().holdings().holdingCount() == 0) {
        ShowStatus(174, true);
        return false;
      }
      db().filter(list_, ListPredicate::Held, 0);
    }
    return true;
  }
  int run(QWidget* parent) override {
    // The dialog works on the members themselves, so its result is still there for store after the
    // dialog is gone.
    TradeDialog dialog(parent, &list_, db().holdings(), &record_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    Outcome outcome;
    outcome.stored = db().holdings().trade(record_.instrument, record_.price, record_.count,
                                           record_.isPurchase, record_.updateCash);
    return outcome;
  }

 private:
  InstrumentList list_;
  TradeRecord record_;
};

// Keeps the balance twice: current_ stays as read, while the dialog overwrites balance_, and store
// compares the two.
class CashTask : public DatabaseTask {
 public:
  explicit CashTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    current_ = db().holdings().cash();
    balance_ = current_;
    return true;
  }
  int run(QWidget* parent) override {
    CashDialog dialog(parent, current_, &balance_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    Outcome outcome;
    // Exact comparison works because CashDialog hands back the very same value for an untouched
    // field. Nothing is written then, yet the outcome counts as stored, with text 158 and no
    // refresh.
    if (balance_ == current_) {
      outcome.stored = true;
      outcome.textId = 158;
      outcome.refresh = false;
      return outcome;
    }
    outcome.stored = db().holdings().setCash(balance_);
    return outcome;
  }

 private:
  Real current_ = 0;
  Real balance_ = 0;
};

}  // namespace

// Each factory call makes a new task, so no instrument, price or balance carries over from an
// earlier command.
void RegisterAccountTasks() {
  RegisterMaintenanceDialog(kCommandBuyShares, [](MaintenanceContext& context) {
    return std::make_unique<TradeTask>(context, true);
  });
  RegisterMaintenanceDialog(kCommandSellShares, [](MaintenanceContext& context) {
    return std::make_unique<TradeTask>(context, false);
  });
  RegisterMaintenanceDialog(kCommandSetCash, [](MaintenanceContext& context) {
    return std::make_unique<CashTask>(context);
  });
}

}  // namespace meron
