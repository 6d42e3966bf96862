/*
 * Keeps one chart's lines in a list between an archive and a pane that draws them. Stored lines
 * come in lazily, through button 4 or the first add() to an empty set, and each store replaces
 * what the archive holds under the key read at that moment.
 */
#include "analysis/framework/ui/formation_set.h"

#include "analysis/framework/ui/draw_area.h"

#include <iterator>

#include "db/database.h"

namespace meron {

FormationSet::FormationSet(FormationArchive& archive, std::function<FormationKey()> key,
                           FormationDrawArea& pane)
    : archive_(archive), key_(std::move(key)), pane_(pane) {}

int FormationSet::load() {
  if (!list_.empty()) return 0;
  archive_.formationsOf(key_(), &list_);
  return static_cast<int>(std::distance(list_.begin(), list_.end()));
}

void FormationSet::store() {
  // An empty set may just not be loaded yet; saving it would wipe the stored formations.
  if (!list_.empty()) archive_.saveFormations(key_(), list_);
}

bool FormationSet::add(const FormationPoint& start, const FormationPoint& end) {
  // Loading has to come before the push, because load() does nothing on a filled list. With 3
  // stored lines and an empty set, 4 are drawn; with a filled set, only the new one.
  int loaded = list_.empty() ? load() : 0;
  list_.push_front(Formation{key_(), start, end});
  pane_.drawNow([&](DrawingSurface& dc) {
    if (loaded > 0) {
      draw(dc);
    } else {
      pane_.drawFormation(dc, start, end);
    }
  });
  return true;
}

void FormationSet::draw(DrawingSurface& dc) {
  if (!pane_.ready()) return;
  for (const Formation& formation : list_) pane_.drawFormation(dc, formation.start, formation.end);
}

void FormationSet::draw() {
  pane_.drawNow([this](DrawingSurface& dc) { draw(dc); });
}

bool FormationSet::handleButton(int id) {
  switch (id) {
    case 4:
      if (list_.empty() && load() > 0) pane_.redraw();
      return true;
    case 5:
      if (!list_.empty()) {
        archive_.saveFormations(key_(), list_);
        list_.clear();
        pane_.redraw();
      }
      return true;
    case 6:
      if (!list_.empty()) {
        list_.clear();
        pane_.redraw();
      }
      // Saving the emptied list is what deletes the stored formations, so it runs even when none
      // were shown.
      archive_.saveFormations(key_(), list_);
      return true;
    default: return false;
  }
}

}  // namespace meron

namespace meron {

bool StoreFormationArchive::formationsOf(const FormationKey& key, FormationList* list) {
  return store_.formationsOf(key, list);
}

bool StoreFormationArchive::saveFormations(const FormationKey& key, const FormationList& list) {
  return store_.saveFormations(key, list);
}

}  // namespace meron
