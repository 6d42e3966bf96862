// What the first chart window of a run would otherwise wait for, done step by step at the first
// idle moments after the frame is shown, before the user is likely to ask for anything: the
// panes' shared picture made at the size of the frame's window area, the toolbar buttons'
// pictures drawn, the market's breadth counted, and a chart drawn once, maximised, off the
// screen (the chart fonts' glyphs, the painting, the legends' controls, the window frame). The
// start itself is no slower: WarmStart only schedules the steps. It reads the database and
// writes nothing: when the market totals are stale (their recomputation would write them), no
// chart is drawn.
#pragma once

namespace meron {

class Database;
class MainFrame;

void WarmStart(MainFrame& frame, Database& database);

}  // namespace meron
