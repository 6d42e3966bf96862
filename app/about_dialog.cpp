/*
 * Builds the about dialog and the program icon it shows. ProgramIcon paints the picture afresh in
 * four sizes and packs them into one QIcon; the dialog takes the 32-pixel one and sets three
 * centred text lines and an OK button under it.
 */
#include "app/about_dialog.h"

#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

namespace meron {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below is laid out on a 32 by 32 grid, so each size needs only its own factor,
    // for example 1.5 for 48 pixels.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(1, 1, 30, 30);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawPolyline(
        QPolygon({QPoint(4, 24), QPoint(10, 18), QPoint(15, 21), QPoint(21, 10), QPoint(28, 6)}));
    p.setPen(QPen(QColor(192, 0, 0), 2));
    // The remainder makes five bars of uneven height: (i * 3) % 7 gives 0, 3, 6, 2, 5, so the tops
    // lie at y 27, 24, 21, 25 and 22 above the base at 29.
    for (int i = 0; i < 5; ++i) p.drawLine(5 + i * 5, 29, 5 + i * 5, 27 - (i * 3) % 7);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

AboutDialog::AboutDialog(QWidget* parent) : MeronDialog(parent, 100, QStringLiteral("O MERONu")) {
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(ProgramIcon().pixmap(32, 32));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  const char* const lines[] = {"MERON v 1.3.0", "Program do analizy technicznej i fundamentalnej",
                               "akcji notowanych na Giełdzie Papierów Wartościowych"};
  for (int i = 0; i < 3; ++i) {
    auto* text = new QLabel(QString::fromUtf8(lines[i]), this);
    text->setAlignment(Qt::AlignCenter);
    // The lines get the control numbers 200, 201 and 202.
    registerControl(200 + i, text);
    if (i == 0) {
      QFont bold = text->font();
      bold.setBold(true);
      text->setFont(bold);
    }
    layout->addWidget(text);
  }
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")}}));
}

}  // namespace meron
