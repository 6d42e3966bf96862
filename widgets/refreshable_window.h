// The part of a window that answers a refresh notice after a database change: whether the change
// concerns it, and rebuilding and showing its data.
#pragma once

#include "db/refresh_notice.h"

namespace meron {

class RefreshableWindow {
 public:
  virtual ~RefreshableWindow() = default;
  virtual bool concerns(const RefreshNotice& notice) const = 0;
  // Drops the data object and asks for a new one; false when none could be made.
  virtual bool rebuildData() = 0;
  virtual void showData() = 0;
};

}  // namespace meron
