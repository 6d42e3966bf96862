/*
 * Checks what the legends of an analysis window write, which parameter a click changes, and in
 * what order the owner is called for it. RecordingOwner stands in for the window: it holds the
 * parameters the legends edit and logs the calls LegendBar makes. Dialogs are answered through
 * SetDialogResponder, whose function gets the dialog, fills it in and returns 1 for confirmed or 0
 * for cancelled. Responder, format settings and clock are shared between tests, so what a test
 * sets there can reach the next one. The last part runs the instrument and session choices over a
 * small stub market.
 */
#include "analysis/framework/ui/legends.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>
#include <set>

#include "analysis/framework/ui/legend_dialogs.h"
#include "analysis/framework/ui/window_host.h"
#include "db/market_view.h"
#include "support/status_capture.h"
#include "support/ui/dialog_labels.h"
#include "util/calendar.h"
#include "util/format_settings.h"
#include "util/messages.h"
#include "widgets/dialog_runner.h"
#include "widgets/meron_dialog.h"

namespace meron {
namespace {

// Hands out its own record by reference, so legends change it in place, and logs the storing,
// applying, dropping and floater calls in the order they come. Tests compare the log as a whole,
// so an extra call fails as well as a lacking one.
class RecordingOwner : public LegendOwner {
 public:
  WindowParams record;
  std::vector<std::string> calls;
  bool applyAnswer = true;
  bool floaterOpen = false;

  WindowParams& params() override { return record; }
  void storeFormations() override { calls.push_back("store"); }
  // 17 and 23 are written even when the answer is false; the answer alone says whether a floater
  // was open. The same pair must come back in restoreInfoFloater.
  bool saveInfoFloater(int* x, int* y) override {
    calls.push_back("saveFloater");
    *x = 17;
    *y = 23;
    return floaterOpen;
  }
  bool applyLegendChange(bool rebuildData) override {
    calls.push_back(rebuildData ? "apply(new data)" : "apply(layout)");
    return applyAnswer;
  }
  void dropFormations() override { calls.push_back("drop"); }
  void restoreInfoFloater(int x, int y) override {
    calls.push_back("restoreFloater " + std::to_string(x) + "," + std::to_string(y));
  }
  // Returned by reference, so a test may replace single functions after the bar has been built.
  LegendServices& legendServices() override { return services; }
  // The program's choice dialogs over `market` (none until a test gives one), no names.
  void useMarket(const MarketView& market) {
    services = DialogLegendServices([](InstrumentNo) { return std::string(); }, market);
  }
  LegendServices services =
      DialogLegendServices([](InstrumentNo) { return std::string(); }, noMarket());

