// A pane owner for tests that keeps what the pane reports: the cursor moves and the formations
// the user stretched (each accepted), and draws none.
#pragma once

#include <utility>
#include <vector>

#include "analysis/framework/ui/draw_area.h"

namespace meron::test {

class RecordingOwner : public PaneOwner {
 public:
  std::vector<int> moves;
  std::vector<std::pair<FormationPoint, FormationPoint>> added;

  void cursorMoved(int index) override { moves.push_back(index); }
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override {
    added.emplace_back(start, end);
    return true;
  }
  void drawFormations(DrawingSurface&) override {}
};

}  // namespace meron::test
