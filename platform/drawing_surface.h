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
#include <cstdint>
#include <memory>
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

class BackingStore;

// Memory for the pictures of several BackingStores of which seldom more than one is drawn at a
// time (the chart panes: mostly one window is in front, maximised): it holds one picture, that
// of the store drawn into it last, and is as large as the largest of them. A store whose
// picture another one displaced draws it anew, from what it shows, when it is next painted or
// drawn into; so the stores cost one picture's memory between them, and a new one none at all.
class SharedPicture {
 public:
  SharedPicture() = default;
  SharedPicture(const SharedPicture&) = delete;
  SharedPicture& operator=(const SharedPicture&) = delete;

  // The one the chart panes of the program share.
  static SharedPicture& charts();
  // Makes room for a picture of `size` now, its pages touched, so that the first store to draw
  // there does not wait for the memory (for a warm start).
  void reserve(QSize size);

 private:
  friend class BackingStore;

  // Room for `pixels` pixels; moving the memory makes every store's view of it void.
  void fit(std::size_t pixels);

  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t capacity_ = 0;
  std::uint64_t moves_ = 0;               // how often the memory moved
  const BackingStore* holder_ = nullptr;  // whose picture the memory holds
};

// A widget's picture kept in an image, so that it can be drawn into at any time (the NOT-XOR
// cursor lines among them) and shown by the paint event. The image is the widget's own, or its
// place in a SharedPicture; either way the picture is what paintSurface() draws, with what
// was drawn into it since (a picture drawn anew must come out as the one it replaces).
class BackingStore : public QWidget {
 public:
  // With `shared`, which must outlive the store, the picture lives there.
  explicit BackingStore(QWidget* parent = nullptr, SharedPicture* shared = nullptr);
  ~BackingStore() override;

  // The image, sized to the widget, holding the widget's picture; call update() after drawing
  // outside a paint event. The reference stays good until another store of the same shared
  // picture draws.
  QImage& image();
  // The whole picture is to be drawn again through paintSurface(), before it is next shown or
  // drawn into.
  void redraw();

 protected:
  virtual void paintSurface(DrawingSurface& surface);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The image of the widget's size, not yet drawn.
  QImage& canvas();
  void render();

  SharedPicture* shared_;
  QImage image_;              // own, or a view of the shared memory
  std::uint64_t viewOf_ = 0;  // the shared memory's moves when the view was made
  bool stale_ = true;
};

}  // namespace meron
