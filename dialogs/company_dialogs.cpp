/*
 * Builds the dialogs for companies and their events, with controls registered under fixed ids, and
 * moves values between these controls and a record the caller owns. In the validating dialogs
 * checkDialog refuses wrong input with a message and a control to focus, and transfer writes the
 * controls back into the record. Declining a confirmation closes the whole dialog as Cancel does.
 * The database is only read here, for names, events and date rules; storing is left to the caller.
 * The order dialog differs: it changes the caller's working list at each click.
 */
#include "dialogs/company_dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "db/database.h"
#include "db/event_rules.h"
#include "platform/window_message.h"
#include "util/calendar.h"
#include "util/format_settings.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"

namespace meron {

bool UseNewZloty() { return formatSettings().newZloty; }

// The question is itself a modal dialog above its parent; only the result 1 counts as agreement,
// so closing it in another way means no.
bool Confirm(QWidget* parent, int textId, const std::string& argument) {
  ConfirmDialog dialog(parent, textId, QString::fromStdString(argument));
  return RunDialog(dialog) == 1;
}

// Takes three consecutive ids: 207 as firstId occupies 207 to 209, and the next free id is 210.
// The returned group belongs to the dialog and is deleted with it.
DateSelection* MakeDateGroup(MeronDialog* dialog, int firstId, QLayout* into) {
  auto* row = new QHBoxLayout;
  QComboBox* parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = new QComboBox(dialog);
    dialog->registerControl(firstId + i, parts[i]);
    row->addWidget(parts[i]);
  }
  // Only a box layout can take the row; with another kind the combos would exist without a place.
  // The dialogs here pass vertical boxes.
  if (auto* box = qobject_cast<QBoxLayout*>(into)) box->addLayout(row);
  auto* group = new DateSelection(parts[0], parts[1], parts[2]);
  group->setParent(dialog);
  return group;
}