 private:
  static const MarketView& noMarket();
};

using DialogFiller = std::function<void(MeronDialog&)>;

void typeInto(MeronDialog& dialog, int id, const char* text) {
  dialog.control<QLineEdit>(id)->setText(QString::fromUtf8(text));
}

// The function-local static is built on first use and lasts until the program ends, so it outlives
// the owners created in the tests.
const MarketView& RecordingOwner::noMarket() {
  static const EmptyMarketView empty;
  return empty;
}

// One row of the catalogue: make builds the legend on the live parameters, fill answers its
// dialog, and expectChange makes the same change on a copy of start. calls is the full log
// expected from one click, in order.
struct LegendCase {
  const char* name;
  std::function<Legend*(WindowParams&)> make;
  WindowParams start;
  const char* textBefore;
  DialogFiller fill;  // null: the legend opens no dialog
  std::function<void(WindowParams&)> expectChange;
  const char* textAfter;
  std::vector<std::string> calls;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of LegendCase; without it
// a failing case would be printed as raw bytes.
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

// The values differ from one another, so a legend tied to the wrong field shows the wrong number:
// 9 for param1, 8 for param3, 17 for param4.
WindowParams base() {
  WindowParams p;
  p.kind = 10;
  p.instrument = 100;
  p.position = 120;
  p.density = 12;
  p.param1 = 9;
  p.param3 = 8;
  p.param4 = 17;
  return p;
}

WindowParams with(std::function<void(WindowParams&)> change) {
  WindowParams p = base();
  change(p);
  return p;
}

const std::vector<std::string> kLayout = {"store", "apply(layout)"};
const std::vector<std::string> kNewData = {"store", "apply(new data)"};

// Legends without a dialog step through fixed values: the view mode goes from 2 back to 0, and the
// base mode from 0x0105 to 0x0205, where the mode sits in the high byte and the low 05 must
// survive. For the period, the list row is the quarter's number: 20 is I 1995, so 39, nineteen
// quarters on, is IV 1999.
std::vector<LegendCase> cases() {
  return {
      {"density", [](WindowParams& p) { return new DensityLegend(p.density, 2); }, base(),
       "Gęstość 12", [](MeronDialog& d) { d.control<QScrollBar>(200)->setValue(25); },
       [](WindowParams& p) { p.density = 25; }, "Gęstość 25", kLayout},
      {"number k", [](WindowParams& p) { return new NumberLegend(p.param1, 879, 651, 412, 0); },
       base(), "k = 9", [](MeronDialog& d) { typeInto(d, 200, "14"); },
       [](WindowParams& p) { p.param1 = 14; }, "k = 14", kLayout},
      {"change table sessions need new data",
       [](WindowParams& p) { return new NumberLegend(p.param1, 891, 669, 434, 0); }, base(),
       "n = 9", [](MeronDialog& d) { typeInto(d, 200, "900"); },
       [](WindowParams& p) { p.param1 = 900; }, "n = 900", kNewData},
      {"average", [](WindowParams& p) { return new AverageLegend(p.param3, p.param4); },
       with([](WindowParams& p) { p.param4 = 0; }), "SK - 8",
       [](MeronDialog& d) {
         // Radio button 203 stands for param4 = 2, which turns the text from SK into SW; field 200
         // holds the length kept in param3.
         d.control<QRadioButton>(203)->setChecked(true);
         typeInto(d, 200, "30");
       },
       [](WindowParams& p) {
         p.param4 = 2;
         p.param3 = 30;
       },
       "SW - 30", kLayout},
      {"macd", [](WindowParams& p) { return new MacdLegend(p.param3, p.param4); }, base(),
       "MACD 17/8",
       [](MeronDialog& d) {
         // Field 200 goes to param4 and 201 to param3, the order in which the text shows them:
         // 17/8 becomes 26/12.
         typeInto(d, 200, "26");
         typeInto(d, 201, "12");
       },
       [](WindowParams& p) {
         p.param4 = 26;
         p.param3 = 12;
       },
       "MACD 26/12", kLayout},
      {"chaikin", [](WindowParams& p) { return new ChaikinLegend(p.param3, p.param4); }, base(),
       "Chaikin 17/8",
       [](MeronDialog& d) {
         typeInto(d, 200, "10");
         typeInto(d, 201, "3");
       },
       [](WindowParams& p) {
         p.param4 = 10;
         p.param3 = 3;
       },
       "Chaikin 10/3", kLayout},
      {"band", [](WindowParams& p) { return new BandLegend(p.param1); }, base(), "Wstęga 9 %",
       [](MeronDialog& d) { typeInto(d, 200, "100"); }, [](WindowParams& p) { p.param1 = 100; },
       "Wstęga 100 %", kLayout},
      {"signal", [](WindowParams& p) { return new SignalLegend(p.param1); }, base(),
       "Sygnał SW - 9", [](MeronDialog& d) { typeInto(d, 200, "5"); },
       [](WindowParams& p) { p.param1 = 5; }, "Sygnał SW - 5", kLayout},
      {"price average", [](WindowParams& p) { return new PriceAverageLegend(p.param3); }, base(),
       "Kurs SK - 8", [](MeronDialog& d) { typeInto(d, 200, "20"); },
       [](WindowParams& p) { p.param3 = 20; }, "Kurs SK - 20", kLayout},
      {"pvi average", [](WindowParams& p) { return new PviAverageLegend(p.param4); }, base(),
       "PVI SK - 17", [](MeronDialog& d) { typeInto(d, 200, "40"); },
       [](WindowParams& p) { p.param4 = 40; }, "PVI SK - 40", kLayout},
      {"pvi/nvi switch", [](WindowParams& p) { return new VolumeIndexLegend(p.param1); },
       with([](WindowParams& p) { p.param1 = 1; }), "PVI", nullptr,
       [](WindowParams& p) { p.param1 = 0; }, "NVI", kLayout},
      // The factor is part of the formations' key: the loaded ones are dropped.
      {"bollinger factor",
       [](WindowParams& p) { return new ScaleFactorLegend(p.instrument2); },
       with([](WindowParams& p) {
         // The factor is kept in tenths in instrument2: 20 reads 2.0, and 2.5 typed in is stored
         // as 25.
         p.kind = 7;
         p.instrument2 = 20;
       }),
       "x   2.0",
       [](MeronDialog& d) { typeInto(d, 200, "2.5"); },
       [](WindowParams& p) { p.instrument2 = 25; },
       "x   2.5",
       {"store", "apply(layout)", "drop"}},
      {"box percentage",
       [](WindowParams& p) { return new BoxLegend(p.param1, p.param3, p.param4, p.instrument); },
       with([](WindowParams& p) {
         p.kind = 30;
         // param1 chooses the unit, 1 for per cent and 0 for a nominal amount.
         p.param1 = 1;
         p.param3 = 10;
         p.param4 = 0;
       }),
       "Paczka 10 %", [](MeronDialog& d) { typeInto(d, 202, "5"); },
       [](WindowParams& p) { p.param3 = 5; }, "Paczka 5 %", kLayout},
      {"box nominal for a company",
       [](WindowParams& p) { return new BoxLegend(p.param1, p.param3, p.param4, p.instrument); },
       with([](WindowParams& p) {
         p.kind = 30;
         p.param1 = 1;
         p.param3 = 10;
         p.param4 = 0;
       }),
       "Paczka 10 %",
       [](MeronDialog& d) {
         d.control<QRadioButton>(201)->setChecked(true);
         typeInto(d, 202, "0,5");  // the Polish decimal comma
       },
       [](WindowParams& p) {
         // Nominal sizes are kept in hundredths, so 0,5 becomes 50 and is shown as 0.5 again.
         p.param1 = 0;
         p.param3 = 50;
       },
       "Paczka 0.5 PLN", kLayout},
      {"box nominal for an index, above 16 bits",
       [](WindowParams& p) { return new BoxLegend(p.param1, p.param3, p.param4, p.instrument); },
       with([](WindowParams& p) {
         p.kind = 30;
         p.instrument = 96;
         p.param1 = 1;
         p.param3 = 10;
         p.param4 = 0;
       }),
       "Paczka 10 %",
       [](MeronDialog& d) {
         d.control<QRadioButton>(201)->setChecked(true);
         typeInto(d, 202, "1000");
       },
       [](WindowParams& p) {
         // 1000 in hundredths is 100000, more than the 65535 that 16 bits can hold, so the value
         // is spread over param3 and param4 together.
         p.param1 = 0;
         p.setParam34(100000);
       },
       "Paczka 1000 pkt", kLayout},
      {"view mode", [](WindowParams& p) { return new ViewModeLegend(p.param2); },
       with([](WindowParams& p) { p.param2 = 2; }), "Dynamika", nullptr,
       [](WindowParams& p) { p.param2 = 0; }, "Nominalnie", kLayout},
      {"base mode keeps the low byte", [](WindowParams& p) { return new BaseModeLegend(p.param2); },
       with([](WindowParams& p) { p.param2 = 0x0105; }), "Względem pierwszej", nullptr,
       [](WindowParams& p) { p.param2 = 0x0205; }, "Względem poprzedniej", kLayout},
      {"period", [](WindowParams& p) { return new PeriodLegend(p.position, 3, true); },
       with([](WindowParams& p) { p.position = 20; }), "I kwartał 1995",
       [](MeronDialog& d) { d.control<QListWidget>(200)->setCurrentRow(39); },
       [](WindowParams& p) { p.position = 39; }, "IV kwartał 1999", kNewData},
  };
}

class LegendCatalogueTest : public ::testing::TestWithParam<LegendCase> {
 protected:
  void SetUp() override { setFormatSettings({true, "PLN"}); }
  // The responder captures locals of the test by reference and must not outlive them.
  void TearDown() override { SetDialogResponder({}); }
};

TEST_P(LegendCatalogueTest, ClickChangesItsFieldAndAppliesAsItShould) {
  const LegendCase& c = GetParam();
  RecordingOwner owner;
  owner.record = c.start;
  LegendBar bar(nullptr, owner);
  // Built on owner.record and not on c.start: the legend works on the field it is given, and the
  // click has to reach the owner's record.
  Legend* legend = c.make(owner.record);
  bar.addLegend(legend);
  EXPECT_EQ(legend->text().toStdString(), c.textBefore);

  int dialogs = 0;
  SetDialogResponder([&](MeronDialog& dialog) {
    ++dialogs;
    EXPECT_EQ(testing::UnlabelledFields(dialog), std::vector<std::string>{});
    if (c.fill) c.fill(dialog);
    dialog.control<QAbstractButton>(kIdOk)->click();
    // OK may be refused, which leaves the dialog without an accepted result, so the answer is
    // taken from result() and not assumed to be 1.
    return dialog.result() == QDialog::Accepted ? 1 : 0;
  });
  testing::StatusCapture status;
  ShowStatus(142, true);  // an earlier failure gives way to this change
  bar.legendClicked(0);
  EXPECT_EQ(dialogs, c.fill ? 1 : 0);
  EXPECT_EQ(status.last(), LoadText(100));
  EXPECT_FALSE(status.lastBeeped());

  // Whole records are compared, so a click that also touches another field fails the case.
  WindowParams expected = c.start;
  c.expectChange(expected);
  EXPECT_EQ(owner.record, expected);
  EXPECT_EQ(owner.calls, c.calls);
  bar.updateTexts();
  EXPECT_EQ(legend->text().toStdString(), c.textAfter);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LegendCatalogueTest, ::testing::ValuesIn(cases()),
                         [](const auto& param) {
                           // Test names may hold only letters, digits and underscores: "pvi/nvi
                           // switch" becomes pvi_nvi_switch. Case names must still differ after
                           // this, since duplicates are not accepted.
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

class LegendBarTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDialogResponder({}); }
  RecordingOwner owner;
};

TEST_F(LegendBarTest, EveryNumberDialogAsksInItsOwnWords) {
  struct Prompt {
    int prompt;
    int caption;
  };
  const Prompt prompts[] = {{879, 412}, {880, 413}, {881, 414}, {882, 415}, {883, 416},
                            {884, 416}, {885, 418}, {886, 421}, {887, 423}, {888, 426},
                            {889, 427}, {890, 427}, {891, 434}, {892, 435}};
  // Captions 416 and 427 serve two prompts each, so only the prompts are checked for being
  // distinct: fourteen different texts must leave fourteen entries in the set.
  std::set<std::string> seen;
  for (const Prompt& p : prompts) {
    owner.record = base();
    LegendBar bar(nullptr, owner);
    bar.addLegend(new NumberLegend(owner.record.param1, p.prompt, 651, p.caption, 0));
    QString shown;
    SetDialogResponder([&](MeronDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), LoadText(p.caption));
      shown = dialog.control<QLabel>(201)->text();
      EXPECT_EQ(testing::UnlabelledFields(dialog), std::vector<std::string>{}) << p.prompt;
      return 0;
    });
    bar.legendClicked(0);
    EXPECT_TRUE(HasText(p.prompt)) << p.prompt;
    EXPECT_FALSE(shown.trimmed().isEmpty()) << p.prompt;
    seen.insert(shown.toStdString());
  }
  EXPECT_EQ(seen.size(), std::size(prompts));  // each legend asks its own question
}

TEST_F(LegendBarTest, CancelledDialogChangesNothing) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  bar.addLegend(new NumberLegend(owner.record.param1, 879, 651, 412, 0));
  SetDialogResponder([](MeronDialog&) { return 0; });
  bar.legendClicked(0);
  EXPECT_EQ(owner.record, base());
  // Storing comes before the dialog's answer is known, so it is logged even for a cancelled
  // change, and nothing follows it.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"store"}));
}

