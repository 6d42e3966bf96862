/*
 * Two modal lists, one of instruments and one of sessions, built alike: a prompt, a list, and a
 * row of buttons, with a double click counting as OK. Each dialog keeps a copy of its items, and
 * row i of the list stands for element i of that copy. The choice is therefore read back by row,
 * and the list must stay unsorted and unfiltered. The constructors preselect a row, the select
 * methods can move it later, and the chosen methods give the answer.
 */
#include "app/choice_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "util/calendar.h"
#include "util/messages.h"

namespace meron {

namespace {

// Prompt number 0 leaves the label empty, yet the label is still created and registered as control
// 201.
QLabel* promptLabel(MeronDialog* dialog, int promptId) {
  auto* prompt = new QLabel(dialog);
  if (promptId != 0) prompt->setText(QString::fromStdString(LoadText(promptId)));
  dialog->registerControl(201, prompt);
  return prompt;
}

}  // namespace

CompanyChoiceDialog::CompanyChoiceDialog(QWidget* parent, const std::vector<ChoiceItem>& items,
                                         int promptId, InstrumentNo preselected)
    : MeronDialog(parent, 107, QStringLiteral("Wybór spółki")), items_(items) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(promptLabel(this, promptId));
  list_ = new QListWidget(this);
  registerControl(200, list_);
  for (const ChoiceItem& item : items_) list_->addItem(QString::fromStdString(item.name));
  layout->addWidget(list_);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { okPressed(); });
  // select is tried first and moves the row itself when it finds the number; the first row is the
  // fallback, and an empty list keeps no current row.
  if (!select(preselected) && !items_.empty()) list_->setCurrentRow(0);
}

// Takes the first item with this number. An unknown number answers false and leaves the current
// row as it was.
bool CompanyChoiceDialog::select(InstrumentNo no) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].number != no) continue;
    list_->setCurrentRow(static_cast<int>(i));
    return true;
  }
  return false;
}

// A current row need not be selected in Qt, so both are tested; without a selected row the answer
// is kNoInstrument.
InstrumentNo CompanyChoiceDialog::chosen() const {
  int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(items_.size()) || !list_->item(row)->isSelected())
    return kNoInstrument;
  return items_[static_cast<size_t>(row)].number;
}

SessionChoiceDialog::SessionChoiceDialog(QWidget* parent, const std::vector<SessionDate>& sessions,
                                         int promptId, DayNo day)
    : MeronDialog(parent, 118, QStringLiteral("Wybór sesji")), sessions_(sessions) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(promptLabel(this, promptId));
  list_ = new QListWidget(this);
  registerControl(200, list_);
  int preselected = sessions_.empty() ? -1 : 0;
  for (size_t i = 0; i < sessions_.size(); ++i) {
    const SessionDate& session = sessions_[i];
    list_->addItem(QStringLiteral("Sesja nr %1\t%2")
                       .arg(session.number)
                       .arg(QString::fromStdString(shortDate(session.date))));
    // With sessions in date order the last match wins, which is the latest session on or before
    // the day. For dates 10, 20 and 30, day 25 gives row 1, while day 5 matches nothing and stays
    // at row 0.
    if (session.date <= day) preselected = static_cast<int>(i);
  }
  layout->addWidget(list_);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { okPressed(); });
  if (preselected >= 0) list_->setCurrentRow(preselected);
}

// Looks for the session's own number, which need not equal its row; when it is absent the
// preselection stays.
bool SessionChoiceDialog::selectNumber(SessionNo number) {
  for (size_t i = 0; i < sessions_.size(); ++i) {
    if (sessions_[i].number != number) continue;
    list_->setCurrentRow(static_cast<int>(i));
    return true;
  }
  return false;
}

// Answers the date of the session, not its number, and kNoDate when no row is selected.
DayNo SessionChoiceDialog::chosenDay() const {
  int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(sessions_.size()) || !list_->item(row)->isSelected())
    return kNoDate;
  return sessions_[static_cast<size_t>(row)].date;
}

}  // namespace meron
