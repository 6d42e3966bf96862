/*
 * Lets the user enter a company's financial figures by month, quarter or half-year and stores each
 * period as one record. The dialog builds fields for the chosen period length, each tied to an
 * index in the record; load() fills them from the stored period, and save() validates them, lays
 * them over the loaded record and writes the whole. Moving to another period or closing first asks
 * about unsaved edits. On the half-year pages the net profit stands in three fields of which one
 * is written, so syncRepeats() has to run before a page change or a save. The task picks the
 * company, opens the dialog and reports whether anything was saved.
 */
#include "dialogs/financial_entry_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "db/company.h"
#include "db/database.h"
#include "db/financial_items.h"
#include "db/financial_store.h"
#include "db/statement_checks.h"
#include "dialogs/company_dialogs.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

// Thousands of złoty with three decimals: millions of old złoty, thousands of new.
constexpr CurrencyFormat kAmountOldZloty{3, 3};
constexpr CurrencyFormat kAmountNewZloty{3, 0};
// Used with both signs as the limits of each field: ten digits before the decimal point and three
// after, which is also the width addField() measures.
constexpr Real kMostAmount = 9999999999.999L;

constexpr int kIdNext = 201;
constexpr int kIdPrevious = 202;
constexpr int kIdClose = 204;
constexpr int kIdSave = 205;

struct Row {
  int index;
  const char* caption;
};

constexpr int M(int nn) { return monthlyValue(nn); }
constexpr int K(int nn) { return quarterlyValue(nn); }

// Lists the rows in screen order, with monthly values set among the quarterly ones, so a row's
// position says nothing about its index. The same index means different things in the two tables:
// K(3) is "Zob. długoterm." for an enterprise and "- bieżące" for a bank. The tables are static,
// so the returned reference stays valid.
const std::vector<Row>& quarterlyRows(bool bank) {
  static const std::vector<Row> enterprise = {{K(0), "Majątek obrotowy"},
                                              {K(1), "- zapasy"},
                                              {K(2), "- należności"},
                                              {K(3), "Zob. długoterm."},
                                              {K(4), "Zob. krótkoterm."},
                                              {K(5), "Nakłady inwestycyjne"},
                                              {M(0), "Przychody ze sprzedaży netto"},
                                              {K(6), "Koszt wytworzenia produkcji"},
                                              {K(7), "Przychody finansowe"},
                                              {K(8), "Koszty finansowe"},
                                              {K(9), "- odsetki od kredytów i pożyczek"},
                                              {K(10), "Zysk z działalności"},
                                              {K(11), "Zysk ze zdarzeń nadzwyczajnych"},
                                              {M(1), "Zysk przed opodatkowaniem (brutto)"},
                                              {K(12), "Podatek dochodowy"},
                                              {K(13), "Inne podatki z tytułu zysków"},
                                              {M(2), "Zysk netto"}};
  static const std::vector<Row> banks = {{K(0), "Gotówka, konta NBP"},
                                         {K(1), "Pożyczki dla instytucji"},
                                         {K(2), "Pożyczki dla klientów"},
                                         {K(3), "- bieżące"},
                                         {K(4), "- terminowe"},
                                         {K(5), "Zobow. wobec instytucji"},
                                         {K(6), "Zobow. wobec klientów"},
                                         {K(7), "- bieżące"},
                                         {K(8), "- terminowe"},
                                         {M(0), "Przychody z tytułu odsetek"},
                                         {K(9), "Odsetki i podobne koszty"},
                                         {K(10), "Przychody z akcji i udz. partyc."},
                                         {K(11), "Dochody z tytułu prowizji"},
                                         {K(12), "Koszty prowizji"},
                                         {K(13), "Wynik na operacjach finans."},
                                         {K(14), "Wynik na działaln. operacyjnej"},
                                         {K(15), "Koszty operacyjne"},
                                         {K(16), "Zwiększenie rezerw"},
                                         {M(1), "Zysk przed opodatkowaniem"},
                                         {K(17), "Podatek dochodowy"},
                                         {K(18), "Inne podatki z tytułu zysków"},
                                         {M(2), "Zysk netto"}};
  return bank ? banks : enterprise;
}