TEST_F(LegendBarTest, OutOfRangeEntryKeepsTheDialogOpen) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  bar.addLegend(new NumberLegend(owner.record.param1, 879, 651, 412, 0));
  testing::StatusCapture status;
  SetDialogResponder([](MeronDialog& dialog) {
    // 201 is one past the upper limit of 200. OK is refused, result() is not Accepted and the
    // responder answers 0, which leaves the record as it was.
    dialog.control<QLineEdit>(200)->setText("201");
    dialog.control<QAbstractButton>(kIdOk)->click();
    return dialog.result() == QDialog::Accepted ? 1 : 0;
  });
  bar.legendClicked(0);
  EXPECT_EQ(owner.record, base());
  EXPECT_EQ(status.last(), " Wartość spoza dozwolonego zakresu od 1 do 200");

  // Put right and confirmed, the change leaves no complaint behind on the status line.
  SetDialogResponder([](MeronDialog& dialog) {
    dialog.control<QLineEdit>(200)->setText("201");
    dialog.control<QAbstractButton>(kIdOk)->click();
    dialog.control<QLineEdit>(200)->setText("20");
    dialog.control<QAbstractButton>(kIdOk)->click();
    return dialog.result() == QDialog::Accepted ? 1 : 0;
  });
  bar.legendClicked(0);
  EXPECT_EQ(owner.record.param1, 20);
  EXPECT_EQ(status.last(), LoadText(100));
}

