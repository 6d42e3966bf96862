/*
 * Routes status texts, error codes and fatal ends through three process-wide sinks, each
 * replaceable at run time. Until one is installed, status texts are dropped and the other two
 * print to stderr.
 */
#include "util/messages.h"

#include <cstdarg>
#include <cstdlib>
#include <map>

#include "util/string_table.h"

namespace meron {

namespace {

// A local static is built on first use, so a sink can be set even during static initialization.
StatusSink& statusSink() {
  static StatusSink sink = [](const std::string&, bool) {};
  return sink;
}
AppErrorSink& appErrorSink() {
  static AppErrorSink sink = [](int code) { std::fprintf(stderr, "MERON: error %d\n", code); };
  return sink;
}
FatalSink& fatalSink() {
  static FatalSink sink = [](int, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
  };
  return sink;
}

}  // namespace

std::string LoadText(int id) {
  const std::string* text = StringTable::instance().find(id);
  if (text == nullptr) FatalError(23);
  // FatalError does not return, so text is not null here.
  return *text;
}

bool HasText(int id) { return StringTable::instance().find(id) != nullptr; }

namespace detail {
std::string formatInto256(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}
}  // namespace detail

// Handing back the old sink lets a caller restore it later.
StatusSink SetStatusSink(StatusSink sink) { return std::exchange(statusSink(), std::move(sink)); }
void ShowStatusText(const std::string& text, bool beep) { statusSink()(text, beep); }

AppErrorSink SetAppErrorSink(AppErrorSink sink) {
  return std::exchange(appErrorSink(), std::move(sink));
}
void ReportAppError(int code) { appErrorSink()(code); }

FatalSink SetFatalSink(FatalSink sink) { return std::exchange(fatalSink(), std::move(sink)); }

void FatalError(int code) {
  // The format is a literal, not a LoadText entry, since a missing entry would lead back here.
  fatalSink()(code, FormatText(std::string("FATAL %d"), code));
  // Skips destructors and atexit handlers.
  std::_Exit(3);
}

}  // namespace meron
