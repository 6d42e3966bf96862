// The sessions a session chart has room for: as many as the pane's width holds at the window's
// density, ending with the window's session, cut to the sessions the data cover.
#pragma once

namespace meron {

struct VisibleSessions {
  int first = 0;  // SessionNo of the first visible session
  int count = 0;  // 0: nothing to draw
};

// The data cover sessions dataFirst ... dataFirst + dataCount - 1. A density or width of 0 or
// less (a pane too small, a damaged record) shows nothing.
VisibleSessions visibleSessions(int dataFirst, int dataCount, int position, int density, int width);

}  // namespace meron
