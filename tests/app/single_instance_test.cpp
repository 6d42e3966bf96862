/*
 * Checks that only one copy of the program runs and that a later start wakes the first. One test
 * starts the real binary twice, and the other joins two objects within this process through a key.
 * In both the first side must be listening before the second tries, because otherwise there is
 * nobody to reach.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>

#include "support/temp_dir.h"

namespace meron {
namespace {

// Both processes must get the same folders, since they find each other through the socket in
// `TMPDIR`.
QProcessEnvironment isolatedEnvironment(const testing::TempDir& dir) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
  environment.insert("XDG_DATA_HOME", QString::fromStdString(dir.file("data")));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
  // The instance socket lives in the temporary folder; a private one keeps the test apart from a
  // program the user may be running.
  environment.insert("TMPDIR", QString::fromStdString(dir.path()));
  return environment;
}

TEST(SingleInstanceTest, SecondStartActivatesTheFirstAndEndsWithZero) {
  testing::TempDir dir(false);
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "runtime");
  // A runtime directory has to belong to the user alone, so other permissions are taken away.
  std::filesystem::permissions(std::filesystem::path(dir.path()) / "runtime",
                               std::filesystem::perms::owner_all);
  QProcess first;
  first.setProcessEnvironment(isolatedEnvironment(dir));
  first.start(MERON_BINARY, {});
  ASSERT_TRUE(first.waitForStarted(10000));

  std::filesystem::path socket =
      std::filesystem::path(dir.path()) / ("meron-" + std::to_string(getuid()));
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(socket) && waited.elapsed() < 20000) QThread::msleep(20);
  // A started process is not yet a listening one. Without waiting for the socket, the second
  // process could find nobody and become the running program itself.
  ASSERT_TRUE(std::filesystem::exists(socket));

  QProcess second;
  second.setProcessEnvironment(isolatedEnvironment(dir));
  second.start(MERON_BINARY, {});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The second start must end by itself without taking the first one down.
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  // A polite request first, then force, so that no process outlives the test and its folder.
  if (!first.waitForFinished(10000)) {
    first.kill();
    first.waitForFinished(5000);
  }
}

TEST(SingleInstanceTest, ActivationReachesTheListener) {
  testing::TempDir dir(false);
  QString key = QString::fromStdString(dir.file("instance"));
  SingleInstance running(key);
  // Nobody listens on the key yet, so the attempt must fail, and `listen()` can then take the key.
  EXPECT_FALSE(running.activateRunning(200));
  int activated = 0;
  ASSERT_TRUE(running.listen([&activated] { ++activated; }));
  SingleInstance later(key);
  EXPECT_TRUE(later.activateRunning(2000));
  QElapsedTimer waited;
  waited.start();
  // The listener lives in this same thread, so its callback needs the event loop turned here. The
  // time limit keeps a lost message from hanging the test.
  while (activated == 0 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(activated, 1);
}

}  // namespace
}  // namespace meron
