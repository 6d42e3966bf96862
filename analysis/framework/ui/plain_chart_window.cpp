/*
 * Serves several chart kinds with one class: the kind number in the parameters picks the title,
 * and the instrument and position in the same record decide the company, the day and which
 * database changes matter. Without an open database the title is the bare kind name and the day is
 * kNoDate.
 */
#include "analysis/framework/ui/plain_chart_window.h"

#include <QPalette>

#include "db/database.h"

namespace meron {

namespace {

const char* kindTitle(int kind) {
  switch (kind) {
    case 5: return "Cena i Obrót";
    case 6: return "Wskaźnik zmian";
    case 7: return "Wstęga Bollingera";
    case 8: return "PVI / NVI";
    case 9: return "Średnie ruchome";
    case 10: return "MACD";
    case 11: return "Skala logarytmiczna";
    case 12: return "Wskaźnik B-K";
    case 13: return "Wskaźnik wyk/wyp";
    case 14: return "Wskaźnik OBV";
    case 16: return "Wskaźnik RSI";
    default: return "Wykres";
  }
}

}  // namespace

PlainChartWindow::PlainChartWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kTurnoverCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addViewButtons(true, true);
  addButtonGroup(ButtonGroup::kIndicators);
}

QString PlainChartWindow::getTitle() const {
  QString title = QString::fromUtf8(kindTitle(params().kind));
  const Database* db = Database::instance();
  if (db != nullptr)
    title += QStringLiteral(" - ") + QString::fromStdString(db->instrumentName(params().instrument));
  return title;
}

bool PlainChartWindow::isAffected(const RefreshNotice& notice) const {
  auto sameCompany = [this](const void* data) {
    // The lowest bit is masked off on both sides, so instruments 6 and 7 both compare as 6 and
    // affect each other's windows, while 8 does not. A null pointer names no company and counts as
    // a match.
    return data == nullptr ||
           (*static_cast<const InstrumentNo*>(data) & ~1) == (params().instrument & ~1);
  };
  switch (notice.code) {
    case 5: case 6: return true;
    case 4: case 7: case 9: return sameCompany(notice.data);
    default: return false;
  }
}

DayNo PlainChartWindow::currentDay() const {
  const Database* db = Database::instance();
  return db != nullptr ? db->sessions().dateOrNone(params().position) : kNoDate;
}

QWidget* PlainChartWindow::createPane() {
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("MERON_DRAWAREA"));
  // Without this Qt would not fill the child widget with the palette's black.
  pane->setAutoFillBackground(true);
  QPalette palette = pane->palette();
  palette.setColor(QPalette::Window, Qt::black);
  pane->setPalette(palette);
  return pane;
}

}  // namespace meron
