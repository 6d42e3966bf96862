// The frame commands of the user's account: a purchase, a sale and setting the cash balance.
// They have no menu item: toolbar buttons 19, 20 and 21 of every analysis window send them to
// the frame, which runs them as maintenance commands. Their numbers are those of the buttons,
// which no menu command uses.
#pragma once

namespace meron {

inline constexpr int kCommandBuyShares = 19;
inline constexpr int kCommandSellShares = 20;
inline constexpr int kCommandSetCash = 21;

}  // namespace meron