TEST_F(LegendBarTest, NominalBoxBelowAHundredthIsRefused) {
  setFormatSettings({true, "PLN"});
  owner.record = with([](WindowParams& p) {
    p.kind = 30;
    p.param1 = 0;
    p.param3 = 50;
  });
  const WindowParams start = owner.record;
  LegendBar bar(nullptr, owner);
  bar.addLegend(new BoxLegend(owner.record.param1, owner.record.param3, owner.record.param4,
                              owner.record.instrument));
  testing::StatusCapture status;
  // Sizes are stored in hundredths, so 0.01 is the smallest one above zero and 0.001 has no value
  // of its own. Zero and a negative number fall under the same lower limit.
  for (const char* typed : {"0.001", "0", "-1"}) {
    SetDialogResponder([typed](MeronDialog& dialog) {
      dialog.control<QLineEdit>(202)->setText(typed);
      dialog.control<QAbstractButton>(kIdOk)->click();
      return dialog.result() == QDialog::Accepted ? 1 : 0;
    });
    bar.legendClicked(0);
    EXPECT_EQ(owner.record, start) << typed;
    EXPECT_EQ(status.last(), " Wartość spoza dozwolonego zakresu od 0.01 do 10000000.00") << typed;
  }
}

TEST_F(LegendBarTest, InstrumentSwitchToRightsReopensTheFloaterAndDropsFormations) {
  owner.record = base();
  owner.floaterOpen = true;
  LegendBar bar(nullptr, owner);
  bar.addLegend(new InstrumentLegend(owner.record.instrument, ListPredicate::ListedAtDay,
                                     owner.record.kind, owner.record.position));
  InstrumentChoice asked;
  // Takes the place of the dialog: notes what was asked and picks 101. The bar already exists, so
  // it has to read the owner's services at the moment of the click.
  owner.services.chooseInstrument = [&](const InstrumentChoice& choice, InstrumentNo* chosen) {
    asked = choice;
    *chosen = 101;
    return true;
  };
  owner.services.instrumentName = [](InstrumentNo no) {
    return no == 101 ? std::string("PP ALFA") : std::string("ALFA");
  };
  bar.updateTexts();
  EXPECT_EQ(bar.legend(0)->text(), "ALFA");
  bar.legendClicked(0);
  EXPECT_EQ(asked.textId, 878);
  EXPECT_EQ(asked.current, 100);
  EXPECT_EQ(asked.session, 120);
  EXPECT_EQ(owner.record.instrument, 101);
  // The floater is saved before the new data is applied, and restored at the same 17,23 once the
  // formations are dropped.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"store", "saveFloater", "apply(new data)",
                                                   "drop", "restoreFloater 17,23"}));
  bar.updateTexts();
  EXPECT_EQ(bar.legend(0)->text(), "PP ALFA");
}

