#include "platform/drawing_surface.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace meron {

namespace {

// A dotted pen of width 1 draws this many pixels on, then as many off.
constexpr int kDotRun = 3;

}  // namespace

DrawingSurface::DrawingSurface(QPainter* painter) : painter_(painter), font_(painter->font()) {
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

void DrawingSurface::setPen(PenStyle style, const QColor& colour, int width) {
  penStyle_ = style;
  penColour_ = colour;
  penWidth_ = width < 1 ? 1 : width;
}

void DrawingSurface::setBrush(const QColor& colour) {
  hasBrush_ = true;
  brushColour_ = colour;
}

void DrawingSurface::setNullBrush() { hasBrush_ = false; }

void DrawingSurface::setRasterOp(RasterOp op) {
  painter_->setCompositionMode(op == RasterOp::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                      : QPainter::CompositionMode_SourceOver);
}

void DrawingSurface::setFont(const QFont& font) { font_ = font; }

std::vector<QPoint> DrawingSurface::linePixels(int x1, int y1, int x2, int y2) {
  std::vector<QPoint> pixels;
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    pixels.emplace_back(x, y);
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  return pixels;
}

void DrawingSurface::plot(const std::vector<QPoint>& pixels) {
  std::vector<QPoint> dots;
  if (penStyle_ == PenStyle::Dot) {
    for (std::size_t i = 0; i < pixels.size(); ++i)
      if ((i / kDotRun) % 2 == 0) dots.push_back(pixels[i]);
  }
  const std::vector<QPoint>& on = penStyle_ == PenStyle::Dot ? dots : pixels;
  // Every pixel exactly as often as listed: a stretch of pixels that follow each other one by
  // one along a row or a column (the side of a bar, an axis) is one rectangle, which covers just
  // those pixels in one step, NOT-XOR included.
  const std::size_t n = on.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    if (start + 1 < n) {
      const QPoint step = on[start + 1] - on[start];
      if (std::abs(step.x()) + std::abs(step.y()) == 1) {
        end = start + 1;
        while (end + 1 < n && on[end + 1] - on[end] == step) ++end;
      }
    }
    const QPoint a = on[start], b = on[end];
    painter_->fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                       penColour_);
    start = end + 1;
  }
}

void DrawingSurface::lineTo(int x, int y) {
  QPoint from = current_;
  current_ = QPoint(x, y);
  if (penStyle_ == PenStyle::None) return;
  if (penWidth_ > 1) {
    painter_->setPen(QPen(penColour_, penWidth_, Qt::SolidLine, Qt::FlatCap));
    painter_->drawLine(from, current_);
    return;
  }
  plot(linePixels(from.x(), from.y(), x, y));
}

void DrawingSurface::rectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  bool outline = penStyle_ != PenStyle::None;
  if (hasBrush_) {
    QRect inside = outline ? QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2))
                           : QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (inside.isValid()) painter_->fillRect(inside, brushColour_);
  }
  if (!outline) return;
  PenStyle kept = penStyle_;
  int keptWidth = penWidth_;
  penWidth_ = 1;
  // The four sides as one closed run, so that no corner is drawn twice (which NOT-XOR would undo).
  std::vector<QPoint> run;
  auto add = [&run](std::vector<QPoint> part) { run.insert(run.end(), part.begin(), part.end()); };
  add(linePixels(left, top, right - 1, top));
  add(linePixels(right - 1, top, right - 1, bottom - 1));
  add(linePixels(right - 1, bottom - 1, left, bottom - 1));
  add(linePixels(left, bottom - 1, left, top));
  if (run.empty()) run.emplace_back(left, top);
  plot(run);
  penStyle_ = kept;
  penWidth_ = keptWidth;
}

void DrawingSurface::fillRect(const QRect& rect, const QColor& colour) {
  painter_->fillRect(rect, colour);
}

