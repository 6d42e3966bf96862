// The dialogs of the user's account: 120, a purchase or a sale of shares, and 119, setting the
// cash balance. Each fills a record its command prepared and writes nothing; the command then
// hands the record to the holdings store. What the store would refuse is refused here first,
// with the reason and the focus on the field to correct: a sale of more shares than are held, a
// purchase that would take a holding past the largest share count, no instrument chosen, an
// empty price or balance.
#pragma once

#include <QCheckBox>
#include <cstdint>

#include "db/instrument_list.h"
#include "util/types.h"
#include "widgets/instrument_list_box.h"
#include "widgets/validating_dialog.h"

namespace meron {

class HoldingsStore;

// A purchase or a sale as dialog 120 fills it and the holdings store applies it.
struct TradeRecord {
  InstrumentNo instrument = kNoInstrument;
  Real price = kMissingValue;  // per share, PLN
  std::int32_t count = 0;
  bool isPurchase = false;
  bool updateCash = false;  // the cash balance changes by count x price
  DayNo day = kNoDate;      // the settings' active date when the command started
};

// The cash balance typed as the settings' currency says: thousands of PLN with 4 decimals,
// millions of PLZ with 3.
inline constexpr CurrencyFormat kBalanceOldZloty{3, 6};
inline constexpr CurrencyFormat kBalanceNewZloty{4, 3};

// Dialog 120 "Kupno akcji" / "Sprzedaż akcji". `list` shows what may be bought (listed on the
// record's day) or sold (held); the default instrument of the record is selected.
class TradeDialog : public ValidatingDialog {
 public:
  static constexpr int kHelpContext = 1320;

  TradeDialog(QWidget* parent, const InstrumentList* list, const HoldingsStore& account,
              TradeRecord* record);
  int helpContext() const override { return kHelpContext; }
  InstrumentListBox* list() const { return list_; }

 protected:
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  const HoldingsStore& account_;
  TradeRecord* record_;
  InstrumentListBox* list_;
  CountEdit* count_;
  MoneyEdit* price_;
  QCheckBox* updateCash_;
};

// Dialog 119 "Ustalenie stanu konta": the current balance, shown only, and the new one. A
// balance left as shown is the current one to the grosz, though the field keeps fewer decimals.
class CashDialog : public ValidatingDialog {
 public:
  static constexpr int kHelpContext = 1319;

  CashDialog(QWidget* parent, Real current, Real* balance);
  int helpContext() const override { return kHelpContext; }

 protected:
  void transfer() override;

 private:
  Real current_;
  Real* balance_;
  MoneyEdit* balanceEdit_;
  QString shown_;
};

}  // namespace meron
