// The application's two fonts, a normal and a bold face of "ARIAL CE" whose text height is 12
// pixels; the status bar, tables, legends and floaters build their geometry on that height.
// "ARIAL CE" is served by Liberation Sans, which has the same metrics.
#pragma once

#include <QFont>

namespace meron {

inline constexpr int kTextHeight = 12;

// Registers the face substitution; called once before the first window is made.
void InstallApplicationFonts();
// Copies of one font each, made at the first call (after InstallApplicationFonts): they share
// the font engine Qt finds for it.
QFont ApplicationFont();
QFont ApplicationBoldFont();

}  // namespace meron
