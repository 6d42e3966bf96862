/*
 * Builds the trade and cash balance dialogs and carries values between their fields and the
 * variables of the caller. The constructors fill the fields from what the caller prepared,
 * checkDialog tests what depends on several fields or on the account, and transfer writes the
 * result back. The dialogs keep the caller's pointers and the reference to the account, so these
 * must outlive them.
 */
#include "dialogs/account_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "db/holdings_store.h"
#include "dialogs/company_dialogs.h"
#include "util/messages.h"

namespace meron {

namespace {

// The largest purchase one dialog takes, and the largest price and balance, in PLN.
constexpr std::int32_t kMostSharesTraded = 100000000;
constexpr Real kMostPrice = 1000000;
constexpr Real kMostBalance = 1000000;

QString text(int id) { return QString::fromStdString(LoadText(id)); }

// The parent owns the label, as Qt deletes child widgets with it.
QLabel* caption(QWidget* parent, const QString& words) { return new QLabel(words, parent); }

}  // namespace

// ---- 120 ----

TradeDialog::TradeDialog(QWidget* parent, const InstrumentList* list, const HoldingsStore& account,
                         TradeRecord* record)
    : ValidatingDialog(parent, 120, text(record->isPurchase ? 859 : 858)),
      account_(account),
      record_(record) {
  // The title already reads the record while the base class is being built, so the record must
  // exist with isPurchase set. That flag picks the captions here and the rule checkDialog applies.
  const bool buy = record->isPurchase;
  // Read once, so that the price field and its unit label agree on the currency.
  const bool newZloty = UseNewZloty();
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  QLabel* listCaption = caption(this, text(buy ? 861 : 860));
  registerControl(200, listCaption);
  left->addWidget(listCaption);
  list_ = new InstrumentListBox(this);
  registerControl(201, list_);
  list_->setMinimumSize(220, 240);
  left->addWidget(list_, 1);

  auto* right = new QVBoxLayout;
  layout->addLayout(right);
  auto* grid = new QGridLayout;
  right->addLayout(grid);
  QLabel* countCaption = caption(this, text(buy ? 862 : 863));
  registerControl(202, countCaption);
  grid->addWidget(countCaption, 0, 0, 1, 2);
  // The upper limit holds for a sale too: a holding above 100000000 shares has to be sold in
  // several trades.
  count_ = new CountEdit(this, false, 1, kMostSharesTraded, 0, 0);
  addValidated(203, count_);
  grid->addWidget(count_, 1, 0);
  grid->addWidget(caption(this, QStringLiteral("szt.")), 1, 1);
  QLabel* priceCaption = caption(this, text(buy ? 864 : 865));
  registerControl(204, priceCaption);
  grid->addWidget(priceCaption, 2, 0, 1, 2);
  price_ = new MoneyEdit(this, false, 0, kMostPrice, kPriceOldZloty, kPriceNewZloty, newZloty);
  addValidated(205, price_);
  grid->addWidget(price_, 3, 0);
  auto* unit = new UnitLabel(this, 3, 0, newZloty);
  registerControl(207, unit);
  grid->addWidget(unit, 3, 1);
  updateCash_ = new QCheckBox(QStringLiteral("&Uaktualnij stan konta"), this);
  registerControl(206, updateCash_);
  // The box starts checked whatever record->updateCash holds; transfer then overwrites that field.
  updateCash_->setChecked(true);
  right->addWidget(updateCash_);
  right->addStretch(1);
  right->addLayout(makeButtonRow({{kIdOk, text(buy ? 866 : 867)},
                                  {kIdCancel, QStringLiteral("&Anuluj")},
                                  {kIdHelp, QStringLiteral("&Pomoc")}}));
  // The list goes in before the selection, which picks the record's instrument out of it.
  list_->setList(list);
  list_->select(record->instrument);
}

// The instrument is tested first because both share limits depend on how many of its shares are
// held. A refusal shows its message, points focus at the field to correct and leaves the record
// untouched.
bool TradeDialog::checkDialog(QWidget** focus) {
  const InstrumentNo chosen = list_->selected();
  if (chosen == kNoInstrument) {
    ShowStatus(172, true);
    *focus = list_;
    return false;
  }
  // An instrument not held counts as 0 shares, so a sale of it is refused below and a purchase has
  // the full range.
  const std::int32_t held = account_.holds(chosen) ? account_.sharesHeld(chosen) : 0;
  const std::int32_t count = count_->value();
  // Selling the whole holding is allowed: with 50 held, 50 passes and 60 is refused with 50 in the
  // message.
  if (!record_->isPurchase && count > held) {
    ShowStatus(178, true, static_cast<long>(held));
    *focus = count_;
    return false;
  }
  // Subtracting avoids the overflow that held + count could cause. With 2147483000 held the room
  // is 647, so buying 647 passes and 648 is refused.
  const std::int32_t room = std::numeric_limits<std::int32_t>::max() - held;
  if (record_->isPurchase && count > room) {
    ShowStatus(2101, true, static_cast<long>(held), static_cast<long>(room));
    *focus = count_;
    return false;
  }
  return true;
}

// isPurchase and day stay as the command set them.
void TradeDialog::transfer() {
  record_->instrument = list_->selected();
  record_->price = price_->value();
  record_->count = count_->value();
  record_->updateCash = updateCash_->isChecked();
}

// ---- 119 ----

CashDialog::CashDialog(QWidget* parent, Real current, Real* balance)
    : ValidatingDialog(parent, 119, QStringLiteral("Ustalenie stanu konta")),
      current_(current),
      balance_(balance) {
  const bool newZloty = UseNewZloty();
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The current balance is only shown: it takes part in no check.
  auto* currentEdit = new MoneyEdit(this, true, 0, std::max(kMostBalance, current),
                                    kBalanceOldZloty, kBalanceNewZloty, newZloty);
  registerControl(200, currentEdit);
  currentEdit->setValue(current);
  currentEdit->setEnabled(false);
  grid->addWidget(caption(this, QStringLiteral("&Obecny stan konta:")), 0, 0);
  grid->addWidget(currentEdit, 0, 1);
  auto* currentUnit = new UnitLabel(this, 6, 3, newZloty);
  registerControl(201, currentUnit);
  grid->addWidget(currentUnit, 0, 2);
  // A balance above the usual limit, reached by sales, can still be confirmed as it stands.
  balanceEdit_ = new MoneyEdit(this, false, 0, std::max(kMostBalance, current), kBalanceOldZloty,
                               kBalanceNewZloty, newZloty);
  addValidated(202, balanceEdit_);
  balanceEdit_->setValue(current);
  // Taken back from the field after setValue, so transfer compares two texts in the field's own
  // format.
  shown_ = balanceEdit_->text();
  grid->addWidget(caption(this, QStringLiteral("&Ustal stan konta na:")), 1, 0);
  grid->addWidget(balanceEdit_, 1, 1);
  auto* balanceUnit = new UnitLabel(this, 6, 3, newZloty);
  registerControl(203, balanceUnit);
  grid->addWidget(balanceUnit, 1, 2);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
}

// 1234.56 PLN is 1.23456 thousand, one decimal more than the new zloty format keeps, so reading it
// back would lose grosze. The texts are compared, not whether the user typed: retyping the same
// text also gives back the exact current balance.
void CashDialog::transfer() {
  // The field keeps fewer decimals than the balance may have: read back, an untouched text
  // would change the balance by what it cannot show.
  *balance_ = balanceEdit_->text() == shown_ ? current_ : balanceEdit_->value();
}

}  // namespace meron
