// The drawing rules the program's windows are written for, over QPainter: a line leaves out its
// end point, a rectangle leaves out its right and bottom edge, a dotted pen draws 3 pixels on and
// 3 off, text is placed by a reference point and an alignment, and the NOT-XOR raster operation
// inverts what it draws over twice back to the original.
//
// NOT-XOR needs a raster target: draw into a BackingStore (below) rather than straight onto a
// widget; that also allows drawing outside a paint event (rubber-band lines, cursors).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace meron {

enum class PenStyle { Solid, Dot, None };
enum class RasterOp { Copy, NotXor };

// Reference point of a text: horizontal and vertical parts combined with |.
enum TextAlign : int {
  kAlignLeft = 0,
  kAlignRight = 2,
  kAlignCenter = 6,
  kAlignTop = 0,
  kAlignBottom = 8,
  kAlignBaseline = 24,
};

class DrawingSurface {
 public:
  explicit DrawingSurface(QPainter* painter);

  QPainter* painter() { return painter_; }

  void setPen(PenStyle style, const QColor& colour, int width = 1);
  void setBrush(const QColor& colour);
  void setNullBrush();
  void setRasterOp(RasterOp op);
  void setFont(const QFont& font);
  const QFont& font() const { return font_; }
  void setTextColour(const QColor& colour) { textColour_ = colour; }
  void setTextAlign(int align) { textAlign_ = align; }

  void moveTo(int x, int y) { current_ = QPoint(x, y); }
  // Draws from the current point towards (x, y), leaving (x, y) itself out; (x, y) becomes the
  // current point.
  void lineTo(int x, int y);
  void line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
  }
  // Outline in the pen, inside in the brush; covers left .. right - 1 and top .. bottom - 1.
  void rectangle(int left, int top, int right, int bottom);
  void fillRect(const QRect& rect, const QColor& colour);
  void ellipse(int left, int top, int right, int bottom);
  void polygon(const std::vector<QPoint>& points);
  void pixel(int x, int y, const QColor& colour);
  void text(int x, int y, const QString& text);
  QSize textExtent(const QString& text) const;

  // The pixels a 1-pixel line from (x1, y1) towards (x2, y2) covers, end point left out.
  static std::vector<QPoint> linePixels(int x1, int y1, int x2, int y2);

 private:
  void plot(const std::vector<QPoint>& pixels);

  QPainter* painter_;
  PenStyle penStyle_ = PenStyle::Solid;
  QColor penColour_ = Qt::black;
  int penWidth_ = 1;
  bool hasBrush_ = true;
  QColor brushColour_ = Qt::white;
  QFont font_;
  QColor textColour_ = Qt::black;
  int textAlign_ = kAlignLeft | kAlignTop;
  QPoint current_;
};

// A widget's picture kept in an image, so that it can be drawn into at any time (the NOT-XOR
// cursor lines among them) and shown by the paint event.
class BackingStore : public QWidget {
 public:
  explicit BackingStore(QWidget* parent = nullptr);

  // The image, sized to the widget; call update() after drawing outside a paint event.
  QImage& image();
  // Redraws the whole picture through paintSurface().
  void redraw();

 protected:
  virtual void paintSurface(DrawingSurface& surface);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();

  QImage image_;
  bool stale_ = true;
};

}  // namespace meron
