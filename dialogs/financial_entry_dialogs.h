// The entry of a company's financial statements, one period at a time: commands 148 (months,
// dialog 130), 149 (quarters, 131 enterprise / 132 bank) and 150 (half-years, 133 / 134). The
// dialog shows the year-to-date figures stored at the period's record month, steps through the
// periods with "<" and ">" (January 1990 to December of the current year), asks before it drops
// typed figures (dialog 135), and on the half-year statement runs the arithmetic checks
// (db/statement_checks.h) in their order, asking about each difference (dialog 136). Nothing is
// written but by a save; a refused check, an invalid field or a failed write leaves the store as
// it was and the typed figures in place.
#pragma once

#include <QRadioButton>
#include <map>
#include <vector>

#include "db/financial_record.h"
#include "util/types.h"
#include "widgets/meron_dialog.h"
#include "widgets/validated_edits.h"

namespace meron {

class Database;

// The answers of the two questions (their button ids).
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAlways = 5;

// Dialog 135 (save before leaving the period: "&Tak", "&Nie", "&Anuluj") and 136 (accept a
// statement difference: "&Nie", "&Tak", "&Zawsze Tak"). answer() is the button pressed; a
// dialog closed otherwise answers Cancel (135) or No (136).
class FinancialQuestionDialog : public MeronDialog {
 public:
  FinancialQuestionDialog(QWidget* parent, bool mismatch, const QString& text);
  int answer() const { return answer_; }

 private:
  int answer_;
};

class FinancialDataDialog : public MeronDialog {
 public:
  // `months` is the period unit (1, 3 or 6); `period` the period to show first.
  FinancialDataDialog(QWidget* parent, Database& db, InstrumentNo company, int months, int period);

  int helpContext() const override;
  int period() const { return period_; }
  int page() const { return page_; }
  bool savedOnce() const { return saved_; }
  // The edit of control `id`, null when the dialog has none.
  MoneyEdit* edit(int id) const;
  // The record month of a period of this dialog.
  int recordMonth(int period) const;

  void moveBy(int step);
  // True when the period's figures were stored.
  bool save();
  void closeAsked();
  void showPage(int page);
  // Escape and the title bar's close button ask as "&Zamknij" does.
  void reject() override { closeAsked(); }

 private:
  struct Field {
    MoneyEdit* edit = nullptr;
    QLabel* label = nullptr;
    int index = 0;  // record index
    int page = 0;   // half-year page 1 to 3, 0 none (hidden); every field of the other dialogs: 1
    bool repeat = false;
    int row = 0;
    int column = 0;
  };
  void addField(int id, int index, const QString& caption, int page, bool repeat, int row,
                int column);
  void buildMonthly();
  void buildQuarterly();
  void buildHalfYear();
  void load();
  bool anyModified() const;
  void clearModified();
  // Asks the save question `textId`; false when the user stays.
  bool leaveAllowed(int textId);
  void syncRepeats();
  bool runChecks(const FinancialRecord& record);
  int controlOfTotal(int index) const;
  void focusField(int id);

  Database& db_;
  InstrumentNo company_;
  int months_;
  bool bank_;
  int period_;
  int lastPeriod_;
  int page_ = 1;
  bool saved_ = false;
  FinancialRecord buffer_;
  std::map<int, Field> fields_;  // by control id
  std::vector<int> order_;       // control ids in validation order
  std::map<int, QRadioButton*> pages_;
};

// The three entries, one per period unit; the layout of a quarter or a half-year follows the
// company's bank flag.
class MonthlyDataDialog : public FinancialDataDialog {
 public:
  MonthlyDataDialog(QWidget* parent, Database& db, InstrumentNo company, int month)
      : FinancialDataDialog(parent, db, company, 1, month) {}
};

class QuarterlyDataDialog : public FinancialDataDialog {
 public:
  QuarterlyDataDialog(QWidget* parent, Database& db, InstrumentNo company, int quarter)
      : FinancialDataDialog(parent, db, company, 3, quarter) {}
};

class HalfYearDataDialog : public FinancialDataDialog {
 public:
  HalfYearDataDialog(QWidget* parent, Database& db, InstrumentNo company, int half)
      : FinancialDataDialog(parent, db, company, 6, half) {}
};

void RegisterFinancialEntryTasks();

}  // namespace meron
