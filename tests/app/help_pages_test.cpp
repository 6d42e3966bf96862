// Every help context the program can open has a page of its own: the viewer would silently show
// the contents for a context without one, which is what these tests catch. The windows are
// taken from the registry of built kinds and the dialogs from running every built command, so
// a kind or dialog built later is checked without being listed here.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "app/built_features.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "dialogs/daily_import_dialogs.h"
#include "dialogs/financial_exchange_dialogs.h"
#include "dialogs/maintenance_tasks.h"
#include "dialogs/teletext_import_dialogs.h"
#include "support/small_market.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/settle.h"
#include "util/settings.h"
#include "widgets/choice_dialogs.h"
#include "widgets/dialog_runner.h"
#include "widgets/help_viewer.h"

namespace meron {
namespace {

QString pageOf(int context) { return QStringLiteral(":/help/%1.html").arg(context); }

// A page of its own: neither the contents nor the contents shown in place of a missing page.
bool hasOwnPage(int context) {
  return context != kHelpContents && HelpPage(context) == pageOf(context);
}

TEST(HelpPagesTest, EveryBuiltWindowKindOpensAPageOfItsOwn) {
  // The program's own windows, not a stand-in another test may have left registered.
  for (int kind = 1; kind <= WindowKind::kLast; ++kind) UnregisterWindowKind(kind);
  RegisterBuiltWindowKinds();
  int built = 0;
  for (int kind = 1; kind <= WindowKind::kLast; ++kind) {
    if (!WindowKindBuilt(kind)) continue;
    ++built;
    std::unique_ptr<AnalysisWindow> window(MakeWindow(kind));
    ASSERT_NE(window, nullptr) << "kind " << kind;
    window->params().kind = static_cast<std::int16_t>(kind);
    const int context = window->helpContext();
    EXPECT_TRUE(hasOwnPage(context)) << "kind " << kind << ": help context " << context;
  }
  EXPECT_GT(built, 0);
}

// The help of a kind is fixed before its window is built; its page is there already.
TEST(HelpPagesTest, EveryKindWithAHelpContextHasItsPage) {
  for (int kind = 1; kind <= WindowKind::kLast; ++kind) {
    const int context = kindHelpContext(kind);
    if (context == 0) continue;
    EXPECT_TRUE(hasOwnPage(context)) << "kind " << kind << ": help context " << context;
  }
}

// A program over a small market in which every built maintenance command has something to act
// on: two companies on the floor, one of them with quoted subscription rights, and sessions.
class HelpOfDialogsTest : public ::testing::Test {
 protected:
  HelpOfDialogsTest()
      : settings_(ini_.file("MERON.INI"), [] { return testing::SmallMarket::dateOf(10); }) {
    alfa_ = market_.addCompany("ALFA");
    beta_ = market_.addCompany("BETA");
    market_.addRights(alfa_, testing::SmallMarket::dateOf(1), 2, 1, 5);
    for (int n = 1; n <= 3; ++n)
      market_.addSession(n, 1000 + n, 500 + n,
                         {{alfa_, testing::quote(10 + n, 1e6)},
                          {beta_, testing::quote(20 + n, 2e6)},
                          {static_cast<InstrumentNo>(alfa_ + 1), testing::quote(1, 1e4)}});
    // No active company: the window commands then ask for one.
    settings_.activeCompany = kNoInstrument;
    frame_ = std::make_unique<MainFrame>(&settings_, &market_.db());
    frame_->commands()->openers().setMemoryTest([](int) { return true; });
    previous_ = SetDialogResponder([this](MeronDialog& dialog) { return answer(dialog); });
    previousChooser_ = SetTeletextFileChooser([this](QWidget*, QString* path) {
      *path = QString::fromStdString(capture_);
      return true;
    });
    // The export's and the exchange file's own dialogs are the platform's file dialogs, which
    // have no page of ours.
    previousExportChooser_ = SetExportFileChooser([](QWidget*, QString*) { return false; });
    files_.write("dzienne/ALFA.txt", "Date,Close\n2030-01-02,10\n");
    previousFilesChooser_ = SetDailyFilesChooser([this](QWidget*, QStringList* paths) {
      *paths = {QString::fromStdString(files_.file("dzienne"))};
      return true;
    });
    previousExchangeChooser_ =
        SetExchangeFileChooser([](QWidget*, bool, QString*) { return false; });
  }
  ~HelpOfDialogsTest() override {
    SetExchangeFileChooser(previousExchangeChooser_);
    SetExportFileChooser(previousExportChooser_);
    SetDailyFilesChooser(previousFilesChooser_);
    SetTeletextFileChooser(previousChooser_);
    SetDialogResponder(previous_);
    frame_.reset();
    testing::settle();
  }

  struct Reached {
    int resource;
    int context;
    std::string caption;
  };

