/*
 * Starts the whole application on temporary folders and checks what the start leaves behind: the
 * database, the settings file, the status text and the exit state. Start errors appear in a modal
 * dialog that blocks its caller, so a timer is armed beforehand and answers from within the
 * dialog's own event loop. Starts that should succeed go through a helper that turns an unexpected
 * dialog into a test failure. The running application is also reached through free functions, so a
 * test keeps one instance alive at a time.
 */
#include "app/meron_app.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/low_resolution_dialog.h"
#include "db/database.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/meron_dialog.h"

namespace meron {
namespace {

// Answers the next modal dialog: notes its resource number and static 200, then closes it.
struct ModalAnswer {
  // Stays 0 when no dialog was met, which callers use as the sign of a quiet run.
  int resourceId = 0;
  QString text;
  // The timer fires in the next event loop that runs, normally that of the dialog about to open,
  // so this must be called before the blocking call. One call answers one dialog. The timer keeps
  // `this`, so the object has to live until it has fired.
  void arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<MeronDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      resourceId = dialog->resourceId();
      if (auto* label = dialog->control<QLabel>(200)) text = label->text();
      dialog->accept();
    });
  }
};

// Keeps the database and the settings in separate folders below the temporary one. Neither folder
// is created here, so the start has to cope with their absence.
StartOptions optionsIn(const testing::TempDir& dir) {
  return StartOptions{dir.file("data"), dir.file("config/MERON.INI")};
}

// Starts the program up; fails where the start fails or shows a dialog on the way.
::testing::AssertionResult startsQuietly(MeronApp& app) {
  ModalAnswer unexpected;
  unexpected.arm();
  if (!app.startUp()) return ::testing::AssertionFailure() << "the start-up failed";
  // If no dialog opened, the timer may still be waiting. This gives it its turn while `unexpected`
  // exists.
  QCoreApplication::processEvents();
  if (unexpected.resourceId != 0)
    return ::testing::AssertionFailure()
           << "dialog " << unexpected.resourceId << ": " << unexpected.text.toStdString();
  return ::testing::AssertionSuccess();
}

TEST(MeronAppTest, EmptyFolderGetsANewDatabaseAndSaysSo) {
  testing::TempDir dir(false);
  {
    // The application lives in an inner block so that its end can be checked too: afterwards
    // `Frame()` must be null again and the settings file must exist.
    MeronApp app(optionsIn(dir));
    ASSERT_TRUE(startsQuietly(app));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dir.path()) / "data" / "DANE"));
    ASSERT_NE(app.frame(), nullptr);
    EXPECT_TRUE(app.frame()->isVisible());
    EXPECT_EQ(app.frame()->statusBar()->message().toStdString(),
              FormatText(LoadText(2000), dir.file("data")));
    EXPECT_EQ(Frame(), app.frame());
    EXPECT_TRUE(EnoughMemory(20));
  }
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path()) / "config" / "MERON.INI"));
}

TEST(MeronAppTest, ASettingsFileLinkedToADeviceStartsWithTheDefaultsAndSaysSo) {
  testing::TempDir dir(false);
  std::filesystem::create_directories(dir.file("config"));
  // Reading this device never reaches an end, so a start that read the file to its end would hang.
  // The start must come up all the same and name the file in text 2043.
  std::filesystem::create_symlink("/dev/zero", dir.file("config/MERON.INI"));
  {
    MeronApp app(optionsIn(dir));
    ASSERT_TRUE(startsQuietly(app));
    QCoreApplication::processEvents();
    EXPECT_EQ(app.frame()->statusBar()->message().toStdString(),
              FormatText(LoadText(2043), dir.file("config/MERON.INI")));
  }
  // Checked after the application has ended, so saving on the way out must not have replaced the
  // link with a plain file either.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("config/MERON.INI")));
}

TEST(MeronAppTest, DamagedDatabaseShowsDialog101WithText83AndEnds) {
  testing::TempDir dir(false);
  dir.write("data/DANE/PLIK0000.SUM", "this is no record file");
  MeronApp app(optionsIn(dir));
  ModalAnswer answer;
  // Armed before `startUp()`, because that call does not return until the dialog is closed.
  answer.arm();
  EXPECT_FALSE(app.startUp());
  EXPECT_EQ(answer.resourceId, 101);
  // The message, and below it the file that is wrong.
  EXPECT_EQ(answer.text.toStdString(), LoadText(83) + "\nUszkodzony plik: PLIK0000.SUM");
  EXPECT_EQ(app.frame(), nullptr);
  EXPECT_EQ(app.status(), MeronApp::kStopSilently);
  EXPECT_NE(app.exitCode(), 0);
}

