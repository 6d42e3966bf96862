/*
 * Builds the three dialogs of the period legends and reads the user's choice back from their
 * controls. Each constructor brings the incoming values into a usable state, creates the controls
 * and registers them under fixed numbers; the accessors later look them up by those numbers. The
 * result is not stored anywhere, so an accessor reports what the controls hold at the moment of
 * the call, and the dialog has to be alive then. Only the period mode dialog checks its input, and
 * only in the row whose radio is chosen.
 */
#include "analysis/fundamental/ui/period_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "util/messages.h"

namespace meron {

namespace {

constexpr int kFirstModeRadio = 200;
constexpr int kModes = 3;
// The edits of each mode: its first count and its second (none for mode 0).
constexpr int kFirstEdit[kModes] = {203, 205, 207};
// 0 marks a mode without a second edit; the constructor, the check and y() all test for it before
// using the number.
constexpr int kSecondEdit[kModes] = {0, 206, 208};

// Gives null when the number belongs to no WholeEdit. The callers use the result at once, so they
// may pass only numbers the constructor has registered.
WholeEdit* wholeEdit(const MeronDialog& dialog, int id) {
  return dynamic_cast<WholeEdit*>(dialog.control(id));
}

}  // namespace

// ---- 143 / 144 ----

PeriodModeDialog::PeriodModeDialog(QWidget* parent, bool quarterly, PeriodModeLimits limits,
                                   int mode, int n, int y)
    : ValidatingDialog(parent, quarterly ? 144 : 143,
                       quarterly ? QStringLiteral("Prezentacja danych kwartalnych")
                                 : QStringLiteral("Prezentacja danych miesięcznych")),
      quarterly_(quarterly),
      y_(y) {
  // Done before the radios are made, so that exactly one of them starts out checked.
  if (mode < 0 || mode >= kModes) mode = 0;
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const QString unit = quarterly ? QStringLiteral("kwartałów") : QStringLiteral("miesięcy");
  const QString names[kModes] = {QStringLiteral("Ostatnich %1").arg(unit),
                                 QStringLiteral("Ostatnich %1 w kolejnych latach").arg(unit),
                                 quarterly ? QStringLiteral("Kwartał roku w kolejnych latach")
                                           : QStringLiteral("Miesiąc roku w kolejnych latach")};
  // The first edit counts periods in mode 0 but names or counts parts of a year in the others. For
  // the quarterly chart the three limits are 48, 4 and 4.
  const int firstLimit[kModes] = {limits.lastCount, limits.yearPart, limits.yearPart};
  for (int m = 0; m < kModes; ++m) {
    auto* radio = new QRadioButton(names[m], this);
    radio->setChecked(m == mode);
    registerControl(kFirstModeRadio + m, radio);
    grid->addWidget(radio, m, 0);
    // Mode 0 shows n as it is; the limits of modes 1 and 2 lower what is shown to them.
    auto addEdit = [&](int id, int limit, int value, int column) {
      auto* edit = new WholeEdit(this, false, 1, limit);
      // With n = 8 in the quarterly chart, edit 203 shows 8 while 205 and 207 show 4. Values are
      // only lowered here, so one below 1 is shown as it came.
      edit->setValue(static_cast<std::int16_t>(m == 0 ? value : std::min(value, limit)));
      registerControl(id, edit);
      grid->addWidget(edit, m, column);
    };
    addEdit(kFirstEdit[m], firstLimit[m], n, 1);
    if (kSecondEdit[m] != 0) {
      grid->addWidget(new QLabel(QStringLiteral("lat"), this), m, 2);
      addEdit(kSecondEdit[m], limits.years, y, 3);
    }
  }
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}));
}

int PeriodModeDialog::mode() const {
  for (int m = 0; m < kModes; ++m)
    if (control<QRadioButton>(kFirstModeRadio + m)->isChecked()) return m;
  return 0;
}

// Takes the edits of the chosen row from left to right and stops at the first that fails, handing
// it back for the focus. A bad number in another row does not hold up OK, because n() and y()
// never read that row.
bool PeriodModeDialog::checkDialog(QWidget** focus) {
  const int m = mode();
  for (int id : {kFirstEdit[m], kSecondEdit[m]}) {
    if (id == 0) continue;
    WholeEdit* edit = wholeEdit(*this, id);
    if (!edit->validate()) {
      *focus = edit;
      return false;
    }
  }
  return true;
}

int PeriodModeDialog::n() const { return wholeEdit(*this, kFirstEdit[mode()])->value(); }

// Mode 0 has no edit for y, so the value given to the constructor comes back as it was, even above
// the limit: opened with 20 and a limit of 12, it returns 20.
int PeriodModeDialog::y() const {
  const int second = kSecondEdit[mode()];
  return second != 0 ? wholeEdit(*this, second)->value() : y_;
}

// ---- 145 ----

QuarterlyItemDialog::QuarterlyItemDialog(QWidget* parent, const std::vector<QString>& captions,
                                         int current)
    : MeronDialog(parent, 145, QStringLiteral("Dane Kwartalne")) {
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(QStringLiteral("Dana kwartalna do prezentacji"), this);
  registerControl(200, prompt);
  layout->addWidget(prompt);
  auto* list = new QListWidget(this);
  for (const QString& caption : captions) list->addItem(caption);
  const bool inside = current >= 0 && current < static_cast<int>(captions.size());
  // An index outside the list selects the first caption. With no captions no row is selected, and
  // item() then returns -1, which the caller has to expect even after OK.
  if (!captions.empty()) list->setCurrentRow(inside ? current : 0);
  registerControl(201, list);
  layout->addWidget(list);
  // A double click on a caption does the same as selecting it and pressing OK.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}));
}

int QuarterlyItemDialog::item() const { return list()->currentRow(); }

// ---- 146 ----

HalfYearTypeDialog::HalfYearTypeDialog(QWidget* parent, int type, int permitted)
    : MeronDialog(parent, 146, QStringLiteral("Prezentacja danych półrocznych")) {
  // At least one type stays permitted, so type 0, the fallback of the next line, is always
  // enabled. With permitted = 2 a current type of 3 becomes 0 and the last two radios are
  // disabled.
  permitted = std::clamp(permitted, 1, kTypes);
  if (type < 0 || type >= permitted) type = 0;
  auto* layout = new QVBoxLayout(this);
  const QString names[kTypes] = {QStringLiteral("Porównanie 2 ostatnich lat (OL)"),
                                 QStringLiteral("Porównanie 2 ostatnich półroczy (OP)"),
                                 QStringLiteral("Porównanie 1 półrocza 2 ostatnich lat (1P 2L)"),
                                 QStringLiteral("Porównanie 2 półrocza 2 ostatnich lat (2P 2L)")};
  for (int t = 0; t < kTypes; ++t) {
    auto* radio = new QRadioButton(names[t], this);
    radio->setChecked(t == type);
    radio->setEnabled(t < permitted);
    registerControl(200 + t, radio);
    layout->addWidget(radio);
  }
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}));
}

// The radios' numbers run from 200 in the order of the types, so the offset is the type; 0 is also
// the answer should none be checked.
int HalfYearTypeDialog::type() const {
  for (int t = 0; t < kTypes; ++t)
    if (control<QRadioButton>(200 + t)->isChecked()) return t;
  return 0;
}

}  // namespace meron
