/*
 * Answers whether the grid and the info window are shown: an override, when set, decides alone;
 * otherwise the application's settings do, and without settings the answer is false.
 */
#include "analysis/framework/ui/view_settings.h"

#include "app/meron_app.h"

namespace meron {

namespace {

const ViewSettings*& override() {
  static const ViewSettings* current = nullptr;
  return current;
}

}  // namespace

bool GridShown() {
  if (override() != nullptr) return override()->grid;
  Settings* settings = AppSettings();
  return settings != nullptr && settings->grid != 0;
}

bool InfoWindowShown() {
  if (override() != nullptr) return override()->infoWindow;
  Settings* settings = AppSettings();
  return settings != nullptr && settings->infoWindow != 0;
}

// The pointer is kept rather than a copy, so the struct must stay alive until the override is
// cleared.
void SetViewSettingsOverride(const ViewSettings* settings) { override() = settings; }

}  // namespace meron
