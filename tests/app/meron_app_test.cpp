#include "app/meron_app.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/meron_dialog.h"
#include "support/temp_dir.h"
#include "util/messages.h"

namespace meron {
namespace {

// Answers the next modal dialog: notes its resource number and static 200, then closes it.
struct ModalAnswer {
  int resourceId = 0;
  QString text;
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

StartOptions optionsIn(const testing::TempDir& dir) {
  return StartOptions{dir.file("data"), dir.file("config/MERON.INI")};
}

TEST(MeronAppTest, EmptyFolderGetsANewDatabaseAndSaysSo) {
  testing::TempDir dir(false);
  {
    MeronApp app(optionsIn(dir));
    ASSERT_TRUE(app.startUp());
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

TEST(MeronAppTest, DamagedDatabaseShowsDialog101WithText83AndEnds) {
  testing::TempDir dir(false);
  dir.write("data/DANE/PLIK0000.SUM", "this is no record file");
  MeronApp app(optionsIn(dir));
  ModalAnswer answer;
  answer.arm();
  EXPECT_FALSE(app.startUp());
  EXPECT_EQ(answer.resourceId, 101);
  EXPECT_EQ(answer.text.toStdString(), LoadText(83));
  EXPECT_EQ(app.frame(), nullptr);
  EXPECT_EQ(app.status(), MeronApp::kStopSilently);
  EXPECT_NE(app.exitCode(), 0);
}

TEST(MeronAppTest, ErrorCodesThatShowNothing) {
  testing::TempDir dir(false);
  MeronApp app(optionsIn(dir));
  ASSERT_TRUE(app.startUp());
  for (int code : {0, 3, 7, -100}) {
    app.Error(code);
    EXPECT_EQ(app.status(), 0) << code;
  }
  ModalAnswer answer;
  answer.arm();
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
  ASSERT_TRUE(app.startUp());
  EXPECT_TRUE(app.frame()->isMaximized());
  EXPECT_EQ(app.settings()->windowW, 300);
}

}  // namespace
}  // namespace meron
