// The window half of a kind's row: which window class serves each window kind. Everything else
// about the kind (family, data maker, defaults, help page) is its row in the kind table
// (analysis/kinds/analysis_kinds.h), under the same number; a window is registered only for a
// kind that has a row there (any other number is FATAL 10). The folders register their windows
// once at start (app/window_kinds.cpp calls them); a kind without a window opens nothing, and
// the commands that open it stay greyed.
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
