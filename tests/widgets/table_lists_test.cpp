/*
 * Checks the table widgets, header strips, dialogs and scroll panel, mostly by exact pixel
 * geometry. Cell drawing goes through a TableCells object, which the tests replace with stubs that
 * draw nothing or record the calls. Modal dialogs are driven by zero-delay timers, queued before
 * execute() and fired inside its event loop. A timer callback must therefore close its dialog, or
 * execute() would not return.
 */
#include "widgets/table_lists.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "util/messages.h"
#include "widgets/meron_dialog.h"
#include "widgets/scroll_panel.h"
#include "widgets/strips.h"

namespace meron {
namespace {

TEST(ColumnSetTest, GeometryWithSingleAndDoubleSeparators) {
  // The first list holds the cell widths, the second tells which columns have a double separator
  // before them.
  ColumnSet columns{{50, 30, 40}, {false, true, false}};
  EXPECT_EQ(columns.columnX(0), 0);
  EXPECT_EQ(columns.cellLeft(0), 1);
  EXPECT_EQ(columns.columnX(1), 51);
  // A double separator takes 3 pixels: the cell starts 3 pixels after x(1).
  EXPECT_EQ(columns.cellLeft(1), 54);
  EXPECT_EQ(columns.cellRight(0), 50);
  // The next column starts one pixel after the cell before it: cell 1 covers 54 to 83, so x(2) is
  // 84.
  EXPECT_EQ(columns.columnX(2), 51 + 30 + 3);
  EXPECT_EQ(columns.cellRight(1), 83);
}

int blackColumnsIn(const QImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixelColor(x, y) == QColor(Qt::black)) ++count;
  return count;
}

TEST(ColumnSetTest, SeparatorsAreDrawnBeforeEveryColumnButTheFirst) {
  QImage image(200, 10, QImage::Format_RGB32);
  auto drawn = [&image](const ColumnSet& columns) {
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawingSurface surface(&painter);
    columns.drawSeparators(surface, 0, 10);
    // Ends the painting before the pixels are counted; the painter would otherwise live until
    // after the return expression is evaluated.
    painter.end();
    return blackColumnsIn(image, 5);
  };
  EXPECT_EQ(drawn(ColumnSet{{80}, {false}}), 0);
  // Two lines for the double separator before column 1 and one for the single separator before
  // column 2.
  EXPECT_EQ(drawn(ColumnSet{{50, 30, 40}, {false, true, false}}), 3);
  // The image still holds the last drawing, because the lambda paints into it by reference.
  EXPECT_TRUE(image.pixelColor(51, 5) == QColor(Qt::black));
  EXPECT_TRUE(image.pixelColor(53, 5) == QColor(Qt::black));
  EXPECT_FALSE(image.pixelColor(52, 5) == QColor(Qt::black));
}

class NoCells : public TableCells {
 public:
  void drawCell(DrawingSurface&, int, int, const QRect&) override { ++cells; }
  void drawHeaderCell(DrawingSurface&, int, const QRect&) override {}
  int cells = 0;
};

TEST(ColumnListTest, HeaderIsKeptDirectlyAboveTheList) {
  QWidget window;
  ColumnSet columns{{40, 40}, {false, false}};
  NoCells cells;
  // Declared after its parent so that it is destroyed first and leaves the window's children; the
  // window would otherwise delete an object on the stack. The columns and cells it points to
  // outlive it for the same reason.
  ColumnList list(&window, &columns, 18, &cells);
  window.show();
  list.setGeometry(10, 50, 300, 120);
  // The top is the list's top less the header height, 50 - 18 = 32. The left is 0 although the
  // list stands at 10.
  EXPECT_EQ(list.header()->geometry(), QRect(0, 32, 300, 18));
  list.move(10, 70);
  EXPECT_EQ(list.header()->geometry(), QRect(0, 52, 300, 18));
  EXPECT_EQ(list.itemHeight(0), 12);
}

class TwoPartHeader : public HeaderStrip {
 public:
  TwoPartHeader(int textId) : HeaderStrip(nullptr, textId) {}
  int partX(int i) const override { return i * 100; }
  int partAlign(int) const override { return kAlignLeft; }
};

TEST(HeaderStripTest, TabsSplitTheParts) {
  // Text 100 holds no tab, so it stays one part, with its leading blank kept.
  EXPECT_EQ(TwoPartHeader(100).parts().size(), 1);
  EXPECT_EQ(TwoPartHeader(100).parts()[0], " Wszystko w porządku");
}

TEST(MeronDialogTest, CentringIsNotClamped) {
  // Half a pixel is dropped: (800 - 301) / 2 gives 249 and (600 - 201) / 2 gives 199.
  EXPECT_EQ(MeronDialog::centredOn(QRect(0, 0, 800, 600), QSize(301, 201)), QPoint(249, 199));
  // A dialog larger than the frame gets a negative position, (800 - 1000) / 2 = -100, and is not
  // pushed back to the edge.
  EXPECT_EQ(MeronDialog::centredOn(QRect(0, 0, 800, 600), QSize(1000, 700)), QPoint(-100, -50));
}

TEST(MeronDialogTest, CaptionsWithAnAccessKeyLeadToTheControlAfterThem) {
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto* nameCaption = new QLabel(QStringLiteral("&Nazwa spółki :"), &dialog);
  auto* name = new QLineEdit(&dialog);
  grid->addWidget(nameCaption, 0, 0);
  grid->addWidget(name, 0, 1);
  auto* dateCaption = new QLabel(QStringLiteral("&Data :"), &dialog);
  layout->addWidget(dateCaption);
  auto* dateRow = new QHBoxLayout;
  auto* day = new QComboBox(&dialog);
  // A caption without an access key stands between "&Data" and its combo, inside a nested layout.
  // The binding has to pass over it and reach the combo.
  dateRow->addWidget(new QLabel(QStringLiteral("dzień"), &dialog));
  dateRow->addWidget(day);
  layout->addLayout(dateRow);
  // A doubled ampersand is a literal one and no access key, so this label gets no buddy although
  // an edit field follows.
  auto* plain = new QLabel(QStringLiteral("Zysk && strata"), &dialog);
  layout->addWidget(plain);
  layout->addWidget(new QLineEdit(&dialog));

  MeronDialog::bindCaptionKeys(&dialog);
  EXPECT_EQ(nameCaption->buddy(), name);
  EXPECT_EQ(dateCaption->buddy(), day);
  EXPECT_EQ(plain->buddy(), nullptr);
}

TEST(MeronDialogTest, RunsModalToItsFrameOnlySoThatTheHelpStaysUsable) {
  QWidget frame;
  MeronDialog dialog(&frame, 102, QStringLiteral("Ustawienia"));
  // Starts at a value the test does not accept, so it passes only if the callback really ran.
  Qt::WindowModality seen = Qt::NonModal;
  QTimer::singleShot(0, &dialog, [&] {
    seen = dialog.windowModality();
    dialog.reject();
  });
  EXPECT_EQ(dialog.execute(), 0);
  EXPECT_EQ(seen, Qt::WindowModal);
}

TEST(MeronDialogTest, TheWindowThatOpenedTheDialogsHasTheKeyboardBackAfterThem) {
  // The delete dialog ends right after the confirmation it asked: two dialogs close at once.
  QWidget frame;
  frame.resize(400, 300);
  frame.show();
  frame.activateWindow();
  // Activation arrives as an event, so it has to be processed before the active window can be
  // checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &frame);
  MeronDialog outer(&frame, 111, QStringLiteral("Całkowite usunięcie spółki"));
  // The confirmation runs its own event loop inside the outer dialog's. When it returns, the outer
  // one is accepted at once, with no chance for the frame to be activated in between.
  QTimer::singleShot(0, &outer, [&outer] {
    MeronDialog confirm(&outer, 112, QStringLiteral("Proszę potwierdzić operację"));
    QTimer::singleShot(0, &confirm, [&confirm] { confirm.accept(); });
    confirm.execute();
    outer.accept();
  });
  EXPECT_EQ(outer.execute(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &frame);
}

TEST(ScrollPanelTest, CentresASmallPageAndScrollsALargeOne) {
  ScrollPanel panel(nullptr);
  panel.resize(400, 300);
  auto* page = new QWidget;
  page->resize(200, 100);
  panel.setPage(page);
  // The free space is halved on each axis: (400 - 200) / 2 and (300 - 100) / 2.
  EXPECT_EQ(page->pos(), QPoint(100, 100));
  // The panel itself is not shown, so isVisible() would be false for any bar; isVisibleTo() asks
  // whether the bar would appear with the panel.
  EXPECT_FALSE(panel.horizontalBar()->isVisibleTo(&panel));

  page->resize(600, 250);
  panel.relayout();
  int bar = panel.horizontalBar()->height();
  EXPECT_TRUE(panel.horizontalBar()->isVisibleTo(&panel));
  EXPECT_EQ(panel.horizontalBar()->maximum(), 600 - 400);
  // The horizontal bar takes room, so 250 no longer fits when the bar is higher than 50.
  EXPECT_EQ(panel.verticalBar()->isVisibleTo(&panel), 250 > 300 - bar);
  panel.horizontalBar()->setValue(120);
  // The page moves left by the bar's value.
  EXPECT_EQ(page->x(), -120);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

TEST(MessageDialogsTest, TextsGoIntoStatic200) {
  MessageDialog fatal(nullptr, 83);
  EXPECT_EQ(fatal.resourceId(), 101);
  EXPECT_EQ(fatal.windowTitle(), "MERON - BŁĄD KRYTYCZNY !");
  EXPECT_EQ(fatal.control<QLabel>(200)->text().toStdString(), LoadText(83));
  EXPECT_EQ(fatal.control<QPushButton>(kIdOk)->text(), "STOP");

  // The last argument is filled into the placeholder of text 726.
  ConfirmDialog confirm(nullptr, 726, "17");
  EXPECT_EQ(confirm.resourceId(), 112);
  EXPECT_EQ(confirm.control<QLabel>(200)->text().toStdString(),
            FormatText(LoadText(726), std::string("17")));
  // Comparing with FormatText alone would also hold if the text had lost its placeholder, since
  // both sides would then lack the number.
  EXPECT_NE(confirm.control<QLabel>(200)->text().indexOf("17"), -1);
  // The control's number comes first, the text's number second.
  confirm.setControlText(200, 100);
  EXPECT_EQ(confirm.control<QLabel>(200)->text(), " Wszystko w porządku");
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

// Stores every cell call with its rectangle, so that the layout can be checked without looking at
// pixels.
class RecordingCells : public TableCells {
 public:
  void drawCell(DrawingSurface&, int item, int column, const QRect& rect) override {
    calls.push_back({item, column, rect});
  }
  void drawHeaderCell(DrawingSurface&, int, const QRect&) override {}
  struct Call {
    int item, column;
    QRect rect;
  };
  std::vector<Call> calls;
};

TEST(TableListTest, RowsDrawTheirCellsAndHeadingsDrawNone) {
  InstrumentList list;
  list.groupByFloor = true;
  list.items = {{100, "ALFA", 1, true}, {102, "BETA", 2, true}};
  RecordingCells cells;
  QWidget window;
  TableList table(&window, ColumnSet{{60, 40}, {false, true}}, 16, &cells);
  table.setList(&list);
  // Each of the two floors gives a heading and one item: rows 0 and 2 are headings, 1 and 3 are
  // items.
  ASSERT_EQ(table.count(), 4);
  QImage image(200, 12, QImage::Format_RGB32);
  QPainter painter(&image);
  table.paintItem(&painter, QRect(0, 0, 200, 12), 0, false);  // heading of floor 1
  EXPECT_TRUE(cells.calls.empty());
  table.paintItem(&painter, QRect(0, 0, 200, 12), 1, true);
  ASSERT_EQ(cells.calls.size(), 2u);
  EXPECT_EQ(cells.calls[0].rect, QRect(QPoint(1, 0), QPoint(60, 11)));
  // The first cell ends at 60, so x(1) is 61. The double separator takes 3 pixels, and the 40 wide
  // cell covers 64 to 103.
  EXPECT_EQ(cells.calls[1].rect, QRect(QPoint(64, 0), QPoint(103, 11)));
  // Row -1 stands for no item and draws no cells.
  table.paintItem(&painter, QRect(0, 0, 200, 12), -1, false);
  EXPECT_EQ(cells.calls.size(), 2u);
}

TEST(OwnerDrawListTest, ColoursFollowSelectionGreyAndDisabledState) {
  OwnerDrawList list(nullptr);
  EXPECT_EQ(list.backgroundColour(true),
            list.palette().color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(list.backgroundColour(false), list.palette().color(QPalette::Active, QPalette::Base));
  list.setGreyUnselected(true);
  // The fixed grey replaces the palette's base colour for unselected rows.
  EXPECT_EQ(list.backgroundColour(false), QColor(192, 192, 192));
  list.setEnabled(false);
  // The list is both grey and disabled here, and unselected text turns white.
  EXPECT_EQ(list.textColour(false), QColor(Qt::white));
}

}  // namespace
}  // namespace meron
