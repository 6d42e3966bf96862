// The program's own help: short Polish pages kept in the program's resources, one per help
// context, shown in one viewer window. A context without a page shows the contents (1000). Help
// asked for while a modal dialog is open can be read and used while that dialog stays open.
#pragma once

#include <QString>
#include <QTextBrowser>

namespace meron {

inline constexpr int kHelpContents = 1000;
inline constexpr int kHelpFirstStep = 1401;
inline constexpr int kHelpGuide = 1402;

// The resource page that answers `context`.
QString HelpPage(int context);
// Shows `context` in the viewer, opening it when needed; while a modal dialog is open the
// viewer belongs to that dialog (it is usable beside it) and stands alone again after it.
void ShowHelpPage(int context);
// The viewer, or null while none is open.
QTextBrowser* HelpViewer();
// Closes the viewer; the program ends with its frame, not with its last window.
void CloseHelp();

}  // namespace meron
