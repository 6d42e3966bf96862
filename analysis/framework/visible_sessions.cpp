/*
 * Works out which sessions fit in a pane, counting back from the given position and trimming both
 * ends to the data.
 */
#include "analysis/framework/visible_sessions.h"

#include <algorithm>

namespace meron {

VisibleSessions visibleSessions(int dataFirst, int dataCount, int position, int density,
                                int width) {
  if (density <= 0 || width <= 0 || dataCount <= 0) return {};
  int count = width / density;
  if (count <= 0) return {};
  // With density 10, width 200, position 9 and 100 sessions from 0, count is 20 and first is -10;
  // the cut below leaves sessions 0 to 9.
  int first = position - count + 1;
  if (first < dataFirst) {
    count -= dataFirst - first;
    first = dataFirst;
  }
  count = std::min(count, dataFirst + dataCount - first);
  if (count <= 0) return {};
  return {first, count};
}

}  // namespace meron