TEST_F(LegendBarTest, ChangeThatFindsATwinStopsBeforeDroppingAnything) {
  owner.record = base();
  owner.applyAnswer = false;
  LegendBar bar(nullptr, owner);
  bar.addLegend(new SessionLegend(owner.record.position));
  owner.services.chooseSession = [](int textId, SessionNo, SessionNo* chosen) {
    EXPECT_EQ(textId, 868);
    *chosen = 77;
    return true;
  };
  bar.legendClicked(0);
  // The field already holds the new session when applying answers false; only the steps after that
  // call are left out.
  EXPECT_EQ(owner.record.position, 77);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"store", "apply(new data)"}));
}

TEST_F(LegendBarTest, LegendsWiderThanTheWindowUseASecondRowButNeverAThird) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  for (int i = 0; i < 8; ++i) bar.addLegend(new DensityLegend(owner.record.density, 1));
  EXPECT_EQ(bar.layoutIn(1000, 300), LegendBar::kOneRow);
  // Eight legends of 100 take 800 and fit in 1000. The bar sits at the bottom of the given height,
  // 300 - 20 = 280; a second row adds 19, which moves it up to 300 - 39 = 261.
  EXPECT_EQ(bar.geometry(), QRect(0, 280, 1000, 20));
  EXPECT_EQ(bar.layoutIn(250, 300), LegendBar::kTwoRows);
  EXPECT_EQ(bar.geometry(), QRect(0, 261, 250, 39));
  // Row one takes legends until x reaches the width (0, 100, 200); the rest stay in row two.
  EXPECT_EQ(bar.legend(2)->geometry(), QRect(200, 1, 100, 19));
  EXPECT_EQ(bar.legend(3)->geometry(), QRect(0, 20, 100, 19));
  // With no third row this one lies past the width of 250: it is the fifth in row two, so x = 4 *
  // 100 = 400.
  EXPECT_EQ(bar.legend(7)->geometry(), QRect(400, 20, 100, 19));
}