namespace {

QLabel* label(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

// A field with its caption and, for amounts, its unit label.
void addRow(QGridLayout* grid, QWidget* parent, const char* caption, QWidget* field,
            QWidget* unit = nullptr) {
  // Read once, because adding the caption already raises rowCount and a second reading would put
  // the field one row lower.
  int row = grid->rowCount();
  grid->addWidget(label(parent, caption), row, 0);
  grid->addWidget(field, row, 1);
  if (unit != nullptr) grid->addWidget(unit, row, 2);
}

// A share price in the currency of the settings: the edit under `id`, its unit label under
// id + 1, on a row of its own.
MoneyEdit* addPriceRow(ValidatingDialog* dialog, QGridLayout* grid, int id, const char* caption,
                       bool mayBeEmpty, Real minimum = 0) {
  // One reading serves both the edit and its unit label, so the amount and the currency shown
  // beside it cannot disagree.
  const bool newZloty = UseNewZloty();
  auto* edit =
      new MoneyEdit(dialog, mayBeEmpty, minimum, 1000000, kPriceOldZloty, kPriceNewZloty, newZloty);
  dialog->addValidated(id, edit);
  auto* unit = new UnitLabel(dialog, 3, 0, newZloty);
  dialog->registerControl(id + 1, unit);
  addRow(grid, dialog, caption, edit, unit);
  return edit;
}

// Returns a reference, so the case without a company needs an empty vector that outlives the call;
// hence the static one. Otherwise the reference points into the company and is good only as long
// as the company and its events stay unchanged.
const std::vector<CompanyEvent>& eventsOf(const Database* db, InstrumentNo no) {
  static const std::vector<CompanyEvent> none;
  const Company* company = db != nullptr ? db->company(no) : nullptr;
  return company != nullptr ? company->events() : none;
}

// Goes through all companies, including one that is being renamed, so giving a company the name it
// already has counts as taken. Without a database no name is taken.
bool nameTaken(const Database* db, const std::string& name) {
  for (int i = 0; db != nullptr && i < db->companyCount(); ++i)
    if (sameName(db->companyAt(i).name(), name)) return true;
  return false;
}

std::string nameOf(const Database* db, InstrumentNo no) {
  return db != nullptr ? db->instrumentName(no) : std::string();
}

}  // namespace

// ---- 103 ----

NewCompanyDialog::NewCompanyDialog(QWidget* parent, const Database* db, NewCompanyRecord* record)
    : ValidatingDialog(parent, 103, QStringLiteral("Dane nowej spółki")), db_(db), record_(record) {
  // Creates the controls, so it has to run before the first value is set.
  build();
  name_->setText(QString::fromStdString(record->name));
  shares_->setValue(record->shares);
  circulation_->setValue(record->circulationPercent);
  issuePrice_->setValue(record->issuePrice);
  nominalPrice_->setValue(record->nominalPrice);
  date_->setDate(record->entryDate);
  bank_->setChecked(record->bank);
  // The clamp keeps the index inside floors_: a floor of 0 checks the first button and a floor of
  // 5 the third.
  floors_[std::clamp(record->floor, 1, 3) - 1]->setChecked(true);
}

// Opens the same dialog on the entry event of an existing company. The amounts and the date come
// from the event, the name, bank mark and floor from the company; those three are disabled because
// the event does not carry them. A set entry_ is what makes checkDialog and transfer take their
// editing branch.
NewCompanyDialog::NewCompanyDialog(QWidget* parent, const Database* db, EventRecord* entry)
    : ValidatingDialog(parent, 103, QString::fromStdString(LoadText(851))), db_(db), entry_(entry) {
  build();
  const Company* company = db != nullptr ? db->company(entry->company) : nullptr;
  if (company != nullptr) {
    name_->setText(QString::fromStdString(company->name()));
    bank_->setChecked(company->isBank());
    floors_[std::clamp(company->floor(), 1, 3) - 1]->setChecked(true);
  }
  const CompanyEvent& event = entry->event;
  shares_->setValue(event.shares);
  circulation_->setValue(event.circulationPercent);
  issuePrice_->setValue(event.issuePrice);
  nominalPrice_->setValue(event.nominalPrice);
  date_->setDate(event.date);
  name_->setEnabled(false);
  bank_->setEnabled(false);
  for (QRadioButton* floor : floors_) floor->setEnabled(false);
}

void NewCompanyDialog::build() {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  name_ = new TextEdit(this, 20, false);
  addValidated(200, name_);
  addRow(grid, this, "&Nazwa spółki :", name_);
  shares_ = new CountEdit(this, true, 1, 1000000000, 6, 6);
  addValidated(201, shares_);
  addRow(grid, this, "&Liczba akcji :", shares_, label(this, "mln sztuk"));
  circulation_ = new RealEdit(this, true, 0, 100, 1, 0);
  addValidated(202, circulation_);
  addRow(grid, this, "Akcje w &obrocie :", circulation_, label(this, "%"));
  // Each price row uses two ids, 203 with 204 and 205 with 206, which is why the date starts at
  // 207.
  issuePrice_ = addPriceRow(this, grid, 203, "Cena &emisyjna :", true);
  nominalPrice_ = addPriceRow(this, grid, 205, "Cena no&minalna :", true);
  layout->addWidget(label(this, "&Data wejścia na parkiet :"));
  date_ = MakeDateGroup(this, 207, layout);
  bank_ = new QCheckBox(QStringLiteral("&Bank"), this);
  registerControl(210, bank_);
  layout->addWidget(bank_);
  auto* floorRow = new QHBoxLayout;
  auto* floorGroup = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    floors_[i] = new QRadioButton(QStringLiteral("Parkiet &%1").arg(i + 1), this);
    registerControl(211 + i, floors_[i]);
    floorGroup->addButton(floors_[i]);
    floorRow->addWidget(floors_[i]);
  }
  layout->addLayout(floorRow);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
}

bool NewCompanyDialog::checkDialog(QWidget** focus) {
  // Only a later entry needs a question: moving it from day 100 to 120 asks, moving it to 90 does
  // not, and an entry that had no date never does.
  if (entry_ != nullptr) {
    // The name cannot be changed here, so it is the company's own and never a clash.
    if (date_->date() > entry_->event.date && entry_->event.date != kNoDate) {
      if (!Confirm(this, 724, nameOf(db_, entry_->company))) {
        // Closes the dialog at once, and the false keeps the values from being taken over; the
        // caller sees a cancelled dialog.
        reject();
        return false;
      }
    }
    return true;
  }
  std::string name = name_->text().toStdString();
  if (nameTaken(db_, name)) {
    ShowStatus(109, true, name);
    *focus = name_;
    return false;
  }
  return true;
}

