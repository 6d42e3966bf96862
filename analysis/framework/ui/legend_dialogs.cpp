/*
 * Builds the dialogs in which a legend's values are edited and reads the answers back from the
 * controls. Each constructor fills the controls from the current values and registers them under
 * numeric ids; the accessors look the same ids up again, so an id has to change in both places at
 * once. Number edits with fixed limits go through addValidated, whereas the point-and-figure box
 * checks its own edit, because limits and unit there depend on a radio button. Nothing here
 * touches the window's record: the caller reads the accessors and stores the result.
 */
#include "analysis/framework/ui/legend_dialogs.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "util/format_settings.h"
#include "util/messages.h"
#include "util/number_text.h"
#include "widgets/density_bar.h"

namespace meron {

namespace {

// Message numbers that BoxDialog::checkDialog passes to ShowStatus.
constexpr int kRealOutOfRange = 107;
constexpr int kNotANumber = 108;
constexpr int kMustNotBeEmpty = 105;

// Returns the label so that the caller can chain setBuddy or set word wrap; the dialog is the
// label's Qt parent and deletes it.
QLabel* addLabel(MeronDialog* dialog, QLayout* layout, int id, const QString& text) {
  auto* label = new QLabel(text, dialog);
  dialog->registerControl(id, label);
  layout->addWidget(label);
  return label;
}

// The value is narrowed to 16 bits before it reaches the edit; the legends pass 16-bit fields, so
// nothing is lost for them.
WholeEdit* addWhole(ValidatingDialog* dialog, QLayout* layout, int id, int minimum, int maximum,
                    int current) {
  auto* edit = new WholeEdit(dialog, false, minimum, maximum);
  edit->setValue(static_cast<std::int16_t>(current));
  dialog->addValidated(id, edit);
  layout->addWidget(edit);
  return edit;
}

}  // namespace

// ---- 121 ----

DensityDialog::DensityDialog(QWidget* parent, int minimum, int current)
    : MeronDialog(parent, 121, QStringLiteral("Ustawianie gęstości wykresu")) {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new DensityBar(this, minimum, current);
  // The bar has to be registered under 200, because density() reads its position through
  // scrollBar(), which asks for that id as a QScrollBar.
  registerControl(200, bar);
  layout->addWidget(bar);
  bar->showPositionIn(addLabel(this, layout, 201, QString()));
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&Ustaw")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

int DensityDialog::density() const { return scrollBar()->value(); }

// ---- 122 / 124 ----

NumberDialog::NumberDialog(QWidget* parent, int resourceId, const QString& caption,
                           const QString& prompt, int minimum, int maximum, int current)
    : ValidatingDialog(parent, resourceId, caption) {
  auto* layout = new QVBoxLayout(this);
  QLabel* label = addLabel(this, layout, 201, prompt);
  label->setWordWrap(true);
  // The label is already in the layout when addWhole runs, so the edit lands below its prompt.
  label->setBuddy(addWhole(this, layout, 200, minimum, maximum, current));
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

// Reads the live edit, so it must be called while the dialog still exists; the cast relies on 200
// being a WholeEdit.
int NumberDialog::value() const { return dynamic_cast<WholeEdit*>(control(200))->value(); }

// ---- 123 ----

AverageDialog::AverageDialog(QWidget* parent, int type, int length)
    : ValidatingDialog(parent, 123, QStringLiteral("Wybór średniej")) {
  auto* layout = new QVBoxLayout(this);
  const QString names[] = {QStringLiteral("Średnia &krocząca"),
                           QStringLiteral("Średnia ważona - &liniowa"),
                           QStringLiteral("Średnia ważona - &wykładnicza")};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(names[i], this);
    // Radio i stands for type i, and a type outside 0 to 2 selects the first one: type 7 checks
    // radio 201 alone.
    radio->setChecked(i == type || (i == 0 && (type < 0 || type > 2)));
    registerControl(201 + i, radio);
    layout->addWidget(radio);
  }
  // Since C++17 the part before the call is evaluated first, so the label enters the layout ahead
  // of its edit.
  addLabel(this, layout, 204, QStringLiteral("&Ilość sesji :"))
      ->setBuddy(addWhole(this, layout, 200, 1, 200, length));
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

// The inverse of the constructor's numbering: a checked radio 203 gives type 2.
int AverageDialog::type() const {
  for (int i = 0; i < 3; ++i)
    if (control<QRadioButton>(201 + i)->isChecked()) return i;
  return 0;
}

int AverageDialog::length() const { return dynamic_cast<WholeEdit*>(control(200))->value(); }

// ---- 125 / 126 ----

PairDialog::PairDialog(QWidget* parent, int resourceId, const QString& caption,
                       const QString& firstLabel, const QString& secondLabel, int first, int second)
    : ValidatingDialog(parent, resourceId, caption) {
  auto* layout = new QVBoxLayout(this);
  addLabel(this, layout, 202, firstLabel)->setBuddy(addWhole(this, layout, 200, 1, 200, first));
  addLabel(this, layout, 203, secondLabel)->setBuddy(addWhole(this, layout, 201, 1, 200, second));
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}));
}

