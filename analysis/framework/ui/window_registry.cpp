#include "analysis/framework/ui/window_registry.h"

#include <map>

namespace meron {

namespace {

std::map<int, WindowMaker>& makers() {
  static std::map<int, WindowMaker> table;
  return table;
}

}  // namespace

void RegisterWindowKind(int kind, WindowMaker maker) { makers()[kind] = std::move(maker); }

void RegisterDefaultWindowKind(int kind, WindowMaker maker) {
  if (!WindowKindBuilt(kind)) RegisterWindowKind(kind, std::move(maker));
}

void UnregisterWindowKind(int kind) { makers().erase(kind); }

bool WindowKindBuilt(int kind) { return makers().count(kind) != 0; }

AnalysisWindow* MakeWindow(int kind) {
  auto found = makers().find(kind);
  return found == makers().end() ? nullptr : found->second();
}

}  // namespace meron