void NewCompanyDialog::transfer() {
  if (entry_ != nullptr) {
    CompanyEvent& event = entry_->event;
    // Must be saved before event.date is overwritten below, or the comparison for entryMovedLater
    // would set the new date against itself.
    DayNo oldDate = event.date;
    event.shares = shares_->value();
    event.circulationPercent = circulation_->value();
    event.issuePrice = issuePrice_->value();
    event.nominalPrice = nominalPrice_->value();
    event.date = date_->date();
    entry_->flags.entryMovedLater = oldDate != kNoDate && event.date > oldDate;
    return;
  }
  record_->name = name_->text().toStdString();
  record_->shares = shares_->value();
  record_->circulationPercent = circulation_->value();
  record_->issuePrice = issuePrice_->value();
  record_->nominalPrice = nominalPrice_->value();
  record_->entryDate = date_->date();
  record_->bank = bank_->isChecked();
  // The buttons count from 0 and the floors from 1. If none is checked, the floor in the record
  // stays as it was.
  for (int i = 0; i < 3; ++i)
    if (floors_[i]->isChecked()) record_->floor = i + 1;
}

// ---- 104 ----

OrderDialog::OrderDialog(QWidget* parent, InstrumentList* working)
    : MeronDialog(parent, 104, QStringLiteral("Ustalanie kolejności spółek")), working_(working) {
  auto* layout = new QHBoxLayout(this);
  list_ = new InstrumentListBox(this);
  registerControl(200, list_);
  list_->setMinimumSize(220, 300);
  layout->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  sorted_ = new QCheckBox(QStringLiteral("A&utomatyczne sortowanie"), this);
  grouped_ = new QCheckBox(QStringLiteral("U&względnianie parkietów"), this);
  registerControl(201, sorted_);
  registerControl(202, grouped_);
  side->addWidget(sorted_);
  side->addWidget(grouped_);
  struct ButtonLabel {
    int id;
    const char* text;
  };
  // The ids do not follow the order on screen: 206 moves a position up and stands above 205, which
  // moves it down. The connections below pass -1 for up and 1 for down.
  for (ButtonLabel label :
       {ButtonLabel{203, "&Parkiet wyżej"}, ButtonLabel{204, "Pa&rkiet niżej"},
        ButtonLabel{206, "P&ozycja wyżej"}, ButtonLabel{205, "Pozycja &niżej"}}) {
    auto* button = new QPushButton(QString::fromUtf8(label.text), this);
    button->setAutoDefault(false);
    registerControl(label.id, button);
    side->addWidget(button);
  }
  connect(control<QPushButton>(203), &QPushButton::clicked, this, [this] { moveFloor(-1); });
  connect(control<QPushButton>(204), &QPushButton::clicked, this, [this] { moveFloor(1); });
  connect(control<QPushButton>(206), &QPushButton::clicked, this, [this] { movePosition(-1); });
  connect(control<QPushButton>(205), &QPushButton::clicked, this, [this] { movePosition(1); });
  side->addStretch(1);
  side->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                 {kIdCancel, QStringLiteral("&Anuluj")},
                                 {kIdHelp, QStringLiteral("&Pomoc")}}));
  // Set before the toggled signals are connected, so flagsChanged does not run while the list box
  // is still without its list; it is called once by hand at the end.
  sorted_->setChecked(working->sortByName);
  grouped_->setChecked(working->groupByFloor);
  connect(sorted_, &QCheckBox::toggled, this, [this] { flagsChanged(); });
  connect(grouped_, &QCheckBox::toggled, this, [this] { flagsChanged(); });
  list_->setList(working_);
  flagsChanged();
}

void OrderDialog::flagsChanged() {
  working_->sortByName = sorted_->isChecked();
  working_->groupByFloor = grouped_->isChecked();
  // Positions can be moved by hand only with both flags off, since sorting by name or floor would
  // undo the swap at once. The floor buttons make sense only while floors group the list.
  bool manual = !working_->sortByName && !working_->groupByFloor;
  control(203)->setEnabled(working_->groupByFloor);
  control(204)->setEnabled(working_->groupByFloor);
  control(205)->setEnabled(manual);
  control(206)->setEnabled(manual);
  redisplay(list_->selected());
}

// Sorting changes the row numbers, so the selection is restored by instrument number and only
// after the refill. kNoInstrument leaves the selection as the refill made it.
void OrderDialog::redisplay(InstrumentNo keep) {
  working_->sortByFlags();
  list_->refill();
  if (keep != kNoInstrument) list_->select(keep);
}

