// The two choice dialogs the commands share: 107 "Wybór spółki", a list of instruments with a
// prompt, and 118 "Wybór sesji", a list of sessions with a prompt. Both have the list in control
// 200 and the prompt in static 201; OK takes the selected entry.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <vector>

#include "db/market_view.h"
#include "widgets/meron_dialog.h"

namespace meron {

// What both choice dialogs are: the prompt, the list with one row per entry, and the buttons
// OK, Anuluj and Pomoc; a double click on a row is OK.
class ListChoiceDialog : public MeronDialog {
 public:
  QListWidget* list() const { return list_; }

 protected:
  // `promptId` 0 shows no prompt.
  ListChoiceDialog(QWidget* parent, int resourceId, const QString& caption, int promptId,
                   const QStringList& rows);
  // The selected row, -1 when nothing is selected.
  int chosenRow() const;

 private:
  QListWidget* list_;
};

class CompanyChoiceDialog : public ListChoiceDialog {
 public:
  CompanyChoiceDialog(QWidget* parent, const std::vector<ChoiceItem>& items, int promptId,
                      InstrumentNo preselected);
  int helpContext() const override { return 1207; }

  // Selects the entry of `no`; false when it is not listed.
  bool select(InstrumentNo no);
  // The selected instrument, 94 when nothing is selected.
  InstrumentNo chosen() const;

 private:
  std::vector<ChoiceItem> items_;
};

class SessionChoiceDialog : public ListChoiceDialog {
 public:
  // The session of `day`, or the last one before it, is preselected.
  SessionChoiceDialog(QWidget* parent, const std::vector<SessionDate>& sessions, int promptId,
                      DayNo day);
  int helpContext() const override { return 1218; }

  bool selectNumber(SessionNo number);
  // The day of the selected session, kNoDate when nothing is selected.
  DayNo chosenDay() const;

 private:
  std::vector<SessionDate> sessions_;
};

}  // namespace meron