// The control of a record index: M at 210, K at 220, H as the layout places it.
int controlOf(int index, bool bank) {
  if (index < kFirstQuarterlyIndex) return 210 + index;
  if (index < kFirstHalfYearIndex) return 220 + index - kFirstQuarterlyIndex;
  const int h = index - kFirstHalfYearIndex;
  if (!bank) return 240 + h;
  // For a bank the first 21 half-year values take 268 to 288 and the rest start again at 240: h =
  // 20 gives 288, h = 21 gives 240. The ids from 289 stay free for the repeats.
  return h <= 20 ? 268 + h : 240 + h - 21;
}

// The M2 repeats of the sources-and-uses page (2) and the profit-and-loss page (3).
int repeatOf(int page, bool bank) {
  // Any page but 2 is treated as page 3, so callers must keep page 1 out; its net profit is the
  // plain control 212.
  if (page == 2) return bank ? 289 : 293;
  return bank ? 290 : 294;
}

QString fromText(int textId) { return QString::fromStdString(LoadText(textId)); }

// Text 727 + 2u (+1 when closing): the save question of the period unit.
int saveQuestionText(int months, bool closing) {
  // A month gives 727 or 728, a quarter 729 or 730, and any other length 731 or 732, the higher
  // number being the question on closing.
  const int unit = months == 1 ? 0 : months == 3 ? 1 : 2;
  return 727 + 2 * unit + (closing ? 1 : 0);
}

}  // namespace

// One class serves two questions: whether to accept figures that don't add up (mismatch), and
// whether to save before leaving. The answer starts as the one that changes nothing: No for the
// first, Cancel for the second.
FinancialQuestionDialog::FinancialQuestionDialog(QWidget* parent, bool mismatch,
                                                 const QString& text)
    : MeronDialog(
          parent, mismatch ? 136 : 135,
          mismatch ? QStringLiteral("MERON - Dane do korekty") : QStringLiteral("Dane finansowe")),
      answer_(mismatch ? kAnswerNo : kAnswerCancel) {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  registerControl(200, label);
  layout->addWidget(label);
  if (mismatch)
    layout->addWidget(new QLabel(
        QStringLiteral("  Czy akceptujesz zapis danych we wprowadzonej postaci ?"), this));
  QHBoxLayout* row = mismatch ? makeButtonRow({{kAnswerNo, QStringLiteral("&Nie")},
                                               {kAnswerYes, QStringLiteral("&Tak")},
                                               {kAnswerAlways, QStringLiteral("&Zawsze Tak")}})
                              : makeButtonRow({{kAnswerYes, QStringLiteral("&Tak")},
                                               {kAnswerNo, QStringLiteral("&Nie")},
                                               {kAnswerCancel, QStringLiteral("&Anuluj")}});
  layout->addLayout(row);
  for (int id : {kAnswerYes, kAnswerNo, kAnswerCancel, kAnswerAlways}) {
    auto* button = control<QPushButton>(id);
    // The loop tries all four answers, but each variant has only three of the buttons.
    if (button == nullptr) continue;
    // Cancel of the save question is an answer too, not the dialog's own reject.
    button->disconnect(this);
    connect(button, &QPushButton::clicked, this, [this, id] {
      answer_ = id;
      accept();
    });
  }
  // Enter refuses doubtful figures in one variant and saves the edits in the other.
  control<QPushButton>(mismatch ? kAnswerNo : kAnswerYes)->setDefault(true);
}

namespace {

// Closing the question without pressing a button counts as No to a mismatch and as Cancel to a
// save, so nothing is stored or lost by it.
int ask(QWidget* parent, bool mismatch, const QString& text) {
  FinancialQuestionDialog question(parent, mismatch, text);
  if (RunDialog(question) != 1) return mismatch ? kAnswerNo : kAnswerCancel;
  return question.answer();
}

}  // namespace

