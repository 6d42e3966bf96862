/*
 * Shows one half-year statement of a company at a time on a scrolled page, with legends and three
 * buttons to change what is shown. The choices live in the window's parameter record: a legend or
 * a button changes the record, and applyParams takes it from there. showData computes the data
 * object and then lends the page a bare pointer to it, together with the statement's index. The
 * page does not own that object, so rebuildData and the destructor take the pointer back first. A
 * page without data paints only its ruled grid.
 */
#include "analysis/fundamental/ui/half_year_window.h"

#include <QPainter>
#include <cstdio>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/ui/period_dialogs.h"
#include "analysis/fundamental/ui/statement_parts.h"
#include "platform/drawing_surface.h"
#include "platform/fonts.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "widgets/dialog_runner.h"
#include "widgets/scroll_panel.h"

namespace meron {

namespace {

constexpr int kHeaderBottom = 40;
constexpr int kHeaderY = 15;
constexpr int kMiddle = 380;
constexpr int kFirstStatementButton = 54;
constexpr int kStatementTitle = 513;  // 513-515
constexpr int kRowsPerColumn = 17;

// The x of each half's caption and the right ends of its two values.
struct HalfColumns {
  int caption, older, newer;
};
// The right ends sit 10 pixels right of the middle of their columns: the thin lines at 220 and 300
// have their middle at 260, and the older value ends at 270. The header relies on this when it
// centres a label at the right end less 10, so these numbers and kThinLines have to move together.
constexpr HalfColumns kLeft{10, 270, 350};
constexpr HalfColumns kRight{390, 650, 730};
constexpr int kThinLines[] = {220, 300, 600, 680};

int lineHeight() { return QFontMetrics(ApplicationFont()).height() + 7; }

QString valueText(const HalfYearStatement& data, Real value) {
  if (isMissing(value)) return {};
  if (!data.nonNominal()) return QString::fromStdString(formatAmount(value, 6, 3, false));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%10Lg", roundTo(value, 1));
  return QString::fromLatin1(buffer).trimmed();
}

}  // namespace

// ---- HalfYearPage ----

int HalfYearPage::pageHeight() {
  // The 119 is 17 rows times the 7 pixels that lineHeight adds to the font's height. With a font
  // 13 pixels high this is 40 + 221 + 119 = 380, the header plus 17 steps of 20; a change of
  // either number has to be made here too.
  return kHeaderBottom + kRowsPerColumn * QFontMetrics(ApplicationFont()).height() + 119;
}

HalfYearPage::HalfYearPage(QWidget* parent) : QWidget(parent) {
  resize(kWidth, pageHeight());
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void HalfYearPage::setData(const HalfYearStatement* shown, int statement) {
  data_ = shown;
  statement_ = statement;
  update();
}

void HalfYearPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int h = height();
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(1, 1, kWidth - 2, h - 2);
  p.drawLine(0, kHeaderBottom, kWidth, kHeaderBottom);
  p.drawLine(kMiddle, 0, kMiddle, h - lineHeight() - 6);
  // The footer's line stays clear of the value columns.
  const int footerTop = h - lineHeight() - 6;
  p.setPen(QPen(Qt::black, 1));
  for (int x : kThinLines) p.drawLine(x, 0, x, footerTop);
  // The grid is already drawn at this point, so a page whose data was taken away still looks like
  // an empty form.
  if (data_ == nullptr) return;
  const QFontMetrics metrics(ApplicationFont());
  // Here y is the top of the text; drawText wants the baseline, hence the added ascent. For right
  // alignment x is the right end, for centring the middle.
  auto textAt = [&p, &metrics](int x, int y, const QString& text, int align) {
    const int w = metrics.horizontalAdvance(text);
    const int left = align == kAlignRight ? x - w : align == kAlignCenter ? x - w / 2 : x;
    p.drawText(left, y + metrics.ascent(), text);
  };
  const QString older = QString::fromStdString(data_->olderLabel());
  const QString newer = QString::fromStdString(data_->newerLabel());
  p.setFont(ApplicationBoldFont());
  // The three titles have consecutive text numbers in the order of the statements, so the index is
  // simply added; it has to be within 0 to 2.
  textAt(kLeft.caption, kHeaderY, QString::fromStdString(LoadText(kStatementTitle + statement_)),
         kAlignLeft);
  for (const HalfColumns& half : {kLeft, kRight}) {
    // Over the two value columns of each half (the thin lines bound them).
    textAt(half.older - 10, kHeaderY, older, kAlignCenter);
    textAt(half.newer - 10, kHeaderY, newer, kAlignCenter);
  }
  p.setFont(ApplicationFont());
  const int step = lineHeight();
  for (bool right : {false, true}) {
    const HalfColumns& half = right ? kRight : kLeft;
    int y = kHeaderBottom + 5;
    // The step is taken in the loop header, so a row with an empty caption still uses up its line
    // and leaves a gap, and the rows below it keep their places.
    for (int r = 0; r < data_->rowCount(statement_, right); ++r, y += step) {
      const StatementRow& row = data_->row(statement_, right, r);
      if (row.caption.empty()) continue;
      textAt(half.caption, y, QString::fromStdString(row.caption), kAlignLeft);
      textAt(half.older, y, valueText(*data_, row.older), kAlignRight);
      textAt(half.newer, y, valueText(*data_, row.newer), kAlignRight);
    }
  }
  const QString footer = data_->nonNominal()
                             ? QString::fromStdString(LoadText(926))
                             : QString::fromStdString(LoadText(925)) + " " + StatementAmountUnit();
  textAt(kWidth - 10, footerTop + 4, footer, kAlignRight);
}

// ---- HalfYearWindow ----

class HalfYearWindow::Links : public LegendOwner {
 public:
  explicit Links(HalfYearWindow& window) : w_(window) {}
  WindowParams& params() override { return w_.params(); }
  // True only when applyParams reports kDone; with any other result the legend learns that its
  // change did not go through.
  bool applyLegendChange(bool rebuildData) override {
    return w_.applyParams(rebuildData) == ApplyResult::kDone;
  }
  LegendServices& legendServices() override { return w_.host()->legendServices(); }