TEST_F(LegendBarTest, PaintsTheUnitOfTheCurrentCurrencyAtTheRightEnd) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  bar.layoutIn(300, 100);
  // Finds the leftmost pixel that is not the grey background and returns the image width when
  // there is none. Rows 0 and 1 are skipped to leave out the line along the top. The bar has no
  // legends, so ink below it can come only from the unit.
  auto inked = [&bar] {
    QImage image = bar.grab().toImage();
    int left = image.width();
    for (int y = 2; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(192, 192, 192)) left = std::min(left, x);
    EXPECT_EQ(image.pixel(150, 0), qRgb(0, 0, 0));  // the line along the top
    return left;
  };
  EXPECT_EQ(inked(), 300);  // no units: nothing but the line
  bar.setUnits(6, 0);
  setFormatSettings({true, "PLN"});
  const int newLeft = inked();
  setFormatSettings({false, "PLZ"});
  const int oldLeft = inked();  // "mln PLZ" is wider than "PLN"
  setFormatSettings({true, "PLN"});
  EXPECT_LT(newLeft, 295);
  // The unit is set against the right end, so a wider text starts further left.
  EXPECT_LT(oldLeft, newLeft);
}

TEST(DensityDialogTest, TabReachesTheBarTheKeysMoveItAndTheCaptionFits) {
  DensityDialog dialog(nullptr, 2, 12);
  dialog.show();
  QCoreApplication::processEvents();
  QScrollBar* bar = dialog.scrollBar();
  QWidget* cancel = dialog.control(kIdCancel);
  cancel->setFocus();
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(cancel, &tab);
  EXPECT_EQ(dialog.focusWidget(), bar);
  // Starting from 12, an arrow moves the bar by 1 and a page key by 5: 13, 8, 7 and back to 12.
  for (const auto& [key, expected] :
       {std::pair{Qt::Key_Right, 13}, std::pair{Qt::Key_PageUp, 8}, std::pair{Qt::Key_Left, 7},
        std::pair{Qt::Key_PageDown, 12}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    EXPECT_EQ(dialog.density(), expected);
  }
  EXPECT_EQ(dialog.control<QLabel>(201)->text(), "12");
  EXPECT_GE(dialog.width(), MeronDialog::captionWidth(dialog.windowTitle()));
}

TEST(PeriodLegendTest, OffersThePeriodsUpToToday) {
  // The clock is fixed so that the last period is known; the source handed back here is put in
  // place again at the end.
  ClockSource previous = setClockSource([] { return CalendarDate{15, 3, 2003}; });
  std::int16_t field = 0;
  PeriodLegend quarters(field, 3, true);
  std::vector<std::string> labels = quarters.periodLabels();
  // Numbers begin at 0, hence the + 1. By the catalogue's numbering, with I 1995 as 20, I 2003 is
  // 20 + 8 * 4 = 52, which makes 53 labels.
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(quarterNo(dayNo(15, 3, 2003)) + 1));
  EXPECT_EQ(labels.front(), quarterLabel(0, false));
  EXPECT_EQ(labels.back(), quarterLabel(quarterNo(dayNo(15, 3, 2003)), false));
  setClockSource(previous);
}

