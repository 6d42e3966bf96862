// What analysis windows need from the program around them: the data-object factory, the search
// for an open window with given parameters, the frame's commands and the chart openers, and the
// two view settings the toolbar flips. The command table provides it; tests provide their own.
#pragma once

#include <cstdint>
#include <memory>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"

namespace meron {

class AnalysisWindow;

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // A new data object for `params`, or null (the host has then shown message 124).
  virtual std::unique_ptr<AnalysisData> createData(const WindowParams& params) = 0;
  // The open window whose parameters equal `params` in all 22 bytes, or null.
  virtual AnalysisWindow* findOpenWindow(const WindowParams& params) = 0;
  // Brings `window` to the top, restored when it was minimised.
  virtual void bringForward(AnalysisWindow* window) = 0;
  virtual bool isActive(const AnalysisWindow* window) const = 0;

  virtual void command(int id, std::intptr_t parameter) = 0;
  virtual void openTechnicalChart(int kind) = 0;
  virtual void openPeriodChart(int kind) = 0;
  // Buttons 2 and 3: flip the setting and tell every open window.
  virtual void toggleGrid() = 0;
  virtual void toggleInfoWindow() = 0;
};

// The host the windows reach; null until the command table installs itself.
WindowHost* CurrentWindowHost();
// Installs `host` and returns the previous one.
WindowHost* SetWindowHost(WindowHost* host);

}  // namespace meron
