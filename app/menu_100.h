// Menu 100, the frame's menu: every command with its text, mnemonic and key. A node is a command
// (id > 0, no children), a separator (id 0, no children) or a popup (children).
#pragma once

#include <vector>

namespace meron {

struct MenuNode {
  const char* text;
  int id;
  std::vector<MenuNode> children;
  const char* keys = nullptr;  // the accelerator, in Qt's key-sequence form
};

inline constexpr int kCommandArrangeIcons = 24335;
inline constexpr int kCommandTile = 24336;
inline constexpr int kCommandCascade = 24337;
inline constexpr int kCommandCloseAll = 24338;
inline constexpr int kCommandExit = 24340;
inline constexpr int kCommandAbout = 100;
inline constexpr int kCommandSettings = 101;
// The position of the window menu among the top-level items.
inline constexpr int kWindowMenuPosition = 8;

const std::vector<MenuNode>& Menu100();

}  // namespace meron
