/*
 * Paints list rows through a delegate that hands each row back to the list, so a concrete list
 * changes its look by overriding the list's virtual methods and not the delegate. paintItem()
 * fixes the order: font and colours, background, content, then decoration on top.
 */
#include "widgets/owner_draw_list.h"

#include <QPainter>

#include "platform/fonts.h"

namespace meron {

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  explicit OwnerDrawDelegate(OwnerDrawList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The view paints its rows with one painter, so the font and colours set for a row must not
    // carry over to the next.
    painter->save();
    list_->paintItem(painter, option.rect, index.row(),
                     (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(option.rect.width(), list_->itemHeight(index.row()));
  }

 private:
  OwnerDrawList* list_;
};

}  // namespace

OwnerDrawList::OwnerDrawList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new OwnerDrawDelegate(this));
  // Qt may then measure one row and use its height for the others, so an override of itemHeight()
  // has to give the same height for every row.
  setUniformItemSizes(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFont(ApplicationFont());
}

int OwnerDrawList::itemHeight(int) const { return kTextHeight; }

int OwnerDrawList::selectedRow() const {
  const int row = currentRow();
  // The current row counts only if it is also selected; otherwise the first selected item is
  // taken, and -1 is returned when there is none.
  if (row >= 0 && row < count() && item(row)->isSelected()) return row;
  const QList<QListWidgetItem*> chosen = selectedItems();
  return chosen.isEmpty() ? -1 : this->row(chosen.first());
}

QColor OwnerDrawList::textColour(bool selected) const {
  if (!isEnabled()) return Qt::white;
  // The Active group is asked for whatever the window's state, so a selected row keeps its full
  // highlight when the focus moves elsewhere.
  return palette().color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
}

QColor OwnerDrawList::backgroundColour(bool selected) const {
  if (greyUnselected_ && !selected) return QColor(192, 192, 192);
  return palette().color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
}

void OwnerDrawList::paintItem(QPainter* painter, const QRect& rect, int item, bool selected) {
  if (item < 0) return;
  DrawingSurface surface(painter);
  surface.setFont(font());
  surface.setTextColour(textColour(selected));
  // The fill covers the whole row rectangle, so it has to come before the content.
  surface.fillRect(rect, backgroundColour(selected));
  drawItemContent(surface, rect, item);
  drawItemDecoration(surface, rect, item);
}

void OwnerDrawList::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (QListWidgetItem* row = this->item(item))
    surface.text(rect.left() + 5, rect.top(), row->text());
}

void OwnerDrawList::drawItemDecoration(DrawingSurface&, const QRect&, int) {}

}  // namespace meron
