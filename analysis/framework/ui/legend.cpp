#include "analysis/framework/ui/legend.h"

#include <QApplication>
#include <QPainter>

#include "analysis/kinds/analysis_kinds.h"
#include "app/choice_dialogs.h"
#include "app/dialog_runner.h"
#include "app/market_view.h"
#include "db/database.h"
#include "util/messages.h"

#include "analysis/framework/formation.h"
#include "app/meron_dialog.h"
#include "app/platform/fonts.h"
#include "util/format_settings.h"
#include "util/number_format.h"

namespace meron {

namespace {

std::string databaseName(InstrumentNo no) {
  const Database* database = Database::instance();
  return database != nullptr ? database->instrumentName(no) : std::string();
}

// The session choice with the shown session preselected.
bool chooseSessionByDialog(int textId, SessionNo current, SessionNo* chosen) {
  SessionChoiceDialog dialog(QApplication::activeWindow(), Market().sessionList(), textId,
                             DayOfSession(Market(), current));
  if (RunDialog(dialog) != 1) return false;
  SessionNo session = SessionOnDay(Market(), dialog.chosenDay());
  if (session == 0) return false;
  *chosen = session;
  return true;
}

// The company choice over the instruments the filter lets through at the day of the window's
// session, the indices only where the window's kind takes them.
bool chooseInstrumentByDialog(const InstrumentChoice& choice, InstrumentNo* chosen) {
  const bool withIndices = choice.indexAllowed && (choice.kind == 0 || indexAllowed(choice.kind));
  const DayNo day = choice.session != 0 ? DayOfSession(Market(), choice.session) : kNoDate;
  std::vector<ChoiceItem> items;
  if (!InstrumentChoices(choice.filter, day, withIndices, &items)) {
    ShowStatus(101, true);
    return false;
  }
  CompanyChoiceDialog dialog(QApplication::activeWindow(), items, choice.textId, choice.current);
  if (RunDialog(dialog) != 1) return false;
  InstrumentNo no = dialog.chosen();
  if (no == kNoInstrument) return false;
  *chosen = no;
  return true;
}

}  // namespace

LegendServices& CurrentLegendServices() {
  static LegendServices services = [] {
    LegendServices s;
    s.instrumentName = databaseName;
    s.chooseSession = chooseSessionByDialog;
    s.chooseInstrument = chooseInstrumentByDialog;
    return s;
  }();
  return services;
}

// ---- Legend ----

Legend::Legend() : QPushButton(nullptr) {
  resize(10, 10);
  setFont(ApplicationFont());
  setFocusPolicy(Qt::TabFocus);
}

int Legend::run(MeronDialog& dialog) { return RunDialog(dialog); }

// ---- LegendBar ----

LegendBar::LegendBar(QWidget* parent, LegendOwner& owner) : QWidget(parent), owner_(owner) {
  setObjectName(QStringLiteral("MERON_LEGENDBAR"));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);
  setAutoFillBackground(true);
}

void LegendBar::addLegend(Legend* legend) {
  legend->setParent(this);
  legends_.push_back(legend);
  const int index = count() - 1;
  legend->setProperty("controlId", index + 1);
  connect(legend, &QPushButton::clicked, this, [this, index] { legendClicked(index); });
  legend->updateText();
  legend->show();
}

void LegendBar::setUnits(int oldScale, int newScale) {
  auto text = [](int scale, const char* currency) {
    std::string word = unitName(scale);
    return QString::fromStdString(word.empty() ? currency : word + " " + currency);
  };
  unitTextOld_ = text(oldScale, "PLZ");
  unitTextNew_ = text(newScale, "PLN");
  update();
}

int LegendBar::layoutIn(int clientWidth, int clientHeight) {
  int x = 0, y = 1;
  bool secondRow = false;
  for (Legend* legend : legends_) {
    if (!secondRow && x >= clientWidth) {
      secondRow = true;
      x = 0;
      y = kOneRow;
    }
    legend->setGeometry(x, y, legend->legendWidth(), kRowHeight);
    x += legend->legendWidth();
  }
  barHeight_ = secondRow ? kTwoRows : kOneRow;
  setGeometry(0, clientHeight - barHeight_, clientWidth, barHeight_);
  return barHeight_;
}

void LegendBar::updateTexts() {
  for (Legend* legend : legends_) legend->updateText();
}

void LegendBar::legendClicked(int index) {
  Legend* legend = this->legend(index);
  const WindowParams before = owner_.params();
  owner_.storeFormations();
  legend->onClick();
  const WindowParams& after = owner_.params();
  if (after == before) return;
  int x = 0, y = 0;
  bool floaterSaved = legend->affectsFloater() && owner_.saveInfoFloater(&x, &y);
  // Formations carry the key they were drawn under; when a legend changed the key (the
  // Bollinger factor is part of it), the loaded ones would be stored under the wrong window.
  bool keyChanged = !(formationKeyOf(after) == formationKeyOf(before));
  if (!owner_.applyLegendChange(legend->needsNewData())) return;
  if (legend->dropsFormations() || keyChanged) owner_.dropFormations();
  if (floaterSaved) owner_.restoreInfoFloater(x, y);
}

void LegendBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawLine(0, 0, width(), 0);
  const QString& unit = formatSettings().newZloty ? unitTextNew_ : unitTextOld_;
  if (unit.isEmpty()) return;
  painter.setFont(ApplicationBoldFont());
  QFontMetrics metrics(painter.font());
  painter.drawText(width() - 5 - metrics.horizontalAdvance(unit), 5 + metrics.ascent(), unit);
}

}  // namespace meron