// The company must exist, since the initializers already use it for the title, the dialog number
// and bank_. The task checks this in prepare().
FinancialDataDialog::FinancialDataDialog(QWidget* parent, Database& db, InstrumentNo company,
                                         int months, int period)
    : MeronDialog(parent,
                  months == 1   ? 130
                  : months == 3 ? (db.company(company)->isBank() ? 132 : 131)
                                : (db.company(company)->isBank() ? 134 : 133),
                  QString::fromStdString(db.company(company)->name()) + QStringLiteral(" - ") +
                      fromText(months == 1   ? 442
                               : months == 3 ? 443
                                             : 444)),
      db_(db),
      company_(company),
      months_(months),
      bank_(db.company(company)->isBank()),
      lastPeriod_(lastOfferedMonth() / months),
      buffer_(blankFinancialRecord()) {
  // Period numbers start at 0, and the last one is the period holding the last offered month:
  // month 100 lies in quarter 100 / 3 = 33 and half-year 100 / 6 = 16. A starting period outside
  // this range moves to the nearer end.
  period_ = std::clamp(period, 0, lastPeriod_);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* previous = new QPushButton(QStringLiteral("<"), this);
  auto* label = new QLabel(this);
  auto* next = new QPushButton(QStringLiteral(">"), this);
  registerControl(kIdPrevious, previous);
  registerControl(200, label);
  registerControl(kIdNext, next);
  // Push buttons in a dialog are auto-default, so without this Enter in a field could press an
  // arrow and change the period.
  for (QPushButton* button : {previous, next}) button->setAutoDefault(false);
  label->setMinimumWidth(180);
  label->setAlignment(Qt::AlignCenter);
  head->addWidget(previous);
  head->addWidget(label);
  head->addWidget(next);
  head->addStretch(1);
  auto* unit = new QLabel(QString::fromStdString(amountCaption()), this);
  registerControl(203, unit);
  head->addWidget(unit);
  layout->addLayout(head);
  connect(previous, &QPushButton::clicked, this, [this] { moveBy(-1); });
  connect(next, &QPushButton::clicked, this, [this] { moveBy(1); });

  if (months_ == 6) {
    auto* choice = new QHBoxLayout;
    const char* names[] = {"Bilans", "Rachunek przepływów finansowych", "Rachunek zysków i strat"};
    // Pages count from 1 because page 0 marks fields that are never shown.
    for (int p = 1; p <= 3; ++p) {
      auto* radio = new QRadioButton(QString::fromUtf8(names[p - 1]), this);
      registerControl(205 + p, radio);
      pages_[p] = radio;
      choice->addWidget(radio);
      connect(radio, &QRadioButton::clicked, this, [this, p] { showPage(p); });
    }
    layout->addLayout(choice);
  }

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  if (months_ == 1)
    buildMonthly();
  else if (months_ == 3)
    buildQuarterly();
  else
    buildHalfYear();
  // The pages share the grid's cells: only one page is shown at a time.
  for (const auto& [id, field] : fields_) {
    // These fields belong to the dialog but to no layout; left visible, they would lie over its
    // top left corner.
    if (field.page == 0) {
      field.edit->hide();
      field.label->hide();
      continue;
    }
    // Each column of fields takes two grid columns, label then edit: field column 1 uses grid
    // columns 2 and 3.
    grid->addWidget(field.label, field.row, field.column * 2);
    grid->addWidget(field.edit, field.row, field.column * 2 + 1);
  }

  layout->addLayout(makeButtonRow({{kIdSave, QStringLiteral("Zac&howaj")},
                                   {kIdClose, QStringLiteral("&Zamknij")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  connect(control<QPushButton>(kIdSave), &QPushButton::clicked, this, [this] { save(); });
  connect(control<QPushButton>(kIdClose), &QPushButton::clicked, this, [this] { closeAsked(); });
  // The page is set before load(), so any copying by showPage() touches only unfilled fields, and
  // load() then sets all values and clears the modified marks.
  if (months_ == 6) showPage(1);
  load();
}

// Creates the edit with its label and files it under its control id. Labels are registered 100
// higher, so the edit 212 has the label 312.
void FinancialDataDialog::addField(int id, int index, const QString& caption, int page, bool repeat,
                                   int row, int column) {
  Field field;
  field.edit = new MoneyEdit(this, true, -kMostAmount, kMostAmount, kAmountOldZloty,
                             kAmountNewZloty, UseNewZloty());
  field.edit->setMinimumWidth(
      field.edit->fontMetrics().horizontalAdvance(QStringLiteral("-9999999999.999")) + 12);
  field.label = new QLabel(caption, this);
  field.label->setBuddy(field.edit);
  field.index = index;
  field.page = page;
  field.repeat = repeat;
  field.row = row;
  field.column = column;
  registerControl(id, field.edit);
  registerControl(id + 100, field.label);
  fields_[id] = field;
  // Repeats stay out of order_, so save() neither validates nor writes them; their text must first
  // reach the main field through syncRepeats().
  if (!repeat) order_.push_back(id);
}

void FinancialDataDialog::buildMonthly() {
  const char* captions[] = {"Przychody ze sprzedaży netto ...", "Zysk przed opodatkowaniem ....",
                            "Zysk netto .............................."};
  for (int nn = 0; nn < 3; ++nn)
    addField(210 + nn, M(nn), QString::fromUtf8(captions[nn]), 1, false, nn, 0);
}

void FinancialDataDialog::buildQuarterly() {
  int row = 0;
  for (const Row& r : quarterlyRows(bank_))
    addField(controlOf(r.index, bank_), r.index, QString::fromUtf8(r.caption), 1, false, row++, 0);
}

void FinancialDataDialog::buildHalfYear() {
  // Every row of the three statements, left column then right, in the order of the item texts.
  std::vector<StatementItem> items = statementItems(bank_);
  // A stable sort is needed: it compares only statement and side, and the rows within one column
  // must keep the order they came in.
  std::stable_sort(items.begin(), items.end(), [](const StatementItem& a, const StatementItem& b) {
    if (a.statement != b.statement) return a.statement < b.statement;
    return a.right < b.right;
  });
  std::map<int, int> rowsUsed;  // statement * 2 + column -> rows so far
  for (const StatementItem& item : items) {
    // An item without a record index gets no field and takes up no row.
    if (item.index < 0) continue;
    const int page = item.statement + 1;
    // Net profit on a page other than the first needs an id of its own; with the shared id it
    // would replace the first page's entry in fields_.
    const bool repeat = item.index == M(2) && page != 1;
    const int id = repeat ? repeatOf(page, bank_) : controlOf(item.index, bank_);
    const int column = item.right ? 1 : 0;
    // Each column of each statement counts its own rows, so both sides start at the top. Statement
    // 1 on the right has the key 1 * 2 + 1 = 3.
    int& row = rowsUsed[item.statement * 2 + column];
    addField(id, item.index, QString::fromStdString(item.caption), page, repeat, row++, column);
  }
  // The quarterly values no page shows keep their stored figures in hidden fields.
  const int quarterly = bank_ ? 19 : 14;
  for (int nn = 0; nn < quarterly; ++nn)
    if (fields_.count(controlOf(K(nn), bank_)) == 0)
      addField(controlOf(K(nn), bank_), K(nn), QString(), 0, false, 0, 0);
  for (int nn = 0; nn < 3; ++nn)
    if (fields_.count(210 + nn) == 0) addField(210 + nn, M(nn), QString(), 0, false, 0, 0);
  // Fields are validated by record index, so with several bad entries the focus goes to the lowest
  // index, not to the first on screen.
  std::sort(order_.begin(), order_.end(),
            [this](int a, int b) { return fields_.at(a).index < fields_.at(b).index; });
}

int FinancialDataDialog::helpContext() const {
  return months_ == 1 ? 1223 : months_ == 3 ? 1224 : 1225;
}

MoneyEdit* FinancialDataDialog::edit(int id) const {
  auto found = fields_.find(id);
  return found == fields_.end() ? nullptr : found->second.edit;
}

// A period is stored under its last month, counted from 0: quarter 2 gives 3 * 2 + 2 = 8,
// half-year 1 gives 11, and a month gives itself.
int FinancialDataDialog::recordMonth(int period) const { return months_ * period + months_ - 1; }

void FinancialDataDialog::load() {
  // Blanking the buffer first keeps figures of the previous period from remaining in it.
  buffer_ = blankFinancialRecord();
  FinancialStore& store = db_.company(company_)->financials();
  store.readMonth(recordMonth(period_), &buffer_);
  // Hidden fields and repeats are filled too, each by its index, so the three net profit fields
  // start out equal.
  for (auto& [id, field] : fields_)
    field.edit->setValue(buffer_[static_cast<std::size_t>(field.index)]);
  // Loaded figures are no edits; with the marks cleared, anyModified() answers for what was
  // changed after loading.
  clearModified();
  std::string label = months_ == 1   ? monthLabel(static_cast<MonthNo>(period_), false)
                      : months_ == 3 ? quarterLabel(static_cast<QuarterNo>(period_), false)
                                     : halfYearLabel(static_cast<HalfYearNo>(period_), false);
  control<QLabel>(200)->setText(QString::fromStdString(label));
  control(kIdPrevious)->setEnabled(period_ > 0);
  control(kIdNext)->setEnabled(period_ < lastPeriod_);
}

// Repeats are looked at too, so a net profit typed on page 2 or 3 counts even before it is copied
// to the main field.
bool FinancialDataDialog::anyModified() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const auto& entry) { return entry.second.edit->isModified(); });
}

void FinancialDataDialog::clearModified() {
  for (auto& [id, field] : fields_) field.edit->setModified(false);
}

// True means the current period may be left. Yes allows it only if the save succeeds, so an
// invalid field or a refused check keeps the user here; No gives up the edits; Cancel stays.
bool FinancialDataDialog::leaveAllowed(int textId) {
  if (!anyModified()) return true;
  switch (ask(this, false, fromText(textId))) {
    case kAnswerYes: return save();
    case kAnswerNo: return true;
    default: return false;
  }
}

void FinancialDataDialog::moveBy(int step) {
  const int target = period_ + step;
  // Tested before the save question, so nobody is asked about a move that can't happen.
  if (target < 0 || target > lastPeriod_) return;
  if (!leaveAllowed(saveQuestionText(months_, false))) return;
  period_ = target;
  // This also overwrites any edits the user chose not to save.
  load();
}

void FinancialDataDialog::closeAsked() {
  if (!leaveAllowed(saveQuestionText(months_, true))) return;
  // One saved period is enough for Accepted, even if later edits were dropped.
  done(saved_ ? QDialog::Accepted : QDialog::Rejected);
}

// Copies net profit from the field of the page on show to the other two. Only that field can have
// been typed in since the last copy, so it is the one to trust.
void FinancialDataDialog::syncRepeats() {
  if (months_ != 6) return;
  MoneyEdit* source = page_ == 1 ? edit(212) : edit(repeatOf(page_, bank_));
  for (MoneyEdit* copy : {edit(212), edit(repeatOf(2, bank_)), edit(repeatOf(3, bank_))}) {
    if (copy == source) continue;
    // The text is copied, not the value, so an entry that isn't valid yet also reaches the main
    // field, where save() validates it.
    copy->setText(source->text());
    copy->setModified(source->isModified());
  }
}

void FinancialDataDialog::showPage(int page) {
  if (months_ != 6) return;
  // Must run while page_ still names the page being left. After the assignment below, the new
  // page's older text would be copied over what was just typed.
  if (page != page_) syncRepeats();
  page_ = page;
  for (auto& [id, field] : fields_) {
    const bool shown = field.page == page;
    field.edit->setVisible(shown);
    field.label->setVisible(shown);
  }
  // Needed when focusField() changes the page without a click. setChecked() doesn't emit clicked,
  // so this doesn't call back into showPage().
  pages_.at(page)->setChecked(true);
}

void FinancialDataDialog::focusField(int id) {
  const Field& field = fields_.at(id);
  // A field on a page not shown can't take the focus, so its page comes up first.
  if (months_ == 6 && field.page != 0) showPage(field.page);
  field.edit->setFocus();
  field.edit->selectAll();
}

int FinancialDataDialog::controlOfTotal(int index) const {
  // The balance-sheet profit is the total of the profit-and-loss page.
  if (index == M(2)) return repeatOf(3, bank_);
  return controlOf(index, bank_);
}

// Goes through the checks in order and asks about each one that fails. Yes moves on to the next
// check, Always accepts all the rest for this save only, and anything else stops the save. With
// three failures, Yes then Always means two questions instead of three.
bool FinancialDataDialog::runChecks(const FinancialRecord& record) {
  for (const StatementCheck& check : statementChecks(bank_)) {
    if (checkPasses(check, record)) continue;
    QApplication::beep();
    // The doubtful total is brought into view before the question, and the focus is already set
    // there if the user refuses.
    focusField(controlOfTotal(check.total));
    const int answer = ask(this, true, fromText(check.textId));
    if (answer == kAnswerAlways) return true;
    if (answer != kAnswerYes) return false;
  }
  return true;
}

bool FinancialDataDialog::save() {
  // Comes first because the loops below read only the main net profit field, not its repeats.
  syncRepeats();
  // All fields are validated before any value is read, so one bad entry stops the save with
  // nothing stored.
  for (int id : order_) {
    if (fields_.at(id).edit->validate()) continue;
    focusField(id);
    return false;
  }
  // Starting from the loaded record keeps values that have no field here: monthly entry replaces
  // three figures and writes the others back as they were read.
  FinancialRecord record = buffer_;
  for (int id : order_)
    record[static_cast<std::size_t>(fields_.at(id).index)] = fields_.at(id).edit->value();
  if (months_ == 6 && !runChecks(record)) return false;
  if (months_ == 6 && !bank_) {
    // Two quarterly values the half-year pages have no field for follow from their parts.
    auto derive = [&record](int target, int a, int b, int signOfB) {
      const Real x = record[static_cast<std::size_t>(halfYearValue(a))];
      const Real y = record[static_cast<std::size_t>(halfYearValue(b))];
      const bool hasX = x != kMissingValue, hasY = y != kMissingValue;
      // A single missing part counts as 0, but with both missing the target keeps its value. For a
      // sign of -1, parts 20 and 5 give 15, and a missing first part with 5 gives -5.
      if (!hasX && !hasY) return;
      record[static_cast<std::size_t>(target)] = (hasX ? x : 0) + (hasY ? signOfB * y : 0);
    };
    derive(K(7), 47, 48, 1);
    derive(K(11), 51, 52, -1);
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Status stored = db_.company(company_)->financials().storeMonth(recordMonth(period_), record);
  QApplication::restoreOverrideCursor();
  // After a failure the buffer and the modified marks stay as they were, so leaving still asks and
  // the save can be tried again.
  if (!stored.ok()) {
    ShowStatus(stored.textId(), true);
    return false;
  }
  // The stored record becomes the base for the next save of this period.
  buffer_ = record;
  clearModified();
  saved_ = true;
  return true;
}

namespace {

// Commands 148, 149, 150: the company, then the entry of its periods.
class FinancialEntryTask : public DatabaseTask {
 public:
  FinancialEntryTask(MaintenanceContext& context, int months)
      : DatabaseTask(context), months_(months) {}

  bool prepare() override {
    company_ = context().chooseFinancialCompany(months_);
    // Any number below the first company means none was chosen, and the command ends as cancelled.
    if (company_ < kFirstCompany) {
      ShowStatus(103, false);
      return false;
    }
    if (db().company(company_) == nullptr) FatalError(107);
    return true;
  }

  int run(QWidget* parent) override {
    // Entry opens at the period holding the active date; the dialog itself limits this to the
    // periods it offers.
    const DayNo day = context().settings().activeDate();
    const int period = months_ == 1   ? monthNo(day)
                       : months_ == 3 ? quarterNo(day)
                                      : halfYearNo(day);
    std::unique_ptr<FinancialDataDialog> dialog;
    if (months_ == 1)
      dialog = std::make_unique<MonthlyDataDialog>(parent, db(), company_, period);
    else if (months_ == 3)
      dialog = std::make_unique<QuarterlyDataDialog>(parent, db(), company_, period);
    else
      dialog = std::make_unique<HalfYearDataDialog>(parent, db(), company_, period);
    saved_ = RunDialog(*dialog) == 1;
    // Closing without a save is no cancelled command: the dialog itself said all there was.
    return 1;
  }

  // The dialog stored each period as it was saved; the command only reports and refreshes.
  Outcome store() override {
    Outcome outcome;
    outcome.stored = saved_;
    return outcome;
  }

  // Names the company, since one run of the command edits the periods of that company alone.
  ChangedObject changed() const override { return {company_, 0, 0}; }

 private:
  int months_;
  InstrumentNo company_ = kNoInstrument;
  bool saved_ = false;
};

}  // namespace

void RegisterFinancialEntryTasks() {
  // Each command differs only in its period length in months, which the factory captures by value
  // because it runs after this loop has ended.
  for (auto [command, months] : {std::pair{148, 1}, std::pair{149, 3}, std::pair{150, 6}})
    RegisterMaintenanceDialog(command, [months](MaintenanceContext& context) {
      return std::make_unique<FinancialEntryTask>(context, months);
    });
}

}  // namespace meron