TEST(MeronAppTest, ErrorCodesThatShowNothing) {
  testing::TempDir dir(false);
  MeronApp app(optionsIn(dir));
  ASSERT_TRUE(startsQuietly(app));
  // These codes must leave the status at 0. No dialog answer is armed, so a dialog opened here
  // would hold up the test.
  for (int code : {0, 3, 7, -100}) {
    app.Error(code);
    EXPECT_EQ(app.status(), 0) << code;
  }
  ModalAnswer answer;
  answer.arm();
  // The free function finds the running application by itself. Code 4 brings up text 81 and,
  // unlike the codes above, marks the program for stopping.
  ReportAppError(4);
  EXPECT_EQ(answer.resourceId, 101);
  EXPECT_EQ(answer.text.toStdString(), LoadText(81));
  EXPECT_EQ(app.status(), MeronApp::kStopSilently);
}

TEST(MeronAppTest, SavedMaximisedPlacementOpensMaximised) {
  testing::TempDir dir(false);
  dir.write("config/MERON.INI",
            "[Ustawienia]\nPozycjaOkna=2\nPozycjaOknaX=10\nPozycjaOknaY=10\n"
            "PozycjaOknaW=300\nPozycjaOknaH=200\n");
  MeronApp app(optionsIn(dir));
  ASSERT_TRUE(startsQuietly(app));
  EXPECT_TRUE(app.frame()->isMaximized());
  // The frame is maximised, yet the width read from the file is kept and not overwritten by the
  // size on the screen.
  EXPECT_EQ(app.settings()->windowW, 300);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

TEST(LowResolutionTest, WarnsBelow800x600UntilSwitchedOff) {
  testing::TempDir dir(false);
  Settings settings(dir.file("MERON.INI"), [] { return DayNo{0}; });
  // The limit itself is allowed: 800 by 600 passes. One side below it is enough for a warning, as
  // with 640 wide or 599 high.
  EXPECT_FALSE(MeronApp::WarnsAboutScreen(800, 600, settings));
  EXPECT_TRUE(MeronApp::WarnsAboutScreen(640, 600, settings));
  EXPECT_TRUE(MeronApp::WarnsAboutScreen(1024, 599, settings));

  LowResolutionDialog dialog(nullptr);
  dialog.control<QCheckBox>(200)->setChecked(true);
  // `execute()` blocks, so the click is queued first and happens inside the dialog's loop.
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.control<QPushButton>(kIdOk)->click(); });
  EXPECT_EQ(dialog.execute(), 1);
  EXPECT_TRUE(dialog.dontWarnAgain());
  // The dialog only reports the choice and was given no settings, so the flag is set separately
  // here. After that even 640 by 480 gives no warning.
  settings.setLowResolutionOk();
  EXPECT_FALSE(MeronApp::WarnsAboutScreen(640, 480, settings));
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

// A database with one company, and a second start that names it and a deleted one.
TEST(MeronAppTest, ActiveCompanyIsCheckedAgainstTheDatabaseAndNamedOnTheStatusBar) {
  testing::TempDir dir(false);
  std::filesystem::create_directories(std::filesystem::path(dir.file("data")) / "DANE");
  {
    std::string why;
    ASSERT_TRUE(Database::installEmpty(dir.file("data"), &why)) << why;
    Database database(dir.file("data"));
    ASSERT_EQ(database.open(), Database::kOpened);
    ASSERT_TRUE(database.addCompany("ALFA", 1000, 100, 10, 1, dayNo(2, 1, 1995), false, 1));
  }
  // The first company added has number 100, and 102 has none. Each round writes the settings
  // before the application is built, so the start itself must accept the first number and reset
  // the second to `kNoInstrument`.
  for (const char* company : {"100", "102"}) {
    dir.write("config/MERON.INI", std::string("[Ustawienia]\nIndeksSpolki=") + company + "\n");
    MeronApp app(optionsIn(dir));
    ASSERT_TRUE(startsQuietly(app));
    StatusPane* pane = app.frame()->statusBar()->pane(StatusBar::kCompany);
    if (std::string(company) == "100") {
      EXPECT_EQ(app.settings()->activeCompany, 100);
      EXPECT_EQ(pane->label()->text(), "ALFA");
    } else {
      EXPECT_EQ(app.settings()->activeCompany, kNoInstrument);
      EXPECT_EQ(pane->label()->text(), "< żadna >");
    }
  }
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

TEST(MeronAppTest, ErrorWhileRunningEndsTheLoopWithAFailure) {
  testing::TempDir dir(false);
  MeronApp app(optionsIn(dir));
  ASSERT_TRUE(app.startUp());
  QCoreApplication::processEvents();
  ShowStatus(0, false);
  EXPECT_EQ(app.frame()->statusBar()->message(), " Wszystko w porządku");
  ModalAnswer answer;
  // The answer is armed only inside the running loop, right before the error. Armed ahead of
  // `exec()`, its timer could fire before the dialog exists and leave it unanswered.
  QTimer::singleShot(0, [&answer] {
    answer.arm();
    ReportAppError(5);
  });
  // Returns once the dialog is closed: the error ends the loop, and the result is 1.
  EXPECT_EQ(app.exec(), 1);
  EXPECT_EQ(answer.resourceId, 101);
  EXPECT_EQ(answer.text.toStdString(), LoadText(85));
}

}  // namespace
}  // namespace meron
