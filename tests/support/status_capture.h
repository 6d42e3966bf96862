// Listens to the status line for the length of a test: every shown text with its beep flag.
#pragma once

#include <string>
#include <vector>

#include "util/messages.h"

namespace meron::testing {

class StatusCapture {
 public:
  struct Shown {
    std::string text;
    bool beep;
  };
  StatusCapture() {
    previous_ = SetStatusSink([this](const std::string& text, bool beep) {
      shown_.push_back({text, beep});
    });
  }
  ~StatusCapture() { SetStatusSink(previous_); }
  StatusCapture(const StatusCapture&) = delete;
  StatusCapture& operator=(const StatusCapture&) = delete;

  const std::vector<Shown>& shown() const { return shown_; }
  std::string last() const { return shown_.empty() ? std::string() : shown_.back().text; }
  bool lastBeeped() const { return !shown_.empty() && shown_.back().beep; }
  void clear() { shown_.clear(); }

 private:
  StatusSink previous_;
  std::vector<Shown> shown_;
};

}  // namespace meron::testing