void OrderDialog::moveFloor(int step) {
  int index = working_->indexOf(list_->selected());
  if (index < 0) {
    QApplication::beep();
    return;
  }
  InstrumentListItem& item = working_->items[static_cast<size_t>(index)];
  int floor = item.floor + step;
  // Floors run from 1 to 3: an instrument on floor 3 moved down would get 4, so there is a beep
  // and nothing changes.
  if (floor < 1 || floor > 3) {
    QApplication::beep();
    return;
  }
  item.floor = static_cast<std::uint8_t>(floor);
  // The number is passed by value, which matters because the sort inside moves the items and the
  // reference may then show another instrument.
  redisplay(item.number);
}

void OrderDialog::movePosition(int step) {
  InstrumentNo no = list_->selected();
  int index = working_->indexOf(no);
  if (index < 0) {
    QApplication::beep();
    return;
  }
  int other = index + step;
  // Steps over hidden items, so that one click moves the row by one visible place. With A, a
  // hidden H and B, moving B up starts at index 2, passes 1 and stops at 0.
  while (other >= 0 && other < working_->count() &&
         !working_->items[static_cast<size_t>(other)].visible)
    other += step;
  // The search ran off the list, so the row is already the first or last visible one.
  if (other < 0 || other >= working_->count()) {
    QApplication::beep();
    return;
  }
  // A swap leaves the hidden items between the two where they are: A, H, B becomes B, H, A.
  std::swap(working_->items[static_cast<size_t>(index)],
            working_->items[static_cast<size_t>(other)]);
  redisplay(no);
}

// ---- 105 ----

RenameDialog::RenameDialog(QWidget* parent, const Database* db, const InstrumentList* list,
                           InstrumentNo* company, std::string* name)
    : ValidatingDialog(parent, 105, QStringLiteral("Zmiana nazwy spółki")),
      db_(db),
      company_(company),
      name_(name) {
  auto* layout = new QVBoxLayout(this);
  list_ = new InstrumentListBox(this);
  registerControl(200, list_);
  list_->setMinimumSize(220, 240);
  layout->addWidget(list_, 1);
  layout->addWidget(label(this, "&Nowa nazwa spółki :"));
  edit_ = new TextEdit(this, 20, false);
  addValidated(201, edit_);
  layout->addWidget(edit_);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  list_->setList(list);
  list_->select(*company);
  // Asks the list box for its selection and does not use *company, since the default company may
  // have no row in the filtered list.
  if (const Company* chosen = db_ != nullptr ? db_->company(list_->selected()) : nullptr)
    edit_->setText(QString::fromStdString(chosen->name()));
}

bool RenameDialog::event(QEvent* event) {
  if (const WindowMessageEvent* message = AsWindowMessage(event)) {
    // Choosing another company puts its present name into the edit as the starting point and
    // replaces whatever was typed there.
    if (message->message() == kListSelectionMessage) {
      if (const Company* chosen = db_ != nullptr ? db_->company(list_->selected()) : nullptr)
        edit_->setText(QString::fromStdString(chosen->name()));
      return true;
    }
  }
  return ValidatingDialog::event(event);
}

bool RenameDialog::checkDialog(QWidget** focus) {
  // Without a chosen company there is nothing to rename; this is tested first, so the focus goes
  // to the list before the name is judged.
  if (list_->selected() < kFirstCompany) {
    ShowStatus(122, true);
    *focus = list_;
    return false;
  }
  if (nameTaken(db_, edit_->text().toStdString())) {
    ShowStatus(115, true);
    *focus = edit_;
    return false;
  }
  return true;
}

void RenameDialog::transfer() {
  *company_ = list_->selected();
  *name_ = edit_->text().toStdString();
}

// ---- 106, 108, 109, 110, 113, 114, 115 ----

EventKind EventDialog::kindOf(int resourceId) {
  // Both rights dialogs, 114 and 115, share the kind Rights through the default, so code that must
  // tell them apart has to look at the resource id.
  switch (resourceId) {
    case 106: return EventKind::Issue;
    case 108: return EventKind::Split;
    case 109: return EventKind::Dividend;
    case 110: return EventKind::Circulation;
    case 113: return EventKind::Leave;
    default: return EventKind::Rights;
  }
}

