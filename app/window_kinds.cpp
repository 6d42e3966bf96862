#include "analysis/framework/ui/window_registry.h"
#include "app/maintenance_task.h"

namespace meron {

// One line per built window kind: RegisterWindowKind(kind, [] { return new TheWindow; }).
// The commands that open a kind are enabled as soon as it is registered.
void RegisterBuiltWindowKinds() {}

}  // namespace meron
