// Dialog 117: one trading session typed in or corrected over a SessionEntry: the number (moved
// only by the arrow buttons), the date, WIG, WIG20 and the number of orders, and for every
// instrument listed on the date its price, turnover and note. A quotation is taken over with
// "Akceptacja" (or Enter), which moves on to the next instrument; OK ("&Zapisz") takes the
// session fields. `changed` goes to true as soon as anything in the entry changed.
//
// Three forms: a new session (number and date proposed after the active day), an edited one
// (number fixed, date free), and an imported one (date fixed, number within the entry's allowed
// range).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "db/sessions.h"
#include "widgets/arrow_button.h"
#include "widgets/date_selection.h"
#include "widgets/instrument_list_box.h"
#include "widgets/note_selector.h"
#include "widgets/validating_dialog.h"

namespace meron {

class Database;

// The instrument list with each line's quotation in three columns.
class QuoteListBox : public InstrumentListBox {
 public:
  QuoteListBox(QWidget* parent, const SessionEntry* entry);
  // The texts of the three columns of item `index` of the InstrumentList.
  QStringList columns(int index) const;

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  const SessionEntry* entry_;
};

class SessionDialog : public ValidatingDialog {
 public:
  enum class Form { New, Edit, Import };
  static constexpr int kAcceptButton = 220;

  // In the new form the number and date are proposed after `activeDay`.
  SessionDialog(QWidget* parent, Database* db, SessionEntry* entry, Form form, bool* changed,
                DayNo activeDay = kNoDate);
  int helpContext() const override { return form_ == Form::Edit ? 1231 : 1230; }

  QuoteListBox* list() const { return list_; }
  DateSelection* dateGroup() const { return date_; }
  NoteSelector* noteSelector() const { return note_; }
  int selectedItem() const { return selectedItem_; }
  // What a change of the list's selection does (message 1036): loads the quotation editor.
  void loadEditor(int index);
  // Button 220.
  void acceptQuote();
  // Buttons 205 (up) and 206 (down).
  void stepNumber(bool up);

 protected:
  bool event(QEvent* event) override;
  void transfer() override;

 private:
  void dateChanged();
  void showNumber();
  void showDate(DayNo date);
  void refilter(bool always);

  Database* db_;
  SessionEntry* entry_;
  Form form_;
  bool* changed_;
  int selectedItem_ = -1;
  WholeEdit* number_;
  DateSelection* date_;
  QLabel* weekday_;
  RealEdit* wig_;
  RealEdit* wig20_;
  CountEdit* orders_;
  QuoteListBox* list_;
  QLabel* name_;
  MoneyEdit* price_;
  MoneyEdit* turnover_;
  QComboBox* notes_;
  WholeEdit* percent_;
  NoteSelector* note_;
  bool settingDate_ = false;
};

}  // namespace meron
