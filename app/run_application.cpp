/*
 * Turns the command line into one run of the program and returns the process status. Help, version
 * and a missing folder name are dealt with before any Qt object exists, so they need no display.
 * After that come the data folder, the QApplication, the check for a running instance, and the
 * start and message loop of MeronApp.
 */
#include "app/run_application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/about_dialog.h"
#include "app/meron_app.h"
#include "app/single_instance.h"
#include "platform/termination.h"
#include "platform/translations.h"

namespace meron {

namespace {

const char kUsage[] =
    "Użycie: meron [--data KATALOG]\n"
    "Program do analizy technicznej i fundamentalnej akcji.\n"
    "\n"
    "  --data KATALOG  katalog z bazą danych (podkatalog DANE); domyślnie\n"
    "                  $XDG_DATA_HOME/meron (~/.local/share/meron)\n"
    "  --help          ten opis\n"
    "  --version       wersja programu\n"
    "\n"
    "Polecenia bez okienek: meron help\n";

std::string defaultDataDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is ignored, as if unset. With HOME=/home/u the result is then
  // /home/u/.local/share/meron; without HOME the path starts at the current folder.
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return (base / "meron").string();
}

}  // namespace

int RunApplication(int argc, char** argv) {
  StartOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("MERON v %s\n", MERON_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--data") == 0) {
      if (i + 1 >= argc) {
        std::fputs("meron: po --data brakuje nazwy katalogu\n", stderr);
        return 2;
      }
      // Steps over the name, so it is not read as an option itself. If --data is repeated, the
      // last one counts.
      options.dataDir = argv[++i];
    } else if (std::strncmp(argv[i], "--data=", 7) == 0) {
      options.dataDir = argv[i] + 7;
    }
  }
  // Also covers an empty name, as in "--data=".
  if (options.dataDir.empty()) options.dataDir = defaultDataDirectory();
  // Made absolute so that a later change of the working folder does not move the database. From
  // /a/b, "../x" becomes /a/x.
  options.dataDir = std::filesystem::absolute(options.dataDir).lexically_normal().string();
  options.iniPath = Settings::defaultPath();

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("MERON"));
  QApplication::setApplicationVersion(QStringLiteral(MERON_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("meron"));
  QApplication::setWindowIcon(ProgramIcon());
  InstallPolishTranslations(&application);

  SingleInstance instance;
  // Comes before MeronApp is made, so a second process leaves without opening the database.
  if (instance.activateRunning()) return 0;

  MeronApp app(options);
  instance.listen([&app] {
    // Listening starts before startUp() has made the frame, so it may still be null.
    if (MainFrame* frame = app.frame()) {
      if (frame->isMinimized()) frame->showNormal();
      frame->raise();
      frame->activateWindow();
    }
  });
  if (!app.startUp()) return app.exitCode();
  // The frame is sure to exist only after startUp() has returned true.
  CloseOnTerminationSignals(app.frame());
  return app.exec();
}

}  // namespace meron
