/*
 * Gives the legends their clicks and texts. The fields are references into the window's record, so
 * an assignment here changes the record at once; the dialog and chooser clicks therefore assign
 * only after the user has confirmed, and a cancel leaves the record as it was. Texts are built
 * from the current fields at each call. Where a mode is added to a base text number, a value
 * outside the known range is shown as mode 0, so that it cannot select an unrelated text.
 */
#include "analysis/framework/ui/legends.h"

#include <algorithm>

#include "analysis/framework/ui/legend_dialogs.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

QString tableText(int id) { return QString::fromStdString(LoadText(id)); }

// The loaded text is itself the format, so it must take its arguments in the order the callers
// pass them.
template <typename... Args>
QString formatted(int id, const Args&... args) {
  return QString::fromStdString(FormatText(LoadText(id), args...));
}

// Odd numbers from kFirstCompany up are rights; a number below it never is, whatever its parity.
bool isRights(InstrumentNo no) { return no >= kFirstCompany && (no & 1) != 0; }

}  // namespace

void DensityLegend::onClick() {
  DensityDialog dialog(window(), minimum_, field_);
  // A result of 1 counts as OK; any other leaves the field alone.
  if (run(dialog) == 1) field_ = static_cast<std::int16_t>(dialog.density());
}

void DensityLegend::updateText() { setLegendText(formatted(650, static_cast<int>(field_))); }

void SessionLegend::onClick() {
  // The chooser writes to a local, so a cancelled choice cannot reach the record.
  SessionNo chosen = field_;
  if (services().chooseSession(868, field_, &chosen)) field_ = chosen;
}

void SessionLegend::updateText() {
  setLegendText(QString::fromStdString(FormatText("Sesja nr %d", static_cast<int>(field_))));
}

void InstrumentLegend::onClick() {
  InstrumentChoice choice;
  choice.textId = 878;
  choice.filter = filter_;
  choice.session = session_;
  choice.current = field_;
  choice.kind = kind_;
  choice.indexAllowed = true;  // the chooser applies the kind's index rule
  InstrumentNo chosen = field_;
  // Cleared before the chooser opens; otherwise a cancelled click would leave affectsFloater()
  // answering for the previous choice.
  switchedKind_ = false;
  if (!services().chooseInstrument(choice, &chosen)) return;
  // Must come before the assignment, since it compares the new number with the old one still in
  // field_.
  switchedKind_ = isRights(chosen) != isRights(field_);
  field_ = chosen;
}

void InstrumentLegend::updateText() {
  setLegendText(QString::fromStdString(services().instrumentName(field_)));
}

// Session and kind keep their defaults here, so the filter gets no session's day.
void CompanyLegend::onClick() {
  InstrumentChoice choice;
  choice.textId = textId_;
  choice.filter = filter_;
  choice.current = field_;
  choice.indexAllowed = false;
  InstrumentNo chosen = field_;
  if (services().chooseInstrument(choice, &chosen)) field_ = chosen;
}

void CompanyLegend::updateText() {
  setLegendText(QString::fromStdString(services().instrumentName(field_)));
}

void NumberLegend::onClick() {
  NumberDialog dialog(window(), 122, tableText(captionId_), tableText(promptId_), 1, maximum(),
                      field_);
  if (run(dialog) == 1) field_ = static_cast<std::int16_t>(dialog.value());
}

void NumberLegend::updateText() { setLegendText(formatted(formatId_, static_cast<int>(field_))); }

void AverageLegend::onClick() {
  AverageDialog dialog(window(), type_, length_);
  if (run(dialog) != 1) return;
  type_ = static_cast<std::int16_t>(dialog.type());
  length_ = static_cast<std::int16_t>(dialog.length());
}

void AverageLegend::updateText() {
  // The same fallback as in AverageDialog: type 2 uses text 655, while type 7 uses 653, the first
  // kind.
  int type = type_ >= 0 && type_ <= 2 ? type_ : 0;
  setLegendText(formatted(653 + type, static_cast<int>(length_)));
}

void PairLegend::onClick() {
  PairDialog dialog(window(), dialogId_, QString::fromUtf8(texts_.caption),
                    QString::fromUtf8(texts_.first), QString::fromUtf8(texts_.second), high_, low_);
  if (run(dialog) != 1) return;
  // The first number belongs in the high word and the second in the low word, the order in which
  // the constructor call above and updateText() pass them.
  high_ = static_cast<std::int16_t>(dialog.first());
  low_ = static_cast<std::int16_t>(dialog.second());
}

void PairLegend::updateText() {
  setLegendText(formatted(formatId_, static_cast<int>(high_), static_cast<int>(low_)));
}

void BandLegend::onClick() {
  NumberDialog dialog(window(), 124, QStringLiteral("Ustalenie szerokości wstęgi"),
                      QStringLiteral("Proszę podać szerokość wstęgi w procentach średniej:"), 1,
                      100, field_);
  if (run(dialog) == 1) field_ = static_cast<std::int16_t>(dialog.value());
}

void BandLegend::updateText() { setLegendText(formatted(656, static_cast<int>(field_))); }

void VolumeIndexLegend::updateText() { setLegendText(tableText(field_ == 1 ? 659 : 660)); }

void ScaleFactorLegend::onClick() {
  ScaleFactorDialog dialog(window(), field_);
  if (run(dialog) == 1) field_ = static_cast<std::int16_t>(dialog.tenths());
}

