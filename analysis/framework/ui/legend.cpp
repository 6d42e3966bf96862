/*
 * Runs the bar of buttons at the bottom of a chart window through which the user changes the
 * window's parameters. A click lets the legend do its work, then the bar compares the parameters
 * with a copy taken before and has the owner apply a difference. Legends get instrument names and
 * choice dialogs from the bar's owner through services(), so a legend must sit in a bar to offer a
 * choice. The dialog versions write their result only when a choice was made.
 */
#include "analysis/framework/ui/legend.h"

#include <QApplication>
#include <QPainter>

#include "analysis/framework/ui/window_host.h"
#include "analysis/kinds/analysis_kinds.h"
#include "db/database.h"
#include "db/market_view.h"
#include "util/messages.h"
#include "widgets/choice_dialogs.h"
#include "widgets/dialog_runner.h"

#include "analysis/framework/formation.h"
#include "platform/fonts.h"
#include "util/format_settings.h"
#include "util/number_format.h"
#include "widgets/meron_dialog.h"

namespace meron {

namespace {

// The session choice with the shown session preselected.
bool chooseSessionByDialog(const MarketView& market, int textId, SessionNo current,
                           SessionNo* chosen) {
  SessionChoiceDialog dialog(QApplication::activeWindow(), market.sessionList(), textId,
                             DayOfSession(market, current));
  if (RunDialog(dialog) != 1) return false;
  // A day without a session gives 0 and counts as no choice, leaving *chosen untouched.
  SessionNo session = SessionOnDay(market, dialog.chosenDay());
  if (session == 0) return false;
  *chosen = session;
  return true;
}

// The company choice over the instruments the filter lets through at the day of the window's
// session, the indices only where the window's kind takes them.
bool chooseInstrumentByDialog(const MarketView& market, const InstrumentChoice& choice,
                              InstrumentNo* chosen) {
  // Kind 0 sets no limit of its own, so indexAllowed alone decides; for another kind both must
  // agree.
  const bool withIndices = choice.indexAllowed && (choice.kind == 0 || indexAllowed(choice.kind));
  const DayNo day = choice.session != 0 ? DayOfSession(market, choice.session) : kNoDate;
  std::vector<ChoiceItem> items;
  if (!InstrumentChoices(market, choice.filter, day, withIndices, &items)) {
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

// The market is captured by reference and must outlive the returned services, while the name
// function is moved into them.
LegendServices DialogLegendServices(std::function<std::string(InstrumentNo)> names,
                                    const MarketView& market) {
  LegendServices s;
  s.instrumentName = std::move(names);
  s.chooseSession = [&market](int textId, SessionNo current, SessionNo* chosen) {
    return chooseSessionByDialog(market, textId, current, chosen);
  };
  s.chooseInstrument = [&market](const InstrumentChoice& choice, InstrumentNo* chosen) {
    return chooseInstrumentByDialog(market, choice, chosen);
  };
  return s;
}

// ---- Legend ----

LegendServices& Legend::services() const {
  // The parent is looked up at each call, so the answer follows the legend when it is moved into a
  // bar.
  auto* bar = dynamic_cast<LegendBar*>(parentWidget());
  if (bar != nullptr) return bar->owner().legendServices();
  // A legend outside a bar names nothing and chooses nothing.
  static LegendServices none{[](InstrumentNo) { return std::string(); },
                             [](int, SessionNo, SessionNo*) { return false; },
                             [](const InstrumentChoice&, InstrumentNo*) { return false; }};
  return none;
}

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
  // The parent must be set before updateText(), since services() finds the owner through it.
  // Setting it also hides the button, so show() comes last.
  legend->setParent(this);
  legends_.push_back(legend);
  // The index is captured by value in the click handler, so legends must keep their places in
  // legends_. The controlId property counts from 1.
  const int index = count() - 1;
  legend->setProperty("controlId", index + 1);
  connect(legend, &QPushButton::clicked, this, [this, index] { legendClicked(index); });
  legend->updateText();
  legend->show();
}

void LegendBar::setUnits(int oldScale, int newScale) {
  auto text = [](int scale, const char* currency) {
    std::string word = unitName(scale);
    // A scale without a name shows the currency alone, with no leading space.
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
    // A legend moves to the second row only when it would start at or past the edge; one that
    // starts before it stays and may be cut off. With a width of 300 and legends of 120, three
    // start at 0, 120 and 240, and the fourth, due at 360, opens the second row. There is no third
    // row.
    if (!secondRow && x >= clientWidth) {
      secondRow = true;
      x = 0;
      y = kOneRow;
    }
    legend->setGeometry(x, y, legend->legendWidth(), kRowHeight);
    x += legend->legendWidth();
  }
  barHeight_ = secondRow ? kTwoRows : kOneRow;
  // The bar is set against the bottom edge, and its height is returned so that the caller knows
  // how much was taken.
  setGeometry(0, clientHeight - barHeight_, clientWidth, barHeight_);
  return barHeight_;
}

void LegendBar::updateTexts() {
  for (Legend* legend : legends_) legend->updateText();
}

void LegendBar::legendClicked(int index) {
  Legend* legend = this->legend(index);
  // The status line speaks of this change, not of an earlier error.
  ShowStatus(0, false);
  // This has to be a copy: a reference would show the changed values too, and the comparison below
  // would find no difference.
  const WindowParams before = owner_.params();
  // Storing comes before onClick(), while the parameters still give the key the formations were
  // drawn under.
  owner_.storeFormations();
  legend->onClick();
  const WindowParams& after = owner_.params();
  if (after == before) return;
  int x = 0, y = 0;
  // The floater's place is asked for only when the legend affects it, because saving also closes
  // the floater in InfoFloaterHost.
  bool floaterSaved = legend->affectsFloater() && owner_.saveInfoFloater(&x, &y);
  // Formations carry the key they were drawn under; when a legend changed the key (the
  // Bollinger factor is part of it), the loaded ones would be stored under the wrong window.
  bool keyChanged = !(formationKeyOf(after) == formationKeyOf(before));
  if (!owner_.applyLegendChange(legend->needsNewData())) return;
  // Dropping clears only the loaded list; the lines were already stored under the old key above.
  if (legend->dropsFormations() || keyChanged) owner_.dropFormations();
  if (floaterSaved) owner_.restoreInfoFloater(x, y);
}

void LegendBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawLine(0, 0, width(), 0);
  // The unit is picked at each paint from two prepared texts, so a changed setting needs only a
  // repaint.
  const QString& unit = formatSettings().newZloty ? unitTextNew_ : unitTextOld_;
  if (unit.isEmpty()) return;
  painter.setFont(ApplicationBoldFont());
  QFontMetrics metrics(painter.font());
  // drawText() takes the baseline, so the ascent is added to leave 5 pixels above. A text 80 wide
  // in a bar of 500 starts at 415, ending 5 pixels from the right edge.
  painter.drawText(width() - 5 - metrics.horizontalAdvance(unit), 5 + metrics.ascent(), unit);
}

}  // namespace meron
