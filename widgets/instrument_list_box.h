// The list of instruments of an InstrumentList: the visible items, each floor that has any
// preceded by a heading "------------ PARKIET n ------------" when the list is grouped by floor.
// Headings cannot be selected. A change of selection posts the owner window message 1036 with
// the item's index in the InstrumentList. Only a selected row counts as chosen: the row the list
// makes current when it takes the focus is not, so a command never acts on a company nobody
// chose. The selected row is scrolled into view when the list is shown.
#pragma once

#include <vector>

#include "db/instrument_list.h"
#include "widgets/owner_draw_list.h"

namespace meron {

class InstrumentListBox : public OwnerDrawList {
 public:
  explicit InstrumentListBox(QWidget* parent, int dashLength = 12);

  // The list stays the caller's; call refill() after refiltering it.
  void setList(const InstrumentList* list);
  void refill();

  // The selected instrument, or 94 when none.
  InstrumentNo selected() const;
  // Selects the instrument and brings it into view; a number below 96, or one the list does
  // not show, selects nothing.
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
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    int listIndex;  // -1 for a heading
    int floor;
  };
  void selectionMoved();
  void showSelected();

  const InstrumentList* list_ = nullptr;
  std::vector<Row> rows_;
  int dashLength_;
  int lastRow_ = -1;
  bool refilling_ = false;
};

}  // namespace meron
