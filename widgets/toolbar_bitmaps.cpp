/*
 * Draws the toolbar pictures in code and keeps each result for the rest of the run.
 * ToolbarBitmap() looks in the cache and on a miss calls drawBitmap(), which fills the face, has
 * drawPicture() paint the motif and then adds the edges. drawPicture() tries the table of
 * letterings first and then a switch of small drawings. Those rely on the fresh painter's
 * defaults, such as its black pen, wherever they set nothing themselves.
 */
#include "widgets/toolbar_bitmaps.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <unordered_map>

namespace meron {

namespace {

const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 192);

struct Lettering {
  int id;
  const char* letters;
  QColor colour;
};

// Searched before the switch in drawPicture(), so a number listed here never reaches a case there.
const Lettering kLetterings[] = {
    {10, "Em", Qt::black},  {13, "DYW", Qt::black},  {14, "%", Qt::black},
    {21, "Zł", Qt::black},  {23, "K", Qt::black},    {24, "B", Qt::black},
    {25, "PVI", Qt::black}, {27, "MACD", Qt::black}, {28, "LOG", Qt::black},
    {29, "BK", Qt::black},  {33, "ZM", Qt::black},   {36, "%", kBlue},
    {37, "%", kGreen},      {38, "%", kRed},         {39, "P&&F", Qt::black},
    {40, "A/D", Qt::black}, {41, "Obr", Qt::black},  {42, "Zlec", Qt::black},
    {43, "Ww", Qt::black},  {44, "RSI", Qt::black},  {45, "OBV", Qt::black},
    {46, "RS", Qt::black},  {51, "PN", kRed},        {52, "ZB", kGreen},
    {53, "ZN", kBlue},      {54, "B", Qt::black},    {55, "P", Qt::black},
    {56, "W", Qt::black},   {58, "KW", Qt::black},   {59, "AK", Qt::black},
    {60, "KS", Qt::black},  {61, "MT", Qt::black},   {62, "OZ", Qt::black},
    {63, "ZD", Qt::black},  {64, "ST", Qt::black},   {65, "OD", Qt::black},
    {66, "EB", Qt::black},  {67, "CF", Qt::black},   {68, "LS", Qt::black},
};

// Leaves the white brush set; the inner box of picture 3 is filled with it.
void drawWindow(QPainter& p) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(4, 3, 15, 13);
  p.fillRect(5, 4, 15, 3, kBlue);
}

void drawCross(QPainter& p, int x, int y, int size) {
  p.setPen(QPen(kRed, 2));
  p.drawLine(x, y, x + size, y + size);
  p.drawLine(x + size, y, x, y + size);
}

void drawRisingLines(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 1));
  p.drawLine(3, 16, 20, 5);
  p.drawLine(3, 12, 20, 2);
}

void drawBars(QPainter& p, const QColor& colour, int count) {
  for (int i = 0; i < count; ++i) {
    // Gives a fixed, uneven row: four bars are 4, 9, 14 and 8 pixels high, with their feet on one
    // line.
    int height = 4 + (i * 5) % 11;
    p.fillRect(4 + i * 4, 17 - height, 3, height, colour);
  }
}

