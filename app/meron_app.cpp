/*
 * Takes the program from its settings to a shown frame and turns a failure into one error dialog
 * and an exit status. startUp() runs the steps in order, because the frame needs the settings and
 * the open database. Error() marks the program as ending, and exec() and exitCode() derive the
 * process status from that mark. The sinks and the free functions at the end reach the object
 * through the pointer in current().
 */
#include "app/meron_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <new>

#include "app/low_resolution_dialog.h"
#include "app/warm_start.h"
#include "db/database.h"
#include "platform/file_dialog.h"
#include "platform/fonts.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/meron_dialog.h"

namespace meron {

namespace {

// Set by the constructor and cleared by the destructor; it does not own the object. Null means
// that there is no application object.
MeronApp*& current() {
  static MeronApp* app = nullptr;
  return app;
}

constexpr int kDamagedFileText = 2010;  // "Uszkodzony plik: %s"

// The text of the error operation's message for a code, or 0 for codes that show nothing.
int errorText(int code) {
  switch (code) {
    case 1: return 80;
    case 2: return 83;
    case 4: return 81;
    case 5: return 85;
    // For example -7 gives text 84, while 3 and kStopSilently (-100) give 0 and so show nothing.
    default: return code < 0 && code != MeronApp::kStopSilently ? 84 : 0;
  }
}

}  // namespace

MeronApp::MeronApp(StartOptions options) : options_(std::move(options)) { current() = this; }

MeronApp::~MeronApp() {
  // The frame holds plain pointers to the settings and the database, so it has to go before both.
  frame_.reset();
  settings_.reset();
  database_.reset();
  // A previous sink is empty when installSinks() never ran, and then there is nothing to put back.
  if (previousStatusSink_) SetStatusSink(previousStatusSink_);
  if (previousErrorSink_) SetAppErrorSink(previousErrorSink_);
  if (previousFatalSink_) SetFatalSink(previousFatalSink_);
  if (current() == this) current() = nullptr;
}

MeronApp* MeronApp::instance() { return current(); }

void MeronApp::installSinks() {
  // The sinks look up current() on each call instead of capturing `this`, so one that outlives the
  // object finds null. Until the frame exists a status text has nowhere to go and only its beep is
  // heard.
  previousStatusSink_ = SetStatusSink([](const std::string& text, bool beep) {
    MeronApp* app = current();
    if (app != nullptr && app->frame_) {
      app->frame_->ShowStatusText(QString::fromStdString(text), beep);
    } else if (beep) {
      QApplication::beep();
    }
  });
  previousErrorSink_ = SetAppErrorSink([](int code) {
    if (MeronApp* app = current()) app->Error(code);
  });
  // Uses neither the application object nor the frame, so it works at any point of the start.
  previousFatalSink_ = SetFatalSink([](int, const std::string& text) {
    QMessageBox::critical(nullptr, QStringLiteral("MERON"), QString::fromStdString(text));
  });
}

bool MeronApp::startUp() {
  // First, so that a failure in any later step already has a place to be reported.
  installSinks();
  InstallApplicationFonts();
  settings_ = std::make_unique<Settings>(options_.iniPath, today);
  settings_->load();
  settings_->publishFormat();
  if (!checkLowResolution()) return false;
  bool installed = false;
  if (!openDatabase(&installed)) return false;
  // Needs the open database to look the company up, so it cannot be done when the settings are
  // loaded.
  settings_->validateCompany([this](InstrumentNo no) { return database_->company(no) != nullptr; });
  // Captures and exchange files are kept beside the database, as the demonstration's capture is.
  SetFileDialogStartFolder(QString::fromStdString(options_.dataDir));

  frame_ = std::make_unique<MainFrame>(settings_.get(), database_.get());
  frame_->setWindowIcon(QApplication::windowIcon());
  frame_->setFont(ApplicationFont());
  int show = Qt::WindowNoState;
  QScreen* screen = QGuiApplication::primaryScreen();
  // The virtual geometry spans all the monitors of the desktop, so a window saved on a second one
  // still fits.
  QRect area = screen != nullptr ? screen->availableVirtualGeometry() : QRect(0, 0, 800, 600);
  if (settings_->placement != kPlacementUnsaved &&
      settings_->placementFits(area.x(), area.y(), area.width(), area.height())) {
    // Set even when the frame opens minimised or maximised, so that restoring it returns to the
    // saved rectangle.
    frame_->setGeometry(settings_->windowX, settings_->windowY, settings_->windowW,
                        settings_->windowH);
    if (settings_->placement == kPlacementMinimised) show = Qt::WindowMinimized;
    if (settings_->placement == kPlacementMaximised) show = Qt::WindowMaximized;
  } else if (settings_->placement == kPlacementMaximised) {
    // A saved rectangle that no longer fits is dropped, but the maximised state is still honoured.
    show = Qt::WindowMaximized;
  } else {
    // Multiplied before dividing, as 3 / 4 alone is 0 in integers. An area of 1920 by 1080 gives
    // 1440 by 810.
    frame_->resize(area.width() * 3 / 4, area.height() * 3 / 4);
  }
  if (show == Qt::WindowMinimized) {
    frame_->showMinimized();
  } else if (show == Qt::WindowMaximized) {
    frame_->showMaximized();
  } else {
    frame_->show();
  }
  ShowStatus(0, false);
  // At the first idle moments, after the frame's first paint, which is queued before.
  WarmStart(*frame_, *database_);
  if (installed) {
    // After the frame's first placement, which resets the status line.
    std::string dataDir = options_.dataDir;
    // The frame is the timer's context, so the call is dropped if the frame is destroyed first.
    // The text is captured by value because the local is gone by then.
    QTimer::singleShot(0, frame_.get(), [dataDir] { ShowStatus(2000, false, dataDir); });
  }
  if (int problem = settings_->problemTextId()) {
    std::string iniPath = settings_->path();
    QTimer::singleShot(0, frame_.get(), [problem, iniPath] { ShowStatus(problem, true, iniPath); });
  }
  return true;
}

bool MeronApp::checkLowResolution() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr ||
      !WarnsAboutScreen(screen->size().width(), screen->size().height(), *settings_))
    return true;
  LowResolutionDialog dialog(nullptr);
  if (dialog.execute() != 1) {
    // `ending_` stays false, so exitCode() gives 0 here, while the same status set by Error()
    // gives 1.
    status_ = kStopSilently;
    return false;
  }
  if (dialog.dontWarnAgain()) settings_->setLowResolutionOk();
  return true;
}

