// The two view settings every chart reads, "Siatka" (the dotted grid) and "Okienko" (the info
// floaters), from the application's settings; drawing without the application (rendering to a
// file) sets them for the time it draws.
#pragma once

namespace meron {

bool GridShown();
bool InfoWindowShown();

struct ViewSettings {
  bool grid = false;
  bool infoWindow = false;
};
// Replaces the application's settings by `settings` until called with null; not owned.
void SetViewSettingsOverride(const ViewSettings* settings);

}  // namespace meron
