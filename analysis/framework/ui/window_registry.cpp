/*
 * Keeps a map from kind number to the function that makes its window; the register calls fill it
 * and MakeWindow looks it up, giving null for a kind without an entry.
 */
#include "analysis/framework/ui/window_registry.h"

#include <map>

#include "analysis/kinds/analysis_kinds.h"
#include "util/messages.h"

namespace meron {

namespace {

// Built on first use, so registrations made during static initialisation find it ready.
std::map<int, WindowMaker>& makers() {
  static std::map<int, WindowMaker> table;
  return table;
}

}  // namespace

void RegisterWindowKind(int kind, WindowMaker maker) {
  if (AnalysisKinds().find(kind) == nullptr) FatalError(10);
  // A later registration replaces an earlier one for the same kind.
  makers()[kind] = std::move(maker);
}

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