bool MeronApp::openDatabase(bool* installed) {
  std::error_code error;
  std::filesystem::create_directories(options_.dataDir, error);
  const std::filesystem::path dane = std::filesystem::path(options_.dataDir) / "DANE";
  // A missing DANE folder means a first start, and an empty database is installed into it.
  if (!std::filesystem::exists(dane)) {
    std::string why;
    if (!std::filesystem::create_directories(dane, error) ||
        !Database::installEmpty(options_.dataDir, &why)) {
      Error(4);
      return false;
    }
    *installed = true;
  }
  // Kept in a local until it has opened, so `database_` never points to a database that failed to
  // open.
  auto database = std::make_unique<Database>(options_.dataDir);
  int result = database->open();
  if (result != Database::kOpened) {
    // A damaged database names the file that is wrong, so the user knows what to restore.
    const Status& status = database->status();
    std::string detail;
    if (result == Database::kDamaged && !status.arguments().empty() &&
        !status.arguments()[0].empty())
      detail = FormatText(LoadText(kDamagedFileText), status.arguments()[0]);
    Error(result, detail);
    return false;
  }
  database_ = std::move(database);
  return true;
}

int MeronApp::exec() {
  // Tells Error() that there is a message loop to leave.
  loopRunning_ = true;
  int result = QApplication::exec();
  loopRunning_ = false;
  // A status already set by Error() is kept, not replaced by the loop's result.
  if (status_ == 0 && result != 0) status_ = result;
  return exitCode();
}

int MeronApp::exitCode() const {
  if (status_ == 0) return 0;
  // Ending after the error dialog is a failure; a start the user declined is not.
  return ending_ ? 1 : 0;
}

void MeronApp::Error(int code, const std::string& detail) {
  int text = errorText(code);
  if (text == 0 || ending_) return;
  // Set before the dialog runs, so an error reported while it is open is ignored and the user sees
  // just one.
  ending_ = true;
  {
    MessageDialog dialog(frame_ ? frame_.get() : nullptr, text, QString::fromStdString(detail));
    dialog.execute();
  }
  status_ = kStopSilently;
  // Before exec() there is no loop to leave; a failed openDatabase() ends the program through the
  // false result of startUp().
  if (loopRunning_) QApplication::exit(1);
}

bool MeronApp::EnoughMemory(int kilobytes) {
  if (kilobytes <= 0) return true;
  // A trial allocation, released on return: 64 asks for 65536 bytes. The cast keeps large values
  // from overflowing int, and nothrow gives null instead of an exception.
  std::unique_ptr<char[]> trial(new (std::nothrow) char[static_cast<size_t>(kilobytes) * 1024]);
  return trial != nullptr;
}

bool EnoughMemory(int kilobytes) {
  return current() != nullptr && current()->EnoughMemory(kilobytes);
}

MainFrame* Frame() { return current() != nullptr ? current()->frame() : nullptr; }

}  // namespace meron
