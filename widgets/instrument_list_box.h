// The list of instruments of an InstrumentList: the visible items, each floor that has any
// preceded by a heading "------------ PARKIET n ------------" when the list is grouped by floor.
// Headings cannot be selected. A change of selection posts the owner window message 1036 with
// the item's index in the InstrumentList.
#pragma once

#include <vector>

#include "widgets/owner_draw_list.h"
#include "db/instrument_list.h"

namespace meron {

class InstrumentListBox : public OwnerDrawList {
 public:
  explicit InstrumentListBox(QWidget* parent, int dashLength = 12);

  // The list stays the caller's; call refill() after refiltering it.
  void setList(const InstrumentList* list);
  void refill();

  // The selected instrument, or 94 when none.
  InstrumentNo selected() const;
  // Selects the instrument; a number below 96 selects nothing.
  void select(InstrumentNo no);

  // For row `row`: the index in the InstrumentList, or -1 for a heading.
  int listIndexOfRow(int row) const;
  int floorOfRow(int row) const;
  // The text a row shows: a heading, the instrument's name, "WIG" or "WIG20".
  QString rowText(int row) const;
  // The heading of a floor, `dashLength` dashes either side; the tables use it too.
  static QString floorHeading(int floor, int dashLength = 12);

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  struct Row {
    int listIndex;  // -1 for a heading
    int floor;
  };
  void selectionMoved(int row);

  const InstrumentList* list_ = nullptr;
  std::vector<Row> rows_;
  int dashLength_;
  int lastRow_ = -1;
  bool refilling_ = false;
};

}  // namespace meron
