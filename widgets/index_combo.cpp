/*
 * Fills a combo box with three fixed entries and the given instruments, each carrying its number
 * as item data, so that selection goes by number.
 */
#include "widgets/index_combo.h"

namespace meron {

IndexCombo::IndexCombo(QWidget* parent) : QComboBox(parent) { setInstruments({}); }

void IndexCombo::setInstruments(const InstrumentEntries& instruments) {
  // Read before clear() drops the items; the constructor's first fill finds none.
  InstrumentNo keep = count() > 0 ? selected() : kNoInstrument;
  clear();
  addItem(QStringLiteral("< żadna >"), int{kNoInstrument});
  addItem(QStringLiteral("<  WIG  >"), int{kWig});
  addItem(QStringLiteral("< WIG20 >"), int{kWig20});
  for (const auto& [no, name] : instruments) addItem(name, int{no});
  select(keep);
}

InstrumentNo IndexCombo::selected() const {
  return currentIndex() < 0 ? kNoInstrument : static_cast<InstrumentNo>(currentData().toInt());
}

void IndexCombo::select(InstrumentNo no) {
  int index = findData(int{no});
  setCurrentIndex(index < 0 ? 0 : index);
}

}  // namespace meron
