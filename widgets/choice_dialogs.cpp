/*
 * Builds the instrument and session dialogs on one base that lays out the prompt, the list and the
 * buttons. Each derived constructor turns its entries into row texts for the base and keeps a copy
 * of the entries in the same order, so a row number is also an index into that copy. chosen() and
 * chosenDay() rest on this: sorting or filtering the list alone would make them return the wrong
 * entry.
 */
#include "widgets/choice_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "util/calendar.h"
#include "util/messages.h"

namespace meron {

namespace {

QStringList namesOf(const std::vector<ChoiceItem>& items) {
  QStringList rows;
  for (const ChoiceItem& item : items) rows << QString::fromStdString(item.name);
  return rows;
}

QStringList sessionRows(const std::vector<SessionDate>& sessions) {
  QStringList rows;
  for (const SessionDate& session : sessions)
    rows << QStringLiteral("Sesja nr %1\t%2")
                .arg(session.number)
                .arg(QString::fromStdString(shortDate(session.date)));
  return rows;
}

}  // namespace

// The rows come ready-made because the derived class's own members do not exist yet while this
// constructor runs.
ListChoiceDialog::ListChoiceDialog(QWidget* parent, int resourceId, const QString& caption,
                                   int promptId, const QStringList& rows)
    : MeronDialog(parent, resourceId, caption) {
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(this);
  if (promptId != 0) prompt->setText(QString::fromStdString(LoadText(promptId)));
  registerControl(201, prompt);
  layout->addWidget(prompt);
  list_ = new QListWidget(this);
  registerControl(200, list_);
  list_->addItems(rows);
  layout->addWidget(list_);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { okPressed(); });
}

int ListChoiceDialog::chosenRow() const {
  const int row = list_->currentRow();
  // A list widget can have a current row that is not selected, so the current row alone does not
  // prove a choice.
  if (row < 0 || row >= list_->count() || !list_->item(row)->isSelected()) return -1;
  return row;
}

CompanyChoiceDialog::CompanyChoiceDialog(QWidget* parent, const std::vector<ChoiceItem>& items,
                                         int promptId, InstrumentNo preselected)
    : ListChoiceDialog(parent, 107, QStringLiteral("Wybór spółki"), promptId, namesOf(items)),
      items_(items) {
  // An unlisted instrument falls back to the first row; with an empty list nothing is selected and
  // chosen() gives kNoInstrument.
  if (!select(preselected) && !items_.empty()) list()->setCurrentRow(0);
}

// Takes the first match; without one the selection stays as it was.
bool CompanyChoiceDialog::select(InstrumentNo no) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].number != no) continue;
    list()->setCurrentRow(static_cast<int>(i));
    return true;
  }
  return false;
}

InstrumentNo CompanyChoiceDialog::chosen() const {
  const int row = chosenRow();
  return row < 0 ? kNoInstrument : items_[static_cast<size_t>(row)].number;
}

SessionChoiceDialog::SessionChoiceDialog(QWidget* parent, const std::vector<SessionDate>& sessions,
                                         int promptId, DayNo day)
    : ListChoiceDialog(parent, 118, QStringLiteral("Wybór sesji"), promptId, sessionRows(sessions)),
      sessions_(sessions) {
  // The last row dated on or before day wins, which relies on the sessions coming in rising date
  // order: with days 10, 12 and 15, day 13 picks row 1. When day is earlier than all of them, row
  // 0 stays.
  int preselected = sessions_.empty() ? -1 : 0;
  for (size_t i = 0; i < sessions_.size(); ++i)
    if (sessions_[i].date <= day) preselected = static_cast<int>(i);
  if (preselected >= 0) list()->setCurrentRow(preselected);
}

bool SessionChoiceDialog::selectNumber(SessionNo number) {
  for (size_t i = 0; i < sessions_.size(); ++i) {
    if (sessions_[i].number != number) continue;
    list()->setCurrentRow(static_cast<int>(i));
    return true;
  }
  return false;
}

DayNo SessionChoiceDialog::chosenDay() const {
  const int row = chosenRow();
  return row < 0 ? kNoDate : sessions_[static_cast<size_t>(row)].date;
}

}  // namespace meron