namespace {

QString eventCaption(int resourceId) {
  switch (resourceId) {
    case 106: return QStringLiteral("Nowa emisja akcji");
    case 108: return QStringLiteral("Split akcji");
    case 109: return QStringLiteral("Wypłata dywidendy");
    case 110: return QStringLiteral("Ustalenie liczby akcji w obrocie");
    case 113: return QStringLiteral("Zejście spółki z parkietu");
    case 114: return QStringLiteral("Wejście na parkiet praw poboru");
    default: return QStringLiteral("Zejście prawa poboru z parkietu");
  }
}

}  // namespace

// One class serves seven resources. The list and the date are common; the switch creates only the
// fields of the given id, so showValues and transfer have to switch on the same ids and touch the
// same fields.
EventDialog::EventDialog(QWidget* parent, int resourceId, const Database* db,
                         const InstrumentList* list, EventRecord* record)
    : ValidatingDialog(parent, resourceId, eventCaption(resourceId)), db_(db), record_(record) {
  auto* layout = new QHBoxLayout(this);
  list_ = new InstrumentListBox(this);
  registerControl(1003, list_);
  list_->setMinimumSize(200, 240);
  layout->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  side->addWidget(label(this, "&Data :"));
  date_ = MakeDateGroup(this, 1000, side);
  auto* grid = new QGridLayout;
  side->addLayout(grid);
  switch (resourceId) {
    case 106: {
      shares_ = new CountEdit(this, false, 1, 1000000000, 6, 6);
      addValidated(200, shares_);
      addRow(grid, this, "&Liczba nowych akcji :", shares_, label(this, "mln sztuk"));
      percent_ = new RealEdit(this, true, 0, 100, 1, 0);
      addValidated(201, percent_);
      addRow(grid, this, "Akcje w &obrocie po emisji :", percent_, label(this, "%"));
      amount_ = addPriceRow(this, grid, 202, "Cena &emisyjna :", true);
      break;
    }
    case 108:
      // Starts at 2, because a split of 1 to 1 would change nothing.
      whole_ = new WholeEdit(this, false, 2, 200);
      addValidated(200, whole_);
      addRow(grid, this, "&Split 1 :", whole_);
      break;
    case 109: {
      // A dividend must be given and has a minimum above zero, unlike the issue prices, which may
      // stay empty.
      amount_ = addPriceRow(this, grid, 200, "&Dywidenda na akcję :", false, 0.005L);
      break;
    }
    case 110:
      percent_ = new RealEdit(this, false, 0, 100, 1, 0);
      addValidated(200, percent_);
      addRow(grid, this, "Akcje w &obrocie :", percent_, label(this, "%"));
      break;
    case 114: {
      whole_ = new WholeEdit(this, false, 1, 100);
      whole2_ = new WholeEdit(this, false, 1, 100);
      addValidated(200, whole_);
      addValidated(201, whole2_);
      auto* ratio = new QHBoxLayout;
      ratio->addWidget(whole_);
      ratio->addWidget(label(this, ":"));
      ratio->addWidget(whole2_);
      auto* ratioBox = new QWidget(this);
      ratioBox->setLayout(ratio);
      addRow(grid, this, "&Stosunek :", ratioBox);
      amount_ = addPriceRow(this, grid, 202, "Cena &emisyjna :", true);
      break;
    }
    // Dialogs 113 and 115 need nothing beyond the company and the date.
    default: break;
  }
  side->addStretch(1);
  side->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                 {kIdCancel, QStringLiteral("&Anuluj")},
                                 {kIdHelp, QStringLiteral("&Pomoc")}}));
  list_->setList(list);
  list_->select(record->company);
  date_->setDate(record->event.date);
  // An existing event stays with its company, so the list is locked and only the values can
  // change.
  if (record->editing) {
    list_->setEnabled(false);
    showValues(record->event);
  }
}

void EventDialog::showValues(const CompanyEvent& event) {
  switch (resourceId()) {
    case 106:
      shares_->setValue(event.shares);
      percent_->setValue(event.circulationPercent);
      amount_->setValue(event.issuePrice);
      break;
    case 108: whole_->setValue(event.splitRatio); break;
    case 109: amount_->setValue(event.dividend); break;
    case 110: percent_->setValue(event.circulationPercent); break;
    case 114:
      whole_->setValue(event.rightsRatioA);
      whole2_->setValue(event.rightsRatioB);
      amount_->setValue(event.issuePrice);
      break;
    default: break;
  }
}

