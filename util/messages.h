// The string table and the program's three ways of speaking: the status line (ShowStatus), the
// application's error operation for failures of the environment (ReportAppError) and the fatal
// end for internal inconsistencies (FatalError). Each goes through a replaceable sink, so the
// core can speak without a window system and tests can listen.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace meron {

// The UTF-8 text of string-table entry `id`; a missing entry is FatalError(23).
std::string LoadText(int id);
bool HasText(int id);

namespace detail {
template <typename T>
decltype(auto) printfArg(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v.c_str();
  } else {
    return v;
  }
}
std::string formatInto256(const char* format, ...);
}  // namespace detail

// printf-style formatting of a text into at most 255 bytes, as the status and dialog texts are.
template <typename... Args>
std::string FormatText(const std::string& format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format.size() > 255 ? format.substr(0, 255) : format;
  } else {
    return detail::formatInto256(format.c_str(), detail::printfArg(args)...);
  }
}

using StatusSink = std::function<void(const std::string& text, bool beep)>;
// Installs the sink of the status line and returns the previous one.
StatusSink SetStatusSink(StatusSink sink);
void ShowStatusText(const std::string& text, bool beep);

// Loads text `textId` (0 means 100, " Wszystko w porządku"), formats it with the arguments and
// shows it on the status line, with a beep when asked.
template <typename... Args>
void ShowStatus(int textId, bool beep, const Args&... args) {
  ShowStatusText(FormatText(LoadText(textId == 0 ? 100 : textId), args...), beep);
}

// The application's error operation: 1 and 5 memory, 2 damaged database, 4 file operation
// failed; other codes as the application decides. The core reports and then returns false.
using AppErrorSink = std::function<void(int code)>;
AppErrorSink SetAppErrorSink(AppErrorSink sink);
void ReportAppError(int code);

// Ends the program at once with the text "FATAL n". The sink shows the text; if it returns,
// the process ends anyway.
using FatalSink = std::function<void(int code, const std::string& text)>;
FatalSink SetFatalSink(FatalSink sink);
[[noreturn]] void FatalError(int code);

}  // namespace meron
