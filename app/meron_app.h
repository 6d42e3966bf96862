// The application object: starts the program in its fixed order (settings, low-resolution
// warning, database, fonts, frame), owns what it made, and is the error operation every part of
// the program reports failures of the environment to.
#pragma once

#include <memory>
#include <string>

#include "app/main_frame.h"
#include "util/messages.h"
#include "util/settings.h"

namespace meron {

struct StartOptions {
  std::string dataDir;  // the folder that holds DANE
  std::string iniPath;  // the settings file
};

class Database;

class MeronApp {
 public:
  // The status that ends the program without a further message.
  static constexpr int kStopSilently = -100;

  explicit MeronApp(StartOptions options);
  // Destroys the frame, then the settings (which writes the INI file), then closes the database.
  ~MeronApp();
  MeronApp(const MeronApp&) = delete;
  MeronApp& operator=(const MeronApp&) = delete;

  static MeronApp* instance();

  // Whether dialog 154 warns about a screen of this size.
  static bool WarnsAboutScreen(int width, int height, const Settings& settings) {
    return settings.lowResolutionOk == 0 && (width < 800 || height < 600);
  }

  // Start-up up to the shown frame; false when the program is to end (status() says how).
  bool startUp();
  // Runs the message loop until the frame closes; the exit status of the process.
  int exec();
  int status() const { return status_; }
  int exitCode() const;

  // The error operation: codes 1, 2, 4, 5 and negative codes other than -100 show dialog 101
  // with their text and end the program; everything else shows nothing.
  // `detail`, when given, is shown below the message (the damaged file's name).
  void Error(int code, const std::string& detail = {});
  // False in the low-memory state, else whether n KB can be allocated.
  bool EnoughMemory(int kilobytes);

  Settings* settings() const { return settings_.get(); }
  MainFrame* frame() const { return frame_.get(); }
  const StartOptions& options() const { return options_; }

 private:
  bool checkLowResolution();
  bool openDatabase(bool* installed);
  void installSinks();

  StartOptions options_;
  StatusSink previousStatusSink_;
  AppErrorSink previousErrorSink_;
  FatalSink previousFatalSink_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Database> database_;  // null until it opened
  std::unique_ptr<MainFrame> frame_;
  int status_ = 0;
  bool ending_ = false;
  bool loopRunning_ = false;
};

// The global services of the application object, for the parts of the program that have no
// pointer to it. Each does nothing (or answers no) when there is no application object.
bool EnoughMemory(int kilobytes);
MainFrame* Frame();

}  // namespace meron