bool EventDialog::checkDialog(QWidget** focus) {
  // While editing, the company comes from the record, whatever row the disabled list shows.
  InstrumentNo chosen = record_->editing ? record_->company : list_->selected();
  if (chosen < kFirstCompany) {
    ShowStatus(122, true);
    *focus = list_;
    return false;
  }
  const std::vector<CompanyEvent>& events = eventsOf(db_, chosen);
  DayNo date = date_->date();
  // The index of the edited event is handed to the date rules so that it can be left out of them;
  // a new event has none, hence -1.
  int skip = record_->editing ? record_->index : -1;
  // The rule functions answer with the number of the message to show, and 0 means the date is
  // accepted.
  int message = 0;
  switch (resourceId()) {
    case 114: message = checkNewRightsDate(events, date); break;
    case 115: message = checkRightsLeaveDate(events, date); break;
    default: message = checkEventDate(events, kindOf(resourceId()), date, skip); break;
  }
  if (message != 0) {
    // The id 1000 focused below is the first of the three date combos.
    ShowStatus(message, true);
    *focus = control(1000);
    return false;
  }
  bool confirmed = true;
  // A new departure from the floor always asks. An edited one asks only when it moves earlier:
  // from day 200 to 180 brings question 723, from 200 to 220 brings none.
  if (resourceId() == 113) {
    bool movedEarlier = record_->editing && date < record_->event.date;
    if (!record_->editing) {
      confirmed = Confirm(this, 715, nameOf(db_, chosen));
    } else if (movedEarlier) {
      confirmed = Confirm(this, 723, nameOf(db_, chosen));
    }
  } else if (resourceId() == 115) {
    // The question names the rights and not the company: setting the lowest bit turns 10 into 11
    // and leaves 11 as it is.
    confirmed = Confirm(this, 716, nameOf(db_, static_cast<InstrumentNo>(chosen | 1)));
  }
  if (!confirmed) {
    reject();
    return false;
  }
  return true;
}

void EventDialog::transfer() {
  // Read before the event is overwritten, as the last step compares the new date with it.
  DayNo oldDate = record_->event.date;
  if (!record_->editing) record_->company = list_->selected();
  CompanyEvent& event = record_->event;
  event.kind = kindOf(resourceId());
  event.date = date_->date();
  // Writes only the fields this dialog has; the other fields of the event keep what the caller put
  // there.
  switch (resourceId()) {
    case 106:
      event.shares = shares_->value();
      event.circulationPercent = percent_->value();
      event.issuePrice = amount_->value();
      break;
    case 108: event.splitRatio = whole_->value(); break;
    case 109: event.dividend = amount_->value(); break;
    case 110: event.circulationPercent = percent_->value(); break;
    case 114:
      event.rightsRatioA = whole_->value();
      event.rightsRatioB = whole2_->value();
      event.issuePrice = amount_->value();
      break;
    default: break;
  }
  // Only an edited departure has an earlier date to compare with, so a new one leaves the flag
  // alone.
  if (resourceId() == 113 && record_->editing)
    record_->flags.leaveMovedEarlier = event.date < oldDate;
}

// ---- 111 ----

DeleteCompanyDialog::DeleteCompanyDialog(QWidget* parent, const InstrumentList* list,
                                         InstrumentNo* company)
    : MeronDialog(parent, 111, QStringLiteral("Całkowite usunięcie spółki")), company_(company) {
  auto* layout = new QVBoxLayout(this);
  list_ = new InstrumentListBox(this);
  registerControl(200, list_);
  list_->setMinimumSize(220, 240);
  layout->addWidget(list_, 1);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&Skasuj")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  list_->setList(list);
  list_->select(*company);
}

// This dialog has no checkDialog and transfer, so the test, the question and the handing over of
// the result all happen here. *company_ is written only after the user agreed, so a declined
// question leaves the caller's number unchanged.
void DeleteCompanyDialog::okPressed() {
  InstrumentNo chosen = list_->selected();
  if (chosen < kFirstCompany) {
    ShowStatus(122, true);
    return;
  }
  if (!Confirm(this, 714, list_->rowText(list_->selectedRow()).toStdString())) {
    reject();
    return;
  }
  *company_ = chosen;
  accept();
}

// ---- 116 ----