// Draws the picture of button `id` on a face; false when the id has no picture.
bool drawPicture(QPainter& p, int id) {
  for (const Lettering& lettering : kLetterings) {
    if (lettering.id != id) continue;
    QString text = QString::fromUtf8(lettering.letters);
    QFont font(QStringLiteral("Liberation Sans"));
    // Longer text gets smaller type to suit the 24-pixel width: "MACD" 8, "DYW" 9, "Zł" 11. The
    // length is counted after the UTF-8 is decoded, so "Zł" counts as two characters although it
    // takes three bytes.
    font.setPixelSize(text.size() > 3 ? 8 : text.size() > 2 ? 9 : 11);
    font.setBold(true);
    // The serif face tells the B of button 54 from the B of button 24.
    if (id >= 54 && id <= 56) font.setFamily(QStringLiteral("Liberation Serif"));
    p.setFont(font);
    p.setPen(lettering.colour);
    p.drawText(QRect(0, 0, kToolButtonWidth, kToolButtonHeight), Qt::AlignCenter, text);
    return true;
  }
  switch (id) {
    case 1:
      drawWindow(p);
      drawCross(p, 8, 8, 7);
      return true;
    case 2:
      // Two passes of dotted lines, columns and then rows, 4 pixels apart with a dot every 2.
      for (int x = 3; x < 22; x += 4)
        for (int y = 3; y < 18; y += 2) p.drawPoint(x, y);
      for (int y = 3; y < 18; y += 4)
        for (int x = 3; x < 22; x += 2) p.drawPoint(x, y);
      return true;
    case 3:
      drawWindow(p);
      p.setPen(Qt::black);
      p.drawRect(8, 9, 8, 4);
      return true;
    case 4: drawRisingLines(p, kBlue); return true;
    case 5: drawRisingLines(p, kShadow); return true;
    case 6:
      drawRisingLines(p, kBlue);
      drawCross(p, 12, 9, 7);
      return true;
    case 11:
      p.setPen(Qt::black);
      p.drawText(QRect(0, 0, kToolButtonWidth, kToolButtonHeight), Qt::AlignCenter, "Abc");
      p.setPen(QPen(kRed, 1));
      p.drawLine(3, 10, 20, 10);
      return true;
    case 12:
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      p.drawRect(5, 3, 12, 14);
      p.setPen(QPen(kRed, 1, Qt::DashLine));
      p.drawLine(3, 10, 20, 10);
      return true;
    case 15:
      p.setPen(QPen(kBlue, 2));
      p.drawLine(5, 16, 17, 4);
      p.setPen(Qt::black);
      p.drawPoint(4, 17);
      return true;
    case 16:
      drawBars(p, kBlue, 1);
      drawCross(p, 8, 6, 8);
      return true;
    case 17:
    case 18:
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      p.drawRect(3, 3, 17, 14);
      for (int y = 7; y < 17; y += 3) p.drawLine(3, y, 20, y);
      p.drawLine(10, 3, 10, 17);
      if (id == 17) {
        p.setPen(QPen(kRed, 2));
        p.drawLine(1, 1, 8, 8);
      }
      return true;
    case 19:
    case 20: {
      QLinearGradient gradient(2, 0, 22, 0);
      gradient.setColorAt(0, id == 19 ? kGreen : kBlue);
      gradient.setColorAt(1, id == 19 ? kBlue : kGreen);
      p.fillRect(3, 4, 18, 12, gradient);
      return true;
    }
    case 22:
      drawBars(p, kBlue, 4);
      p.setPen(kRed);
      p.drawLine(3, 8, 20, 4);
      return true;
    case 26: {
      p.setPen(QPen(kBlue, 1));
      QPolygon curve;
      // The remainder runs from 0 to 8, so y stays between 6 and 14: x 3, 4 and 5 give 9, 7 and
      // 14.
      for (int x = 3; x <= 20; ++x) curve << QPoint(x, 10 + ((x * 7) % 9) - 4);
      p.drawPolyline(curve);
      return true;
    }
    case 30:
      p.setPen(Qt::black);
      for (int i = 0; i < 5; ++i) {
        int x = 4 + i * 4;
        p.drawLine(x, 5 + i % 3, x, 15 - i % 2);
        p.drawLine(x, 9, x + 1, 9);
      }
      return true;
    case 31:
      drawBars(p, kShadow, 4);
      p.setPen(kRed);
      p.drawLine(3, 12, 20, 6);
      return true;
    case 32:
      drawBars(p, kShadow, 4);
      p.setPen(kRed);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
      // is the upper half of the ellipse.
      p.drawArc(3, 4, 17, 10, 0, 180 * 16);
      return true;
    case 34:
      p.setPen(kBlue);
      for (int y = 5; y < 17; y += 3) p.drawLine(3, y, 20, y);
      return true;
    case 35: drawBars(p, kGreen, 4); return true;
    case 47:
    case 57:
      p.setPen(id == 47 ? kRed : kGreen);
      p.drawArc(2, 4, 20, 10, 0, 180 * 16);
      p.setPen(kBlue);
      // Starting at 180 degrees, the same half turn gives the lower half.
      p.drawArc(2, 7, 20, 10, 180 * 16, 180 * 16);
      return true;
    case 48:
    case 49:
    case 50:
      p.setPen(Qt::black);
      for (int y = 5; y < 17; y += 3) p.drawLine(4, y, 14, y);
      p.setPen(QPen(kRed, 2));
      if (id == 49) p.drawLine(18, 16, 18, 4);
      // The negative span runs clockwise from the top, giving the right half.
      if (id == 50) p.drawArc(14, 5, 7, 10, 90 * 16, -180 * 16);
      return true;
    default: return false;
  }
}

// Numbers above 100 are pressed faces: 110 is picture 10 drawn one pixel further right and down. A
// number without a picture gives a null pixmap, not an empty face.
QPixmap drawBitmap(int resourceId) {
  bool pressed = resourceId > 100;
  int id = pressed ? resourceId - 100 : resourceId;
  QPixmap pixmap(kToolButtonWidth, kToolButtonHeight);
  pixmap.fill(kFace);
  QPainter p(&pixmap);
  if (pressed) p.translate(1, 1);
  if (!drawPicture(p, id)) return QPixmap();
  // The edges belong on the pixmap's border, so the shift of a pressed face is undone first.
  p.resetTransform();
  // Raised edge for the face, sunken edge for the pressed face.
  p.setPen(pressed ? kShadow : Qt::white);
  p.drawLine(0, 0, kToolButtonWidth - 1, 0);
  p.drawLine(0, 0, 0, kToolButtonHeight - 1);
  // Drawn second, this pair takes the top right and bottom left corners.
  p.setPen(pressed ? Qt::white : kShadow);
  p.drawLine(kToolButtonWidth - 1, 0, kToolButtonWidth - 1, kToolButtonHeight - 1);
  p.drawLine(0, kToolButtonHeight - 1, kToolButtonWidth - 1, kToolButtonHeight - 1);
  return pixmap;
}

// The pictures drawn so far in this run, by number.
std::unordered_map<int, QPixmap>& drawnBitmaps() {
  static std::unordered_map<int, QPixmap> drawn;
  return drawn;
}

}  // namespace

// Each picture is drawn once per run: every window with toolbar buttons asks for their
// pictures again, and drawing them (the letterings with their fonts) cost a tenth of the
// window's opening.
QPixmap ToolbarBitmap(int resourceId) {
  // Null pixmaps are kept too, so a number without a picture is not tried again. The map is empty
  // only before the first picture or after a clearing, which is why the clean-up is registered
  // just then and not with each picture.
  std::unordered_map<int, QPixmap>& drawn = drawnBitmaps();
  if (auto found = drawn.find(resourceId); found != drawn.end()) return found->second;
  // The pictures go with the application: a pixmap must not outlive it.
  if (drawn.empty()) qAddPostRoutine([] { drawnBitmaps().clear(); });
  return drawn.emplace(resourceId, drawBitmap(resourceId)).first->second;
}

}  // namespace meron