TEST_F(LegendBarTest, UnitTexts) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  // The first argument is the power of ten for the old currency, the second for the new: 6 gives
  // mln, 3 gives tys., 0 no prefix.
  bar.setUnits(6, 3);
  EXPECT_EQ(bar.unitTextOld(), "mln PLZ");
  EXPECT_EQ(bar.unitTextNew(), "tys. PLN");
  bar.setUnits(0, 0);
  EXPECT_EQ(bar.unitTextNew(), "PLN");
}

}  // namespace
}  // namespace meron

#include "db/market_view.h"
#include "widgets/choice_dialogs.h"

namespace meron {
namespace {

// Sessions 119 and 120 fall on days 2000 and 2001, numbers far enough apart that mixing up a
// session with its day shows at once.
class TwoCompanies : public MarketView {
 public:
  mutable int askedDay = -1;
  int companyCount() const override { return 2; }
  int sessionCount() const override { return 2; }
  // Clearing the lowest bit lets 100 and 101 both pass; 102 passes by itself, while 103 does not
  // exist.
  bool companyExists(InstrumentNo no) const override { return (no & ~1) == 100 || no == 102; }
  std::vector<SessionDate> sessionList() const override { return {{119, 2000}, {120, 2001}}; }
  bool instruments(ListPredicate, int argument, bool, std::vector<ChoiceItem>* out) const override {
    askedDay = argument;
    *out = {{100, "ALFA"}, {102, "BETA"}};
    return true;
  }
};

class ChoiceLegendTest : public LegendBarTest {
 protected:
  ChoiceLegendTest() { owner.useMarket(market); }
  TwoCompanies market;
};

TEST_F(ChoiceLegendTest, InstrumentChoiceListsTheSessionsDayWithTheIndexOnlyWhereTheKindTakesIt) {
  for (int kind : {10, 14}) {
    // Reset in each round, as the first leaves 102 in the field and the dialog is expected to open
    // on 100.
    owner.record = base();
    owner.record.kind = static_cast<std::int16_t>(kind);
    LegendBar bar(nullptr, owner);
    bar.addLegend(new InstrumentLegend(owner.record.instrument, ListPredicate::ListedAtDay,
                                       owner.record.kind, owner.record.position));
    std::vector<std::string> listed;
    SetDialogResponder([&](MeronDialog& dialog) {
      auto& choice = dynamic_cast<CompanyChoiceDialog&>(dialog);
      for (int i = 0; i < choice.list()->count(); ++i)
        listed.push_back(choice.list()->item(i)->text().toStdString());
      EXPECT_EQ(choice.chosen(), 100);  // the shown instrument is preselected
      choice.select(102);
      return 1;
    });
    bar.legendClicked(0);
    // Position 120 is turned into its day, 2001, before the market is asked.
    EXPECT_EQ(market.askedDay, 2001);
    EXPECT_EQ(owner.record.instrument, 102) << kind;
    // The stub market offers two companies; kind 10 gets two further rows besides them, kind 14
    // none.
    EXPECT_EQ(listed.size(), kind == 14 ? 2u : 4u) << kind;  // OBV takes no index
  }
}

TEST_F(ChoiceLegendTest, SessionChoiceStoresTheChosenSessionsNumber) {
  owner.record = base();
  LegendBar bar(nullptr, owner);
  bar.addLegend(new SessionLegend(owner.record.position));
  SetDialogResponder([](MeronDialog& dialog) {
    auto& choice = dynamic_cast<SessionChoiceDialog&>(dialog);
    // The dialog opens on the day of session 120, but the choice is made by number; the field must
    // receive 119 and not the day 2000.
    EXPECT_EQ(choice.chosenDay(), 2001);
    choice.selectNumber(119);
    return 1;
  });
  bar.legendClicked(0);
  EXPECT_EQ(owner.record.position, 119);
}

}  // namespace
}  // namespace meron
