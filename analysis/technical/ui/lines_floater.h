// The info floater of the session charts: the lines a chart gives for the session under the
// cursor, labels in bold at x = 10 and values in the normal font right of the widest label, one
// line per text height from y = 5. It is sized to its lines when made and widens when a value
// needs more room.
#pragma once

#include <functional>
#include <vector>

#include "analysis/framework/ui/info_floater.h"
#include "analysis/technical/chart_floater.h"

namespace meron {

using FloaterLinesOf = std::function<std::vector<FloaterLine>(int session)>;

class LinesFloater : public InfoFloater {
 public:
  // `sample` is a session whose lines size the floater.
  LinesFloater(FloaterLinesOf linesOf, int sample);

  int session() const { return session_; }
  // What it shows now.
  std::vector<FloaterLine> lines() const { return linesOf_(session_); }
  void showIndex(int index) override;
  // Keeps its session when it is still visible, else shows the last visible one.
  int setRange(int first, int last) override;

 protected:
  void paintLines(DrawingSurface& dc) override;

 private:
  void fitTo(const std::vector<FloaterLine>& lines);

  FloaterLinesOf linesOf_;
  int session_ = -1;
};

// The label of a line: its string-table text, or its own name.
QString floaterLabel(const FloaterLine& line);

}  // namespace meron
