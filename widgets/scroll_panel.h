// A panel that holds one page of fixed size and scrolls it when the panel is smaller; a page
// smaller than the panel is centred in it.
#pragma once

#include <QScrollBar>
#include <QWidget>

namespace meron {

class ScrollPanel : public QWidget {
 public:
  explicit ScrollPanel(QWidget* parent);

  // The page becomes the panel's child; the panel does not change its size.
  void setPage(QWidget* page);
  QWidget* page() const { return page_; }
  QScrollBar* horizontalBar() const { return horizontal_; }
  QScrollBar* verticalBar() const { return vertical_; }
  // Lays the page and the bars out for the panel's current size.
  void relayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QWidget* page_ = nullptr;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
};

}  // namespace meron
