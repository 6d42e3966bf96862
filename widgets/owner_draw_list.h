// The base of every owner-drawn list: rows of the application's text height, painted by
// selection state (highlight, window colour, or light grey for unselected rows when asked), then
// the row's content and decoration from the concrete list.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

#include "platform/drawing_surface.h"

namespace meron {

class OwnerDrawList : public QListWidget {
 public:
  explicit OwnerDrawList(QWidget* parent);

  void setGreyUnselected(bool grey) { greyUnselected_ = grey; }
  bool greyUnselected() const { return greyUnselected_; }
  // The height of a row, answered to whoever measures it.
  virtual int itemHeight(int item) const;
  // The row the user chose, -1 when none is selected. The current row alone is no choice: the
  // list makes its first row current when it takes the focus, without selecting or showing it.
  int selectedRow() const;

  // Paints row `item` into `rect`: background, content, decoration. Rows with a negative index
  // are skipped.
  void paintItem(QPainter* painter, const QRect& rect, int item, bool selected);
  // The colours a row is painted in.
  QColor textColour(bool selected) const;
  QColor backgroundColour(bool selected) const;

 protected:
  virtual void drawItemContent(DrawingSurface& surface, const QRect& rect, int item);
  virtual void drawItemDecoration(DrawingSurface& surface, const QRect& rect, int item);

 private:
  bool greyUnselected_ = false;
};

}  // namespace meron
