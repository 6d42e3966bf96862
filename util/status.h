// Status: what an operation of the core says about its outcome: ok, or the number of a
// string-table message with the arguments that complete it (for message 83, the damaged
// database, the file and what is wrong with it). The core never shows it; the interface
// decides how: a dialog, the status line, a line on standard error.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace meron {

class Status {
 public:
  // Ok.
  Status() = default;
  Status(int textId, std::vector<std::string> arguments)
      : textId_(textId), arguments_(std::move(arguments)) {}

  bool ok() const { return textId_ == 0; }
  int textId() const { return textId_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The arguments joined by ": ", for a tool that says it in one line.
  std::string detail() const;

 private:
  int textId_ = 0;
  std::vector<std::string> arguments_;
};

// The messages of the environment's failures that the database returns.
inline constexpr int kDamagedDatabaseText = 83;  // "Baza danych programu MERON jest uszkodzona..."
inline constexpr int kFailedOperationText =
    81;  // "Nastąpił błąd w czasie operacji na bazie danych..."

inline Status damagedStatus(std::string file, std::string what) {
  return Status(kDamagedDatabaseText, {std::move(file), std::move(what)});
}
inline Status failedStatus(std::string file, std::string what) {
  return Status(kFailedOperationText, {std::move(file), std::move(what)});
}

}  // namespace meron
