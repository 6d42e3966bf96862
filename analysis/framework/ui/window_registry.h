// Which window class serves each window kind. A kind's window Part registers its maker once at
// start (app/window_kinds.cpp lists them); a kind without a maker opens nothing, and the
// commands that open it stay greyed.
#pragma once

#include <functional>

namespace meron {

class AnalysisWindow;

using WindowMaker = std::function<AnalysisWindow*()>;

void RegisterWindowKind(int kind, WindowMaker maker);
// Registers `maker` unless the kind has a window already, so that a window put in first (a
// test's stand-in) keeps its place when the program registers its own.
void RegisterDefaultWindowKind(int kind, WindowMaker maker);
void UnregisterWindowKind(int kind);
bool WindowKindBuilt(int kind);
// A new, not yet created window of `kind`, or null when the kind has no window yet.
AnalysisWindow* MakeWindow(int kind);

}  // namespace meron