  // Records every dialog with a help button, then cancels it, except the dialogs that only
  // choose or confirm going on, which are answered with OK so that the dialogs behind them are
  // reached too.
  int answer(MeronDialog& dialog) {
    if (dialog.control(kIdHelp) != nullptr)
      reached_.push_back(
          {dialog.resourceId(), dialog.helpContext(), dialog.windowTitle().toStdString()});
    const bool goesOn = dynamic_cast<ListChoiceDialog*>(&dialog) != nullptr ||
                        dynamic_cast<ImportSummaryDialog*>(&dialog) != nullptr ||
                        dynamic_cast<SessionNumberDialog*>(&dialog) != nullptr ||
                        dynamic_cast<DailyImportPreviewDialog*>(&dialog) != nullptr;
    return goesOn ? 1 : 0;
  }

  void writeCapture(const std::string& text) {
    capture_ = files_.file("capture.txt");
    std::ofstream(capture_, std::ios::binary) << text;
  }

  testing::SmallMarket market_;
  testing::TempDir ini_{false};
  testing::TempDir files_{false};
  Settings settings_;
  InstrumentNo alfa_ = kNoInstrument;
  InstrumentNo beta_ = kNoInstrument;
  std::unique_ptr<MainFrame> frame_;
  testing::StatusCapture status_;
  std::vector<Reached> reached_;
  std::string capture_;
  DialogResponder previous_;
  FileChooser previousChooser_;
  FileChooser previousExportChooser_;
  FilesChooser previousFilesChooser_;
  ExchangeFileChooser previousExchangeChooser_;
};

TEST_F(HelpOfDialogsTest, EveryDialogACommandRunsOpensAPageOfItsOwn) {
  for (const CommandTable::MaintenanceRow& row : CommandTable::maintenanceRows()) {
    if (MaintenanceDialog(row.id) == nullptr) continue;
    if (row.id == 147) {
      // A capture the import cannot read, then one it can.
      writeCapture("nothing to read here\n");
      frame_->command(row.id);
      writeCapture(
          " AKCJE - NOTOWANIA 05-03-96\n WIG    1234,5 \n ALFA         12,50        +0,10 1234\n");
    }
    frame_->command(row.id);
    testing::settle();
  }
  for (const CommandTable::WindowRow& row : CommandTable::windowRows()) {
    if (!WindowKindBuilt(row.kind)) continue;
    frame_->command(row.id);
    testing::settle();
  }
  // The event editing of the company presentation, every event of every company.
  for (InstrumentNo company : {alfa_, beta_}) {
    for (int index = 0; index < market_.db().company(company)->eventCount(); ++index)
      EditCompanyEvent(frame_->commands()->openers(), frame_.get(), company, index);
  }
  // The settings dialog runs outside the command table's dialogs.
  SettingsDialog settingsDialog(frame_.get(), &settings_, frame_->commands()->openers().market());
  reached_.push_back({settingsDialog.resourceId(), settingsDialog.helpContext(), "Ustawienia"});

  std::set<int> resources;
  for (const Reached& dialog : reached_) {
    resources.insert(dialog.resource);
    EXPECT_TRUE(hasOwnPage(dialog.context))
        << "dialog " << dialog.resource << " \"" << dialog.caption << "\": help context "
        << dialog.context;
  }
  // The run reached the dialogs of today's commands; a dialog that stops being reached would
  // leave its help unchecked.
  for (int resource : {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115,
                       116, 117, 118, 119, 120, 130, 131, 133, 138, 139, 153, 2400})
    EXPECT_TRUE(resources.count(resource) == 1) << "dialog " << resource << " was not reached";
}

// The pages themselves: each one registered, reachable from the contents and leading back to it,
// and no link leads to a page that is not there.
TEST(HelpPagesTest, PagesAreRegisteredIndexedAndLinkOnlyToPages) {
  HelpPage(kHelpContents);  // starts the resources
  const QStringList registered =
      QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
  const QStringList written = QDir(QStringLiteral(MERON_SOURCE_DIR "/resources/help"))
                                  .entryList({QStringLiteral("*.html")});
  EXPECT_EQ(registered, written) << "resources/help.qrc and resources/help/ differ";
  ASSERT_TRUE(registered.contains(QStringLiteral("1000.html")));

  const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
  auto text = [](const QString& name) {
    QFile file(QStringLiteral(":/help/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
  };
  auto linksOf = [&](const QString& name) {
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : link.globalMatch(text(name)))
      found.insert(m.captured(1));
    return found;
  };
  const QSet<QString> indexed = linksOf(QStringLiteral("1000.html"));
  for (const QString& name : registered) {
    const QString page = text(name);
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << name.toStdString();
    EXPECT_FALSE(QRegularExpression(QStringLiteral("<title>\\s*</title>")).match(page).hasMatch())
        << name.toStdString();
    for (const QString& target : linksOf(name))
      EXPECT_TRUE(registered.contains(target))
          << name.toStdString() << " links to " << target.toStdString();
    if (name == QStringLiteral("1000.html")) continue;
    EXPECT_TRUE(indexed.contains(name)) << name.toStdString() << " is not in the contents";
    EXPECT_TRUE(linksOf(name).contains(QStringLiteral("1000.html")))
        << name.toStdString() << " has no way back to the contents";
  }
}

}  // namespace
}  // namespace meron