int PairDialog::first() const { return dynamic_cast<WholeEdit*>(control(200))->value(); }
int PairDialog::second() const { return dynamic_cast<WholeEdit*>(control(201))->value(); }

// ---- 127 ----

BoxDialog::BoxDialog(QWidget* parent, bool percentage, std::int32_t size, bool index)
    : ValidatingDialog(parent, 127, QStringLiteral("P & F")), index_(index), size_(size) {
  auto* layout = new QVBoxLayout(this);
  auto* percent = new QRadioButton(QStringLiteral("&Procentowo"), this);
  auto* nominal = new QRadioButton(QStringLiteral("&Nominalnie"), this);
  // Both radios have the dialog as parent, so Qt keeps them exclusive.
  percent->setChecked(percentage);
  nominal->setChecked(!percentage);
  registerControl(200, percent);
  registerControl(201, nominal);
  layout->addWidget(percent);
  layout->addWidget(nominal);
  QLabel* caption = addLabel(this, layout, 204, QStringLiteral("&Wielkość paczki :"));
  auto* edit = new QLineEdit(this);
  registerControl(202, edit);
  layout->addWidget(edit);
  caption->setBuddy(edit);
  if (percentage) {
    edit->setText(QString::number(size));
  } else {
    // The stored size is in hundredths: 1250 appears as 12.5 with factor 1 and as 125000 with
    // factor 10000. The format drops trailing zeros.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10Lg",
                  static_cast<long double>(size) / 100 * displayFactor());
    edit->setText(QString::fromLatin1(buffer));
  }
  // Label 203 and both radios must be registered before showUnit(), which reads the mode and
  // writes the label.
  addLabel(this, layout, 203, QString());
  showUnit();
  // One connection is enough: choosing either radio toggles the percentage one. Only the unit
  // follows the switch; the typed number stays as it is.
  connect(percent, &QRadioButton::toggled, this, [this] { showUnit(); });
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

bool BoxDialog::percentage() const { return control<QRadioButton>(200)->isChecked(); }

// The condition groups as (index_ || newZloty), so 10000 applies only to an instrument that is not
// an index while the old złoty is set.
long double BoxDialog::displayFactor() const {
  return index_ || formatSettings().newZloty ? 1.0L : 10000.0L;
}

// The percentage mode is tested first, so an index also shows "%" there and "pkt" only in nominal
// mode.
void BoxDialog::showUnit() {
  QString unit = percentage() ? QStringLiteral("%")
                 : index_     ? QStringLiteral("pkt")
                              : QString::fromStdString(formatSettings().currency);
  control<QLabel>(203)->setText(unit);
}

