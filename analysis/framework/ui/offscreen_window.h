// An analysis window drawn without a screen: the window of a kind, made by the kind's maker in
// the window registry, takes the parameters, gets its data object for them and is laid out and
// shown at a given size off the screen, so that its picture comes from the same painting code
// as in the program. The offscreen renderer and the window tests use it.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/window_params.h"

namespace meron {

// Null when the kind has no window or no data object came. The window's host gives it its data
// object (asked with the window's own record, which the data object references) and its view
// settings; the host must outlive the window.
std::unique_ptr<AnalysisWindow> makeOffscreenWindow(const WindowParams& params, WindowHost& host,
                                                    QSize size);

// The window's picture as it would stand on the screen.
QImage windowPicture(AnalysisWindow& window);

}  // namespace meron