void DrawingSurface::ellipse(int left, int top, int right, int bottom) {
  painter_->setPen(penStyle_ == PenStyle::None ? QPen(Qt::NoPen) : QPen(penColour_, penWidth_));
  painter_->setBrush(hasBrush_ ? QBrush(brushColour_) : QBrush(Qt::NoBrush));
  painter_->drawEllipse(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void DrawingSurface::polygon(const std::vector<QPoint>& points) {
  painter_->setPen(penStyle_ == PenStyle::None ? QPen(Qt::NoPen) : QPen(penColour_, penWidth_));
  painter_->setBrush(hasBrush_ ? QBrush(brushColour_) : QBrush(Qt::NoBrush));
  painter_->drawPolygon(points.data(), static_cast<int>(points.size()));
}

void DrawingSurface::pixel(int x, int y, const QColor& colour) {
  painter_->setPen(QPen(colour, 1));
  painter_->drawPoint(x, y);
}

void DrawingSurface::text(int x, int y, const QString& text) {
  QFontMetrics metrics(font_);
  // Measuring a text lays it out as drawing it does, which a table does for every cell: only an
  // aligned text is measured.
  int horizontal = textAlign_ & kAlignCenter;
  if (horizontal == kAlignCenter) {
    x -= metrics.horizontalAdvance(text) / 2;
  } else if (horizontal == kAlignRight) {
    x -= metrics.horizontalAdvance(text);
  }
  int vertical = textAlign_ & kAlignBaseline;
  int baseline = y + metrics.ascent();
  if (vertical == kAlignBaseline) {
    baseline = y;
  } else if (vertical == kAlignBottom) {
    baseline = y - metrics.descent();
  }
  // Setting a painter's font resolves it against the device anew, which a table pays for every
  // cell: it is set only when the painter holds another.
  if (painter_->font() != font_) painter_->setFont(font_);
  painter_->setPen(textColour_);
  painter_->drawText(x, baseline, text);
}

QSize DrawingSurface::textExtent(const QString& text) const {
  QFontMetrics metrics(font_);
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// ---- SharedPicture ----

SharedPicture& SharedPicture::charts() {
  static SharedPicture picture;
  return picture;
}

void SharedPicture::fit(std::size_t pixels) {
  if (pixels <= capacity_) return;
  pixels_.reset(new std::uint32_t[pixels]);
  capacity_ = pixels;
  ++moves_;
  holder_ = nullptr;
}

void SharedPicture::reserve(QSize size) {
  const std::size_t pixels = static_cast<std::size_t>(std::max(size.width(), 1)) *
                             static_cast<std::size_t>(std::max(size.height(), 1));
  if (pixels <= capacity_) return;
  fit(pixels);
  std::fill(pixels_.get(), pixels_.get() + pixels, 0u);
}

// ---- BackingStore ----

BackingStore::BackingStore(QWidget* parent, SharedPicture* shared)
    : QWidget(parent), shared_(shared) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

BackingStore::~BackingStore() {
  if (shared_ != nullptr && shared_->holder_ == this) shared_->holder_ = nullptr;
}

QImage& BackingStore::canvas() {
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (shared_ == nullptr) {
    if (image_.size() != wanted) {
      image_ = QImage(wanted, QImage::Format_RGB32);
      stale_ = true;
    }
    return image_;
  }
  shared_->fit(static_cast<std::size_t>(wanted.width()) *
               static_cast<std::size_t>(wanted.height()));
  if (image_.size() != wanted || viewOf_ != shared_->moves_) {
    image_ =
        QImage(reinterpret_cast<uchar*>(shared_->pixels_.get()), wanted.width(), wanted.height(),
               static_cast<qsizetype>(wanted.width()) * 4, QImage::Format_RGB32);
    viewOf_ = shared_->moves_;
    stale_ = true;
  }
  // Another store drew there since: this picture is to be drawn again.
  if (shared_->holder_ != this) stale_ = true;
  return image_;
}

QImage& BackingStore::image() {
  canvas();
  if (stale_) render();
  return image_;
}

void BackingStore::redraw() {
  // Drawn when it is next shown or drawn into, not now: a window being opened or sized asks for
  // its picture several times before it is shown once.
  stale_ = true;
  update();
}

void BackingStore::render() {
  canvas();
  if (shared_ != nullptr) shared_->holder_ = this;
  stale_ = false;
  image_.fill(palette().color(backgroundRole()));
  QPainter painter(&image_);
  painter.setFont(font());
  DrawingSurface surface(&painter);
  paintSurface(surface);
}

void BackingStore::paintSurface(DrawingSurface&) {}

void BackingStore::paintEvent(QPaintEvent* event) {
  QImage& picture = image();
  QPainter painter(this);
  painter.drawImage(event->rect(), picture, event->rect());
}

void BackingStore::resizeEvent(QResizeEvent*) { stale_ = true; }

}  // namespace meron