// Names the edit as the focus before the first test, so each failure reports it. size_ changes
// only on the paths that return true; until then size() still gives the constructor's value.
bool BoxDialog::checkDialog(QWidget** focus) {
  QLineEdit* edit = control<QLineEdit>(202);
  *focus = edit;
  std::string typed = edit->text().toStdString();
  if (IsBlank(typed)) {
    ShowStatus(kMustNotBeEmpty, true);
    return false;
  }
  DecimalNumber number;
  if (!DecimalNumber::parse(typed, &number)) {
    ShowStatus(kNotANumber, true);
    return false;
  }
  if (percentage()) {
    Real value = number.cutAndScale(0, 0);
    if (value < 1 || value > 50) {
      ShowStatus(kRealOutOfRange, true, 0, 1.0L, 0, 50.0L);
      return false;
    }
    // The cast comes after the range test, so the stored percentage lies between 1 and 50.
    size_ = static_cast<std::int32_t>(value);
    return true;
  }
  // A nominal box below one hundredth of the unit would be stored as 0, and a chart with a
  // zero box has no rows at all; the limit keeps it at the smallest amount the record holds.
  const Real factor = displayFactor();
  // With factor 10000 the limits are 100 and 100,000,000,000 in whole units; with factor 1 they
  // are 0.01 and 10,000,000 with two decimals.
  const int decimals = factor > 1 ? 0 : 2;
  const Real minimum = 0.01L * factor;
  const Real maximum = 10000000.0L * factor;
  Real value = number.cutAndScale(decimals, 0);
  if (value < minimum || value > maximum) {
    ShowStatus(kRealOutOfRange, true, decimals, minimum, decimals, maximum);
    return false;
  }
  // Undoes the display scaling: 12.5 with factor 1 and 125000 with factor 10000 both give 1250.
  // The upper limit becomes 1,000,000,000 with either factor, which still fits in 32 bits.
  size_ = static_cast<std::int32_t>(std::llround(value / factor * 100));
  if (size_ < 1) size_ = 1;
  return true;
}

// ---- 129 ----

ScaleFactorDialog::ScaleFactorDialog(QWidget* parent, int tenths)
    : ValidatingDialog(parent, 129, QStringLiteral("Wstęga Bollingera")) {
  auto* layout = new QVBoxLayout(this);
  QLabel* prompt =
      addLabel(this, layout, 201,
               QStringLiteral("Proszę podać współczynnik korygujący szerokość wstęgi Bollingera"));
  prompt->setWordWrap(true);
  auto* edit = new RealEdit(this, false, 0.1L, 5.0L, 1, 0);
  // Tenths become a decimal number for display, so 20 is shown as 2.0; tenths() reverses this.
  edit->setValue(static_cast<Real>(tenths) / 10);
  addValidated(200, edit);
  layout->addWidget(edit);
  prompt->setBuddy(edit);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

// Rounds instead of truncating, because a value such as 2.3 has no exact binary form and its
// product with 10 could fall just below 23.
int ScaleFactorDialog::tenths() const {
  return static_cast<int>(std::llround(dynamic_cast<RealEdit*>(control(200))->value() * 10));
}

}  // namespace meron

namespace meron {

PeriodDialog::PeriodDialog(QWidget* parent, int resourceId, const std::vector<std::string>& labels,
                           int current)
    : MeronDialog(parent, resourceId, QStringLiteral("Okres do prezentacji danych")) {
  auto* layout = new QVBoxLayout(this);
  auto* list = new QListWidget(this);
  for (const std::string& label : labels) list->addItem(QString::fromStdString(label));
  // A current period outside the list selects row 0. With no labels no row is selected, and
  // period() then returns -1.
  bool inside = current >= 0 && current < static_cast<int>(labels.size());
  if (!labels.empty()) list->setCurrentRow(inside ? current : 0);
  registerControl(200, list);
  layout->addWidget(list);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("OK")}, {kIdCancel, QStringLiteral("Anuluj")}}));
}

// The row is the period number only if the caller's labels start at period 0 and leave no gaps, as
// those of PeriodLegend::periodLabels() do.
int PeriodDialog::period() const { return list()->currentRow(); }

}  // namespace meron
