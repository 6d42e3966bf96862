// The dialogs through which companies and their corporate events are entered and corrected:
// 103 new company (and the edit form of the Entry event), 104 order of companies, 105 rename,
// the event dialogs 106, 108, 109, 110, 113, 114 and 115, 111 delete, 116 editing a Rights
// event. Each works on a record the command prepared and fills it on OK; none writes the
// database. Their own checks (names, event dates) show their message with a beep and keep the
// dialog open; a refused confirmation ends the dialog as Cancel.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "db/company.h"
#include "db/instrument_list.h"
#include "util/types.h"
#include "widgets/date_selection.h"
#include "widgets/instrument_list_box.h"
#include "widgets/validating_dialog.h"

namespace meron {

class Database;

// Amounts are typed as the settings' currency says (new złoty when there are no settings).
bool UseNewZloty();
// Prices: new złoty two decimals in PLN, old złoty one decimal in thousands of PLZ.
inline constexpr CurrencyFormat kPriceOldZloty{1, 3};
inline constexpr CurrencyFormat kPriceNewZloty{2, 0};

struct NewCompanyRecord {
  std::string name;
  std::int32_t shares = kUnknownCount;
  Real circulationPercent = kMissingValue;
  Real issuePrice = kMissingValue;
  Real nominalPrice = kMissingValue;
  DayNo entryDate = kNoDate;
  bool bank = false;
  int floor = 1;
};

// An event as a dialog edits it. `company` is the instrument chosen (94 when none; the rights'
// number for the rights dialogs); `index` is the edited event's, -1 for a new one.
struct EventRecord {
  InstrumentNo company = kNoInstrument;
  CompanyEvent event;
  bool editing = false;
  int index = -1;
  EditFlags flags;
};

// The three parts of a date (day, month, year) as combo boxes registered under firstId and the
// two ids after it, laid out in a row of `into` (a box layout); the group belongs to the dialog.
DateSelection* MakeDateGroup(MeronDialog* dialog, int firstId, QLayout* into);

// Dialog 103 "Dane nowej spółki"; with an event record, the edit form of the Entry event.
class NewCompanyDialog : public ValidatingDialog {
 public:
  NewCompanyDialog(QWidget* parent, const Database* db, NewCompanyRecord* record);
  NewCompanyDialog(QWidget* parent, const Database* db, EventRecord* entry);
  int helpContext() const override { return 1201; }
  DateSelection* dateGroup() const { return date_; }

 protected:
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  void build();

  const Database* db_;
  NewCompanyRecord* record_ = nullptr;
  EventRecord* entry_ = nullptr;
  TextEdit* name_;
  CountEdit* shares_;
  RealEdit* circulation_;
  MoneyEdit* issuePrice_;
  MoneyEdit* nominalPrice_;
  DateSelection* date_;
  QCheckBox* bank_;
  QRadioButton* floors_[3];
};

// Dialog 104 "Ustalanie kolejności spółek". `working` holds every instrument in the current
// order, visible when listed on the working date; the dialog reorders it in place.
class OrderDialog : public MeronDialog {
 public:
  OrderDialog(QWidget* parent, InstrumentList* working);
  int helpContext() const override { return 1203; }
  InstrumentListBox* list() const { return list_; }

 private:
  void flagsChanged();
  void moveFloor(int step);
  void movePosition(int step);
  void redisplay(InstrumentNo keep);

  InstrumentList* working_;
  InstrumentListBox* list_;
  QCheckBox* sorted_;
  QCheckBox* grouped_;
};

// Dialog 105 "Zmiana nazwy spółki": the companies in `list` (filtered to shares), the new name.
class RenameDialog : public ValidatingDialog {
 public:
  RenameDialog(QWidget* parent, const Database* db, const InstrumentList* list,
               InstrumentNo* company, std::string* name);
  int helpContext() const override { return 1204; }
  InstrumentListBox* list() const { return list_; }

 protected:
  bool event(QEvent* event) override;
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  const Database* db_;
  InstrumentNo* company_;
  std::string* name_;
  InstrumentListBox* list_;
  TextEdit* edit_;
};

// The event dialogs, by resource number: 106 issue, 108 split, 109 dividend, 110 shares in
// circulation, 113 leaving the floor, 114 rights entering and 115 rights leaving the floor.
class EventDialog : public ValidatingDialog {
 public:
  EventDialog(QWidget* parent, int resourceId, const Database* db, const InstrumentList* list,
              EventRecord* record);
  int helpContext() const override { return 1200 + resourceId(); }
  InstrumentListBox* list() const { return list_; }
  DateSelection* dateGroup() const { return date_; }

  // The event kind a dialog records.
  static EventKind kindOf(int resourceId);

 protected:
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  void showValues(const CompanyEvent& event);

  const Database* db_;
  EventRecord* record_;
  InstrumentListBox* list_;
  DateSelection* date_;
  CountEdit* shares_ = nullptr;
  RealEdit* percent_ = nullptr;
  MoneyEdit* amount_ = nullptr;
  WholeEdit* whole_ = nullptr;
  WholeEdit* whole2_ = nullptr;
};

// Dialog 111 "Całkowite usunięcie spółki": "&Skasuj" asks first; only a confirmed answer ends
// with OK.
class DeleteCompanyDialog : public MeronDialog {
 public:
  DeleteCompanyDialog(QWidget* parent, const InstrumentList* list, InstrumentNo* company);
  int helpContext() const override { return 1210; }
  InstrumentListBox* list() const { return list_; }

 protected:
  void okPressed() override;

 private:
  InstrumentNo* company_;
  InstrumentListBox* list_;
};

// Dialog 116 "Prawa poboru - edycja danych" over an edited Rights event.
class RightsEditDialog : public ValidatingDialog {
 public:
  RightsEditDialog(QWidget* parent, const Database* db, EventRecord* record);
  int helpContext() const override { return 1216; }
  DateSelection* startGroup() const { return start_; }
  DateSelection* endGroup() const { return end_; }

 protected:
  bool checkDialog(QWidget** focus) override;
  void transfer() override;

 private:
  DayNo endDate() const;

  const Database* db_;
  EventRecord* record_;
  DateSelection* start_;
  DateSelection* end_;
  QRadioButton* quoted_;
  QRadioButton* left_;
  WholeEdit* ratioA_;
  WholeEdit* ratioB_;
  MoneyEdit* price_;
};

// Asks dialog 112 with text `textId` and `argument`; true when the user confirmed.
bool Confirm(QWidget* parent, int textId, const std::string& argument);

}  // namespace meron
