/*
 * Converts between one stored integer and two widgets: a combo box whose row index is itself the
 * code for plain notes, and an edit whose percent is added to a base for the two reduced notes.
 * The base constants serve both directions, so setCode() and code() must change together.
 */
#include "widgets/note_selector.h"

#include "util/messages.h"

namespace meron {

namespace {
constexpr int kReducedStart = 5;  // entry "RS"
constexpr int kReducedEnd = 6;    // entry "RK"
constexpr int kFirstRsCode = 5;
constexpr int kFirstRkCode = 106;
constexpr int kLastCode = 206;
}  // namespace

NoteSelector::NoteSelector(QComboBox* notes, WholeEdit* percent)
    : QObject(notes), notes_(notes), percent_(percent) {
  for (const char* entry : {"  ", "OS", "OK", "NS", "NK", "RS", "RK"})
    notes_->addItem(QString::fromLatin1(entry));
  // activated comes only from the user's own picks, so setCurrentIndex() in setCode() does not run
  // noteChosen().
  connect(notes_, &QComboBox::activated, this, [this](int index) { noteChosen(index); });
  percent_->hide();
  percent_->setSelectOnFailure(true);
}

void NoteSelector::noteChosen(int index) {
  bool reduced = index == kReducedStart || index == kReducedEnd;
  percent_->setVisible(reduced);
  if (reduced && percent_->text().isEmpty()) percent_->setValue(0);
}

void NoteSelector::setCode(int code) {
  if (code > kLastCode) FatalError(53);
  if (code < kFirstRsCode) {
    notes_->setCurrentIndex(code < 0 ? 0 : code);
    percent_->hide();
    return;
  }
  // Code 105 is still "RS" with 100 percent; 110 is "RK" with 110 − 106 = 4.
  bool rk = code >= kFirstRkCode;
  notes_->setCurrentIndex(rk ? kReducedEnd : kReducedStart);
  percent_->setValue(static_cast<std::int16_t>(code - (rk ? kFirstRkCode : kFirstRsCode)));
  percent_->show();
}

int NoteSelector::code() const {
  int index = notes_->currentIndex();
  if (index < kReducedStart) return index < 0 ? 0 : index;
  std::int16_t percent = percent_->value();
  if (percent == static_cast<std::int16_t>(kUnknown16) || percent < 0) percent = 0;
  // Without this cap, "RS" with 101 percent would give 106, which reads back as "RK" with 0.
  if (percent > 100) percent = 100;
  return (index == kReducedEnd ? kFirstRkCode : kFirstRsCode) + percent;
}

}  // namespace meron
