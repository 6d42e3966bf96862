/*
 * Edits one session directly in the caller's SessionEntry, without a working copy. Selecting a
 * list line loads its quotation into the editor, and accepting writes it back, flags it and moves
 * on to the next instrument. Number and date changes go into the entry at once, while the indices
 * and the order count wait for transfer(). The date also decides which instruments are listed, so
 * changing it can refill the list and clear the editor. The entry and the change flag belong to
 * the caller and must outlive the dialog.
 */
#include "dialogs/session_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/database.h"
#include "dialogs/company_dialogs.h"
#include "platform/window_message.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "util/quote_note.h"

namespace meron {

namespace {

constexpr CurrencyFormat kQuotePriceOld{1, 3};
constexpr CurrencyFormat kQuotePriceNew{2, 0};
constexpr CurrencyFormat kTurnoverOld{3, 9};
constexpr CurrencyFormat kTurnoverNew{4, 6};

QLabel* label(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

}  // namespace

QuoteListBox::QuoteListBox(QWidget* parent, const SessionEntry* entry)
    : InstrumentListBox(parent, 9), entry_(entry) {}

// The index counts in the instrument list, not in the rows shown, which also include headings.
QStringList QuoteListBox::columns(int index) const {
  const QuoteRecord& quote = entry_->quotes[static_cast<size_t>(index)];
  return {QString::fromStdString(formatAmount(quote.price, 3, 0, false)),
          QString::fromStdString(formatAmount(quote.turnover, 9, 6, false)),
          QString::fromStdString(noteText(quote.note))};
}

void QuoteListBox::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  InstrumentListBox::drawItemContent(surface, rect, item);
  int index = listIndexOfRow(item);
  // A heading row has no instrument and gets no figures.
  if (index < 0) return;
  QStringList texts = columns(index);
  // With right alignment the x position is the right edge: for a line starting at 2, the price
  // ends at 212 and the turnover at 312. Alignment returns to the left before the note, whose text
  // starts at its x position.
  surface.setTextAlign(kAlignRight);
  surface.text(rect.left() + 210, rect.top(), texts[0]);
  surface.text(rect.left() + 310, rect.top(), texts[1]);
  surface.setTextAlign(kAlignLeft);
  surface.text(rect.left() + 390, rect.top(), texts[2]);
}

SessionDialog::SessionDialog(QWidget* parent, Database* db, SessionEntry* entry, Form form,
                             bool* changed, DayNo activeDay)
    : ValidatingDialog(parent, 117, QString()),
      db_(db),
      entry_(entry),
      form_(form),
      changed_(changed) {
  // Read once, so that the edits and their unit labels agree on the currency.
  bool newZloty = UseNewZloty();
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  layout->addLayout(top);

  number_ = new WholeEdit(this, false, 1, kMaxSession);
  // The number is display alone; the arrows change it through stepNumber().
  number_->setEnabled(false);
  registerControl(203, number_);
  auto* up = new ArrowButton(this, ArrowButton::kUp);
  auto* down = new ArrowButton(this, ArrowButton::kDown);
  registerControl(205, up);
  registerControl(206, down);
  connect(up, &QPushButton::clicked, this, [this] { stepNumber(true); });
  connect(down, &QPushButton::clicked, this, [this] { stepNumber(false); });
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(number_);
  numberRow->addWidget(up);
  numberRow->addWidget(down);
  top->addWidget(label(this, "Nu&mer sesji :"), 0, 0);
  top->addLayout(numberRow, 0, 1);

  top->addWidget(label(this, "&Data sesji :"), 1, 0);
  auto* dateRow = new QVBoxLayout;
  date_ = MakeDateGroup(this, 200, dateRow);
  top->addLayout(dateRow, 1, 1);
  weekday_ = new QLabel(this);
  registerControl(204, weekday_);
  top->addWidget(label(this, "Dzień tygodnia :"), 2, 0);
  top->addWidget(weekday_, 2, 1);

  wig_ = new RealEdit(this, true, 0, 10000000, 1, 0);
  wig20_ = new RealEdit(this, true, 0, 10000000, 1, 0);
  orders_ = new CountEdit(this, true, 0, 1000000000, 3, 3);
  addValidated(207, wig_);
  addValidated(208, wig20_);
  addValidated(209, orders_);
  top->addWidget(label(this, " &WIG :"), 0, 2);
  top->addWidget(wig_, 0, 3);
  top->addWidget(label(this, " WI&G20 :"), 1, 2);
  top->addWidget(wig20_, 1, 3);
  top->addWidget(label(this, "&Liczba zleceń :"), 2, 2);
  top->addWidget(orders_, 2, 3);
  top->addWidget(label(this, " tys."), 2, 4);

  // Each caption stands over its column, the unit under it: the list draws the price
  // right-aligned at 210 pixels and the turnover at 310 from a line's left edge.
  auto* captions = new QGridLayout;
  auto* turnoverUnit = new UnitLabel(this, 9, 6, newZloty);
  auto* priceUnit = new UnitLabel(this, 3, 0, newZloty);
  registerControl(211, turnoverUnit);
  registerControl(212, priceUnit);
  auto place = [captions](QLabel* caption, int row, int column, int width) {
    caption->setFixedWidth(width);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(caption, row, column);
  };
  // The widths must add up to the list's columns: 210 + 100 = 310. Any spacing would push the
  // second caption off its column.
  captions->setSpacing(0);
  place(label(this, "Kurs"), 0, 0, 210);
  place(priceUnit, 1, 0, 210);
  place(label(this, "Obrót"), 0, 1, 100);
  place(turnoverUnit, 1, 1, 100);
  captions->setColumnStretch(2, 1);
  layout->addLayout(captions);
  list_ = new QuoteListBox(this, entry_);
  // The list draws its lines inside its frame, so the captions are moved right by the frame's
  // width.
  captions->setContentsMargins(list_->frameWidth(), 0, 0, 0);
  registerControl(210, list_);
  list_->setMinimumSize(480, 260);
  layout->addWidget(list_, 1);

  auto* editor = new QGridLayout;
  layout->addLayout(editor);
  name_ = new QLabel(this);
  registerControl(217, name_);
  editor->addWidget(name_, 0, 0, 1, 6);
  price_ = new MoneyEdit(this, true, 0, 10000, kQuotePriceOld, kQuotePriceNew, newZloty);
  turnover_ = new MoneyEdit(this, true, 0, 1000000000, kTurnoverOld, kTurnoverNew, newZloty);
  // These belong to one quotation rather than to the session, so acceptQuote() validates them
  // itself.
  registerControl(213, price_);
  registerControl(215, turnover_);
  auto* priceEditUnit = new UnitLabel(this, 3, 0, newZloty);
  auto* turnoverEditUnit = new UnitLabel(this, 9, 6, newZloty);
  registerControl(214, priceEditUnit);
  registerControl(216, turnoverEditUnit);
  editor->addWidget(label(this, "&Kurs"), 1, 0);
  editor->addWidget(price_, 1, 1);
  editor->addWidget(priceEditUnit, 1, 2);
  editor->addWidget(label(this, "&Obrót"), 1, 3);
  editor->addWidget(turnover_, 1, 4);
  editor->addWidget(turnoverEditUnit, 1, 5);
  notes_ = new QComboBox(this);
  percent_ = new WholeEdit(this, true, 0, 100);
  registerControl(218, notes_);
  registerControl(219, percent_);
  note_ = new NoteSelector(notes_, percent_);
  editor->addWidget(label(this, "&Uwagi"), 2, 0);
  editor->addWidget(notes_, 2, 1);
  editor->addWidget(percent_, 2, 2);
  auto* acceptButton = new QPushButton(QStringLiteral("Akceptacja"), this);
  registerControl(kAcceptButton, acceptButton);
  connect(acceptButton, &QPushButton::clicked, this, [this] { acceptQuote(); });
  editor->addWidget(acceptButton, 2, 4);

  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&Zapisz")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  // Enter accepts the quotation being typed, so a session goes price, turnover, Enter.
  control<QPushButton>(kIdOk)->setDefault(false);
  acceptButton->setDefault(true);

  // The form decides what may move. A new session starts from the proposed number and date, or
  // keeps the entry's own when there is no proposal. An edited session keeps its number, so both
  // arrows are off. In the remaining form the date is fixed and the arrows work within the entry's
  // limits.
  if (form_ == Form::New) {
    setWindowTitle(QString::fromStdString(LoadText(852)));
    SessionProposal proposal = db_->sessions().proposeAfter(activeDay);
    if (proposal.ok) {
      entry_->number = proposal.number;
      entry_->record.date = proposal.date;
    }
  } else if (form_ == Form::Edit) {
    setWindowTitle(QString::fromStdString(FormatText(LoadText(853), int{entry_->number})));
    up->setEnabled(false);
    down->setEnabled(false);
    // Kept before the user can touch the date, because dateChanged() overwrites record.date and
    // transfer() needs the old one to compare.
    entry_->originalDate = entry_->record.date;
  } else {
    setWindowTitle(QString::fromStdString(LoadText(915)));
    date_->setEnabled(false);
  }
  showNumber();
  showDate(entry_->record.date);
  wig_->setValue(entry_->record.wig);
  wig20_->setValue(entry_->record.wig20);
  orders_->setValue(entry_->record.orders);
  // Connected after the first showDate(), so filling the controls is not taken for typing.
  date_->setChangeNotification([this] { dateChanged(); });
  // activated is emitted for a user's choice and not when code sets the index.
  for (QComboBox* part :
       {control<QComboBox>(200), control<QComboBox>(201), control<QComboBox>(202)})
    connect(part, &QComboBox::activated, this, [this] { dateChanged(); });
  list_->setList(&entry_->instruments);
  // Forces the first fill even if the filter finds no visibility to change.
  refilter(true);
  loadEditor(-1);
}

void SessionDialog::showNumber() { number_->setValue(entry_->number); }

void SessionDialog::showDate(DayNo date) {
  // Setting the control can call dateChanged() back; the flag makes that call return at once
  // instead of fitting the date again.
  settingDate_ = true;
  date_->setDate(date);
  settingDate_ = false;
  weekday_->setText(QString::fromStdString(weekdayName(date)));
}

// Hides the instruments not listed on the session's day. Without `always` the list is refilled
// only if the filter changed something, which spares the selection. If the refill loses the
// selected instrument, the editor is emptied, so that nothing can be accepted for a hidden line.
void SessionDialog::refilter(bool always) {
  bool changedFlags =
      db_->filter(entry_->instruments, ListPredicate::ListedAtDay, entry_->record.date);
  if (changedFlags || always) {
    list_->refill();
    if (list_->selected() == kNoInstrument) loadEditor(-1);
  }
}

void SessionDialog::dateChanged() {
  if (settingDate_) return;
  DayNo typed = date_->date();
  // The fitted date may differ from the typed one, so it is shown again below. With no fit the
  // entry's date comes back with a beep and the entry stays as it was.
  std::optional<DayNo> fitted = db_->sessions().fitDate(entry_->number, typed);
  if (!fitted) {
    QApplication::beep();
    showDate(entry_->record.date);
    return;
  }
  entry_->record.date = *fitted;
  showDate(*fitted);
  refilter(false);
}

// Moves to a neighbouring number, or beeps when there is none. With limits 10 to 12, stepping up
// from 12 gives 13, which falls back to 12 and beeps. A new session skips the numbers already
// taken.
void SessionDialog::stepNumber(bool up) {
  int n = entry_->number;
  int next = n;
  if (form_ == Form::Import) {
    next = n + (up ? 1 : -1);
    if (next < entry_->lowest || next > entry_->highest) next = n;
  } else if (form_ == Form::New) {
    next = db_->sessions().nextFreeNumber(n, up);
  }
  if (next == n) {
    QApplication::beep();
    return;
  }
  entry_->number = static_cast<SessionNo>(next);
  showNumber();
  if (form_ == Form::New) {
    // A new number may need another date to keep its place among the sessions. If none fits, the
    // old date stays.
    std::optional<DayNo> fitted = db_->sessions().fitDate(next, entry_->record.date);
    if (fitted) entry_->record.date = *fitted;
    showDate(entry_->record.date);
    refilter(false);
  }
}

bool SessionDialog::event(QEvent* event) {
  if (const WindowMessageEvent* message = AsWindowMessage(event)) {
    if (message->message() == kListSelectionMessage) {
      // The message's wParam is used as the instrument's index; with nothing selected, -1 empties
      // the editor.
      loadEditor(list_->selected() == kNoInstrument ? -1 : message->wParam());
      return true;
    }
  }
  return ValidatingDialog::event(event);
}

// Shows the quotation at `index` and remembers it as the target of acceptQuote(); a negative index
// leaves no target. Figures typed but not accepted are overwritten.
void SessionDialog::loadEditor(int index) {
  selectedItem_ = index;
  if (index < 0) {
    name_->clear();
    price_->clear();
    turnover_->clear();
    note_->setCode(0);
    return;
  }
  const QuoteRecord& quote = entry_->quotes[static_cast<size_t>(index)];
  name_->setText(
      QString::fromStdString(entry_->instruments.items[static_cast<size_t>(index)].name));
  price_->setValue(quote.price);
  turnover_->setValue(quote.turnover);
  note_->setCode(quote.note);
}

void SessionDialog::acceptQuote() {
  if (selectedItem_ < 0) {
    ShowStatus(172, true);
    return;
  }
  // Validation comes before any storing, so an invalid field leaves the stored quotation whole and
  // gets the focus with its text selected.
  for (MoneyEdit* edit : {price_, turnover_}) {
    if (!edit->validate()) {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
      return;
    }
  }
  // The percentage counts only while the chosen note shows its field; a hidden one must not block
  // the quotation.
  if (percent_->isVisibleTo(this) && !percent_->validate()) {
    percent_->setFocus(Qt::OtherFocusReason);
    percent_->selectAll();
    return;
  }
  QuoteRecord quote;
  quote.price = price_->value();
  quote.turnover = turnover_->value();
  quote.note = static_cast<std::int16_t>(note_->code());
  QuoteRecord& stored = entry_->quotes[static_cast<size_t>(selectedItem_)];
  // Accepting unchanged figures sets no flag, so paging through with Enter does not make the
  // session count as changed.
  if (!(quote == stored)) {
    stored = quote;
    entry_->flags[static_cast<size_t>(selectedItem_)] = 1;
    *changed_ = true;
    // The list reads its figures from the entry when it draws, so a repaint is enough.
    list_->viewport()->update();
  }
  // On to the next instrument, over the headings, from the last back to the first.
  int rows = list_->count();
  int row = list_->selectedRow();
  // With 5 rows and row 4 selected, step 1 gives row 0; if that is a heading, step 2 gives row 1.
  // After `rows` steps the search is back where it began, so it ends even when no other instrument
  // is listed. An empty list skips the loop and with it the division by zero.
  for (int step = 1; step <= rows; ++step) {
    int next = (row + step) % rows;
    if (list_->listIndexOfRow(next) >= 0) {
      list_->setCurrentRow(next);
      break;
    }
  }
  price_->setFocus(Qt::OtherFocusReason);
}

// Number, date and quotations are already in the entry, so just these three values are copied.
// Comparing first keeps the change flag down when the user saves what was there.
void SessionDialog::transfer() {
  SessionRecord& record = entry_->record;
  if (orders_->value() != record.orders) {
    record.orders = orders_->value();
    *changed_ = true;
  }
  if (wig_->value() != record.wig) {
    record.wig = wig_->value();
    *changed_ = true;
  }
  if (wig20_->value() != record.wig20) {
    record.wig20 = wig20_->value();
    *changed_ = true;
  }
  // In a new session a different date alone does not count as a change.
  if (form_ == Form::Edit && record.date != entry_->originalDate) *changed_ = true;
  // A quotation accepted for an instrument the date later hid is not the session's.
  if (form_ == Form::New) {
    // Clearing the flag is enough; the figures themselves stay in the entry.
    for (size_t i = 0; i < entry_->flags.size(); ++i)
      if (!entry_->instruments.items[i].visible) entry_->flags[i] = 0;
  }
}

}  // namespace meron