RightsEditDialog::RightsEditDialog(QWidget* parent, const Database* db, EventRecord* record)
    : ValidatingDialog(parent, 116, QStringLiteral("Prawa poboru - edycja danych")),
      db_(db),
      record_(record) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label(this, "Data &wejścia na parkiet :"));
  start_ = MakeDateGroup(this, 200, layout);
  quoted_ = new QRadioButton(QStringLiteral("&Prawa poboru są na parkiecie"), this);
  left_ = new QRadioButton(QStringLiteral("P&rawa poboru zeszły z parkietu dnia ..."), this);
  registerControl(210, quoted_);
  registerControl(211, left_);
  auto* group = new QButtonGroup(this);
  group->addButton(quoted_);
  group->addButton(left_);
  layout->addWidget(quoted_);
  layout->addWidget(left_);
  end_ = MakeDateGroup(this, 203, layout);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  ratioA_ = new WholeEdit(this, false, 1, 100);
  ratioB_ = new WholeEdit(this, false, 1, 100);
  addValidated(206, ratioA_);
  addValidated(207, ratioB_);
  addRow(grid, this, "&Stosunek :", ratioA_);
  addRow(grid, this, ":", ratioB_);
  price_ = addPriceRow(this, grid, 208, "Cena &emisyjna :", true);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  const CompanyEvent& event = record->event;
  start_->setDate(event.date);
  bool hasEnd = event.rightsEnd != kNoDate;
  // Without an end the combos show today as a starting point only: they are disabled, and endDate
  // gives kNoDate until the second button is checked.
  end_->setDate(hasEnd ? event.rightsEnd : today());
  // Set by hand because the toggled signal is connected only after the first setChecked.
  end_->setEnabled(hasEnd);
  (hasEnd ? left_ : quoted_)->setChecked(true);
  connect(left_, &QRadioButton::toggled, this, [this](bool on) { end_->setEnabled(on); });
  ratioA_->setValue(event.rightsRatioA);
  ratioB_->setValue(event.rightsRatioB);
  price_->setValue(event.issuePrice);
}

// The one place that decides whether the end counts; checkDialog and transfer both use it, so a
// date left in disabled combos is never stored.
DayNo RightsEditDialog::endDate() const { return left_->isChecked() ? end_->date() : kNoDate; }

bool RightsEditDialog::checkDialog(QWidget** focus) {
  const std::vector<CompanyEvent>& events = eventsOf(db_, record_->company);
  DayNo start = start_->date();
  DayNo end = endDate();
  // The tests run in order and the first message found wins: the start against the other events,
  // the start against the end, then the end against the other events.
  int message = checkEditedRightsStart(events, record_->index, start);
  // Equal days are refused too: a start and an end both on day 50 give message 160.
  if (message == 0 && end != kNoDate && start >= end) message = 160;
  if (message == 0) message = checkEditedRightsEnd(events, record_->index, end);
  if (message != 0) {
    // Message 160 and those from 165 on concern the end, so the focus goes to its first combo,
    // 203; the others send it to the start at 200.
    ShowStatus(message, true);
    *focus = control(message == 160 || message >= 165 ? 203 : 200);
    return false;
  }
  const CompanyEvent& old = record_->event;
  bool startLater = start > old.date;
  // True when the end is new or moves earlier: none to day 300 and 300 to 280 count, while 300 to
  // 310 or taking the end away does not. Together with a later start this catches the edits that
  // shorten the range, and only those ask.
  bool endChanged = end != kNoDate && (old.rightsEnd == kNoDate || end < old.rightsEnd);
  if ((startLater || endChanged) &&
      !Confirm(this, 725, nameOf(db_, static_cast<InstrumentNo>(record_->company | 1)))) {
    reject();
    return false;
  }
  return true;
}

void RightsEditDialog::transfer() {
  CompanyEvent& event = record_->event;
  DayNo start = start_->date();
  DayNo end = endDate();
  // Repeats the comparison from checkDialog, which does not keep its result, so the two must stay
  // alike. It has to stand before the assignments, while event still holds the old dates.
  bool startLater = start > event.date;
  bool endChanged = end != kNoDate && (event.rightsEnd == kNoDate || end < event.rightsEnd);
  record_->flags.rightsRangeChanged = startLater || endChanged;
  event.date = start;
  event.rightsEnd = end;
  event.rightsRatioA = ratioA_->value();
  event.rightsRatioB = ratioB_->value();
  event.issuePrice = price_->value();
}

}  // namespace meron
