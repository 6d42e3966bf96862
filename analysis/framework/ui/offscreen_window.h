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

using DataMaker = std::function<std::unique_ptr<AnalysisData>(const WindowParams& params)>;

// Null when the kind has no window or no data object came. The data object references the
// window's own record, so `makeData` is asked with it. The view settings ("Siatka", "Okienko")
// are read as the window draws: a caller without the application sets them
// (SetViewSettingsOverride) for as long as it uses the window.
std::unique_ptr<AnalysisWindow> makeOffscreenWindow(const WindowParams& params,
                                                    const DataMaker& makeData, QSize size);

// The window's picture as it would stand on the screen.
QImage windowPicture(AnalysisWindow& window);

}  // namespace meron