void ScaleFactorLegend::updateText() {
  setLegendText(QString::fromStdString(FormatText("x   %.1f", field_ / 10.0)));
}

// Each half passes through an unsigned 16-bit type, or a negative low half would spread its sign
// over the high one. Size 100000 is stored as high 1 and low -31072, which reads back as 34464 +
// 65536.
std::int32_t BoxLegend::size() const {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint16_t>(low_)) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high_)) << 16));
}

void BoxLegend::onClick() {
  BoxDialog dialog(window(), mode_ != 0, size(), instrument_ < kFirstCompany);
  if (run(dialog) != 1) return;
  // Mode and size are written together, because the mode decides whether the size is a percentage
  // or hundredths.
  mode_ = dialog.percentage() ? 1 : 0;
  const auto value = static_cast<std::uint32_t>(dialog.size());
  low_ = static_cast<std::int16_t>(value & 0xFFFF);
  high_ = static_cast<std::int16_t>(value >> 16);
}

// Only the nominal size is divided by 100: 1250 stands for 12.5 there, while a percentage is shown
// as stored.
void BoxLegend::updateText() {
  std::string shown = "Paczka ";
  if (mode_ != 0) {
    shown += FormatText("%ld %%", static_cast<long>(size()));
  } else if (instrument_ < kFirstCompany) {
    shown += formatNumber(static_cast<Real>(size()) / 100, 3, false) + " pkt";
  } else {
    shown += formatAmount(static_cast<Real>(size()) / 100, 3, 0, true) + unitText(0, 0);
  }
  setLegendText(QString::fromStdString(shown));
}

void NominalDynamicLegend::updateText() {
  std::string shown;
  if (mode_ == 1) {
    // The low half is widened as unsigned, so high 1 and low -31072 show as 100000. The high half
    // keeps its sign.
    long value =
        static_cast<long>(static_cast<std::uint16_t>(low_)) | (static_cast<long>(high_) << 16);
    shown = FormatText("DYN %d/%ld", static_cast<int>(value_), value);
  } else if (mode_ == 2) {
    shown = FormatText("DYN %d/PR", static_cast<int>(value_));
  } else {
    shown = FormatText("NOM %d", static_cast<int>(value_));
  }
  setLegendText(QString::fromStdString(shown));
}

void ViewModeLegend::updateText() {
  setLegendText(tableText(684 + (field_ >= 0 && field_ <= 2 ? field_ : 0)));
}

// Only the high byte is the mode; the low byte is carried over unchanged. 0x0105 becomes 0x0205
// and then 0x0005, and a high byte above 2 also returns to 0.
void BaseModeLegend::onClick() {
  int high = (static_cast<std::uint16_t>(field_) >> 8) & 0xFF;
  int low = static_cast<std::uint16_t>(field_) & 0xFF;
  high = high >= 2 ? 0 : high + 1;
  field_ = static_cast<std::int16_t>((high << 8) | low);
}

void BaseModeLegend::updateText() {
  int high = (static_cast<std::uint16_t>(field_) >> 8) & 0xFF;
  setLegendText(tableText(673 + (high <= 2 ? high : 0)));
}

void AxisModeLegend::updateText() {
  setLegendText(tableText(680 + (field_ >= 0 && field_ <= 3 ? field_ : 0)));
}

std::string PeriodLegend::label(int period) const {
  switch (months_) {
    case 1: return monthLabel(static_cast<MonthNo>(period), false);
    case 3: return quarterLabel(static_cast<QuarterNo>(period), false);
    case 6: return halfYearLabel(static_cast<HalfYearNo>(period), false);
    default: return yearLabel(static_cast<std::uint16_t>(period));
  }
}

// The index of a label is its period number, which onClick() relies on. With 3 months a step and
// last month 25, 25 / 3 = 8, so periods 0 to 8 give nine labels, the unfinished one included.
std::vector<std::string> PeriodLegend::periodLabels() const {
  // Up to the period of today, as the year lists of the date controls run to the current year;
  // periods of other lengths count whole lengths up to it.
  const int lastMonth = std::max<int>(monthNo(today()), 0);
  const int step = months_ == 1 || months_ == 3 || months_ == 6 ? months_ : 12;
  std::vector<std::string> labels;
  for (int period = 0; period <= lastMonth / step; ++period) labels.push_back(label(period));
  return labels;
}

void PeriodLegend::onClick() {
  PeriodDialog dialog(window(), months_ <= 5 ? 141 : 142, periodLabels(), field_);
  // The dialog gives -1 when no row is selected, and that must not be stored as a period.
  if (run(dialog) == 1 && dialog.period() >= 0) field_ = static_cast<std::int16_t>(dialog.period());
}

// The label is computed directly, not taken from the list, so a period later than today still gets
// a text.
void PeriodLegend::updateText() { setLegendText(QString::fromStdString(label(field_))); }

// Three texts follow each base number: quarterly mode 2 uses 678, and the same mode otherwise uses
// 672.
void ComparisonLegend::updateText() {
  int mode = mode_ >= 0 && mode_ <= 2 ? mode_ : 0;
  setLegendText(
      formatted((quarterly_ ? 676 : 670) + mode, static_cast<int>(a_), static_cast<int>(b_)));
}

void OtherChartLegend::updateText() { setLegendText(tableText(679)); }

}  // namespace meron
