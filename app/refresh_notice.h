// What a command changed in the database, handed to every open analysis window, and the part of
// an analysis window that answers it.
#pragma once

#include <cstdint>

namespace meron {

enum RefreshCode : std::int16_t {
  kRefreshNewCompany = 1,
  kRefreshSettings = 2,
  kRefreshCompanyOrder = 3,
  kRefreshCompanyName = 4,
  kRefreshEvent = 5,
  kRefreshSessions = 6,
  kRefreshCompanyDeleted = 7,
  kRefreshEventDeleted = 8,
  kRefreshEventChanged = 9,
  kRefreshAccount = 10,
  kRefreshFinancialData = 11,
};

struct RefreshNotice {
  std::int16_t code;
  std::int16_t ok;  // starts as 1; a window that could not rebuild itself sets it to 0
  const void* data;
};

// Implemented by the windows that hold data from the database.
class RefreshableWindow {
 public:
  virtual ~RefreshableWindow() = default;
  virtual bool concerns(const RefreshNotice& notice) const = 0;
  // Drops the data object and asks for a new one; false when none could be made.
  virtual bool rebuildData() = 0;
  virtual void showData() = 0;
};

}  // namespace meron
