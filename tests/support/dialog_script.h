// Answers the dialogs a command runs in place of a user: each step gets the next dialog, set up
// as the command left it, and returns what the user ended it with (1 for OK). A dialog beyond
// the script is cancelled and counted as unexpected.
#pragma once

#include <QPushButton>
#include <deque>
#include <functional>
#include <vector>

#include "widgets/dialog_runner.h"

namespace meron::testing {

class DialogScript {
 public:
  using Step = std::function<int(MeronDialog&)>;
  explicit DialogScript(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
    previous_ = SetDialogResponder([this](MeronDialog& dialog) {
      shown_.push_back(dialog.resourceId());
      if (steps_.empty()) {
        ++unexpected_;
        return 0;
      }
      Step step = std::move(steps_.front());
      steps_.pop_front();
      return step(dialog);
    });
  }
  ~DialogScript() { SetDialogResponder(previous_); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // The resource numbers of the dialogs run, in order.
  const std::vector<int>& shown() const { return shown_; }
  bool finished() const { return steps_.empty() && unexpected_ == 0; }

  // Presses OK (whatever its checks do) and answers with the dialog's result.
  static int pressOk(MeronDialog& dialog) {
    dialog.control<QPushButton>(1)->click();
    return dialog.result() == 1 ? 1 : 0;
  }
  static Step answer(int result) {
    return [result](MeronDialog&) { return result; };
  }

 private:
  std::deque<Step> steps_;
  std::vector<int> shown_;
  int unexpected_ = 0;
  DialogResponder previous_;
};

}  // namespace meron::testing