 private:
  HalfYearWindow& w_;
};

HalfYearWindow::HalfYearWindow() : links_(std::make_unique<Links>(*this)) {
  for (int id = kFirstStatementButton; id < kFirstStatementButton + 3; ++id) addButton(id);
  addGap();
}

HalfYearWindow::~HalfYearWindow() {
  // The data object goes before the page does.
  if (page_ != nullptr) page_->setData(nullptr, 0);
}

QString HalfYearWindow::getTitle() const { return StatementTitle(*this, 449, 6); }

bool HalfYearWindow::isAffected(const RefreshNotice& notice) const {
  return StatementConcerned(*this, notice);
}

// The record may hold any number in param3. One outside the statements falls back to 0, so the
// page gets an index it can use for rows and titles: -1 gives 0, 2 stays 2.
int HalfYearWindow::statement() const {
  const int s = params().param3;
  return s >= 0 && s < HalfYearStatement::kStatements ? s : 0;
}

void HalfYearWindow::prepareLayout() {
  bar_ = new LegendBar(this, *links_);
  WindowParams& p = params();
  bar_->addLegend(new CompanyLegend(p.instrument, ListPredicate::Shares));
  bar_->addLegend(new PeriodLegend(p.position, 6, false));
  // The callback reads params() when the legend is used, not when the layout is made, so the
  // dialog opens with the current type. On any result but 1 it returns false before param1 is
  // touched.
  bar_->addLegend(new AxisModeLegend(p.param1, false, [this] {
    HalfYearTypeDialog dialog(this, params().param1);
    if (RunDialog(dialog) != 1) return false;
    params().param1 = static_cast<std::int16_t>(dialog.type());
    return true;
  }));
  bar_->addLegend(new ViewModeLegend(p.param2));
  setLegendStrip(bar_);
  panel_ = new ScrollPanel(this);
  page_ = new HalfYearPage(panel_);
  panel_->setPage(page_);
  LayoutRule rule;
  rule.window = panel_;
  addLayoutRule(rule);
}

void HalfYearWindow::showData() {
  LegendWindow::showData();
  if (data() != nullptr) data()->compute();
  // This has to follow compute, as the repaint reads the computed rows. The cast gives null for no
  // object or one of another type, and the page then draws no values.
  if (page_ != nullptr) page_->setData(dynamic_cast<const HalfYearStatement*>(data()), statement());
}

bool HalfYearWindow::rebuildData() {
  // The page never keeps the object about to go.
  if (page_ != nullptr) page_->setData(nullptr, statement());
  return LegendWindow::rebuildData();
}

int HalfYearWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

// The button's offset from 54 is the statement: 55 stores 1. The data need no rebuild, since the
// page picks its rows from the same object by this index. Other numbers return false and are left
// to the caller.
bool HalfYearWindow::handleButton(int id) {
  if (id < kFirstStatementButton || id >= kFirstStatementButton + 3) return false;
  params().param3 = static_cast<std::int16_t>(id - kFirstStatementButton);
  applyParams(false);
  return true;
}

}  // namespace meron
