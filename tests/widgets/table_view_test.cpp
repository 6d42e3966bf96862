// The table base: sorting by a header click (stable, unknown values last either way, pinned rows
// on top, headings hidden while sorted), Ctrl+C, and the look of the columns, rows and header.
#include "widgets/table_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>

#include "platform/fonts.h"
#include "util/number_format.h"

namespace meron {
namespace {

// A name column sorting up and a value column sorting down, behind a double separator.
class FruitTable : public TableModel {
 public:
  struct Row {
    RowKind kind;
    std::string name;
    Real value;
  };
  explicit FruitTable(std::vector<Row> rows) : rows_(std::move(rows)) { reload(); }

  std::vector<TableColumn> columns() const override {
    return {
        {60, false, {QStringLiteral("Nazwa")}, 1, ColumnSort::kAscending},
        {40, true, {QStringLiteral("Wartość"), QStringLiteral(" zł")}, 1, ColumnSort::kDescending}};
  }
  int rows() const override { return static_cast<int>(rows_.size()); }
  RowKind rowKind(int row) const override { return at(row).kind; }
  std::vector<CellText> cellTexts(int row, int column) const override {
    if (column == 0) return {CellText{QString::fromStdString(at(row).name)}};
    return {
        CellText{QString::fromStdString(formatNumber(at(row).value, 2, true)), 30, kAlignRight}};
  }
  QString headingText(int row) const override { return QString::fromStdString(at(row).name); }
  SortKey sortKey(int row, int column) const override {
    return column == 0 ? SortKey::name(at(row).name) : SortKey::number(at(row).value);
  }
  const std::string& nameOf(int row) const { return at(row).name; }

 private:
  const Row& at(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  std::vector<Row> rows_;
};

class TableViewTest : public ::testing::Test {
 protected:
  TableViewTest() {
    table_ = new FruitTable({{RowKind::kPinned, "INDEKS", 5},
                             {RowKind::kData, "alfa", 3},
                             {RowKind::kHeading, "-- PARKIET 2 --", kMissingValue},
                             {RowKind::kData, "beta", 7},
                             {RowKind::kData, "gamma", 3},
                             {RowKind::kData, "delta", kMissingValue},
                             {RowKind::kData, "epsilon", 7}});
    view_ = std::make_unique<TableView>(nullptr, table_, 30);
    view_->resize(200, 150);
    view_->setAttribute(Qt::WA_DontShowOnScreen);
    view_->show();
  }

  // The names in the order shown.
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (int r = 0; r < view_->sortModel()->rowCount(); ++r)
      names.push_back(table_->nameOf(view_->tableRow(view_->sortModel()->index(r, 0))));
    return names;
  }

  FruitTable* table_;
  std::unique_ptr<TableView> view_;
};

using Names = std::vector<std::string>;

TEST_F(TableViewTest, HeaderClicksSortStablyWithUnknownValuesLastAndPinnedRowsOnTop) {
  const Names tableOrder = {"INDEKS", "alfa",  "-- PARKIET 2 --", "beta",
                            "gamma",  "delta", "epsilon"};
  EXPECT_EQ(shown(), tableOrder);
  // The value column sorts down first; equal values keep the table's order.
  view_->headerClicked(1);
  EXPECT_EQ(shown(), (Names{"INDEKS", "beta", "epsilon", "alfa", "gamma", "delta"}));
  EXPECT_EQ(view_->sortColumn(), 1);
  // A second click gives the table's order back, heading included.
  view_->headerClicked(1);
  EXPECT_EQ(view_->sortColumn(), -1);
  EXPECT_EQ(shown(), tableOrder);

  // A reversible view sorts the other way first; unknown values stay last.
  view_->setReversible(true);
  view_->headerClicked(1);
  view_->headerClicked(1);
  EXPECT_EQ(view_->sortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(shown(), (Names{"INDEKS", "alfa", "gamma", "beta", "epsilon", "delta"}));
  view_->headerClicked(0);
  EXPECT_EQ(shown(), (Names{"INDEKS", "alfa", "beta", "delta", "epsilon", "gamma"}));
  view_->headerClicked(0);
  view_->headerClicked(0);
  EXPECT_EQ(shown(), tableOrder);
}

TEST_F(TableViewTest, SelectionStaysOnItsRowWhileSortingAndHeadingsCannotBeChosen) {
  view_->selectTableRow(4);  // gamma
  view_->headerClicked(1);
  EXPECT_EQ(view_->selectedRow(), 4);
  view_->headerClicked(1);
  EXPECT_EQ(view_->selectedRow(), 4);
  view_->selectTableRow(2);  // the heading
  EXPECT_EQ(view_->selectedRow(), 4);
  EXPECT_EQ(view_->columnSpan(2, 0), 2);
  // The cursor steps over the heading.
  view_->selectTableRow(1);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(view_.get(), &down);
  EXPECT_EQ(view_->selectedRow(), 3);
}

TEST_F(TableViewTest, CtrlCCopiesTheRowsShownInTheOrderShown) {
  view_->headerClicked(1);
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(view_.get(), &copy);
  const QString expected = QStringLiteral(
      "Nazwa\tWartość zł\n"
      "INDEKS\t5\nbeta\t7\nepsilon\t7\nalfa\t3\ngamma\t3\ndelta\t??\n");
  EXPECT_EQ(view_->copyText(), expected);
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
  // Unsorted, the heading is shown but not copied.
  view_->headerClicked(1);
  EXPECT_EQ(view_->copyText().count('\n'), 7);
}

TEST_F(TableViewTest, ColumnsRowsAndHeaderHaveTheirSizesAndSeparators) {
  EXPECT_EQ(view_->horizontalHeader()->height(), 30);
  EXPECT_EQ(view_->columnWidth(0), 61);
  EXPECT_EQ(view_->columnWidth(1), 43);
  EXPECT_EQ(view_->rowHeight(0), kTextHeight);

  const QImage picture = view_->viewport()->grab().toImage();
  auto black = [&picture](int x, int y) { return picture.pixelColor(x, y) == QColor(Qt::black); };
  // The double separator before column 1 runs down the rows and the empty space below them.
  for (int y : {3, 40, picture.height() - 2}) {
    EXPECT_TRUE(black(61, y)) << y;
    EXPECT_FALSE(black(62, y)) << y;
    EXPECT_TRUE(black(63, y)) << y;
  }
  // The value is right-aligned 30 pixels into its cell, which starts after the separator.
  const QRect first = view_->visualRect(view_->sortModel()->index(0, 1));
  int rightmost = -1;
  for (int x = first.left(); x <= first.right(); ++x)
    for (int y = first.top(); y <= first.bottom(); ++y)
      if (x > 63 && picture.pixelColor(x, y).lightness() < 128) rightmost = std::max(rightmost, x);
  EXPECT_GE(rightmost, 64 + 30 - 3);
  EXPECT_LE(rightmost, 64 + 30);

  const QImage header = view_->horizontalHeader()->grab().toImage();
  EXPECT_EQ(header.pixelColor(61, 5), QColor(Qt::black));
  EXPECT_EQ(header.pixelColor(30, 29), QColor(Qt::black));
  EXPECT_EQ(header.pixelColor(30, 28) == QColor(Qt::black), false);
}

}  // namespace
}  // namespace meron
