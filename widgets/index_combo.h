// The instrument choice with the indices: "< żadna >", "<  WIG  >", "< WIG20 >", then the
// instruments it is given. Refilling keeps the selection when the instrument is still listed.
#pragma once

#include <QComboBox>
#include <QString>
#include <utility>
#include <vector>

#include "util/types.h"

namespace meron {

using InstrumentEntries = std::vector<std::pair<InstrumentNo, QString>>;

class IndexCombo : public QComboBox {
 public:
  explicit IndexCombo(QWidget* parent);

  void setInstruments(const InstrumentEntries& instruments);
  InstrumentNo selected() const;
  // Selects the instrument, or the first entry when it is not listed.
  void select(InstrumentNo no);
};

}  // namespace meron
