// The formations of one chart window: the lines the user drew, loaded from the formations
// store on demand and written back to it under the window's key. An empty set counts as
// neither shown nor loaded. Toolbar buttons 4 (show), 5 (hide, keeping them stored) and 6
// (delete every stored formation of the key) act on it.
#pragma once

#include <functional>

#include "analysis/framework/formation.h"
#include "analysis/framework/ui/formation_chart_window.h"

namespace meron {
class FormationsStore;
}

namespace meron {

class FormationDrawArea;
class DrawingSurface;

// Where formations are kept between windows; the database's formations store in the program.
class FormationArchive {
 public:
  virtual ~FormationArchive() = default;
  // Puts every stored formation of `key` at the front of `list`; false when memory ran short
  // (the archive has said so).
  virtual bool formationsOf(const FormationKey& key, FormationList* list) = 0;
  // Replaces every stored formation of `key` by the list; false when not all were kept (the
  // archive has said why).
  virtual bool saveFormations(const FormationKey& key, const FormationList& list) = 0;
};

// The formations store of a database.
class StoreFormationArchive : public FormationArchive {
 public:
  explicit StoreFormationArchive(FormationsStore& store) : store_(store) {}
  bool formationsOf(const FormationKey& key, FormationList* list) override;
  bool saveFormations(const FormationKey& key, const FormationList& list) override;

 private:
  FormationsStore& store_;
};

class FormationSet : public FormationControl {
 public:
  // `key` is read at every operation: the window's record may change under it.
  FormationSet(FormationArchive& archive, std::function<FormationKey()> key,
               FormationDrawArea& pane);

  // Newest first.
  const FormationList& formations() const { return list_; }
  bool empty() const { return list_.empty(); }

  // Loads the key's stored formations when the set is empty; answers how many came.
  int load();
  // Replaces the key's stored formations by the set, when it is not empty.
  void store() override;
  void drop() override { list_.clear(); }
  // Adds a line and draws it at once (with all of them when it had to load them first).
  bool add(const FormationPoint& start, const FormationPoint& end);
  // Draws every formation, while the pane is ready.
  void draw(DrawingSurface& dc);
  // Toolbar buttons 4, 5 and 6; false for any other id.
  bool handleButton(int id) override;
  // The window's control carries chart positions only; the pane hands whole points to its
  // owner, which calls add() with them.
  bool add(int, int) override { return false; }
  // Draws every formation at once on the pane.
  void draw() override;

 private:
  FormationArchive& archive_;
  std::function<FormationKey()> key_;
  FormationDrawArea& pane_;
  FormationList list_;
};

}  // namespace meron
