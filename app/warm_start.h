// What the first chart window of a run would otherwise wait for, done at the first idle moment
// after the frame is shown, before the user can ask for anything: a chart drawn once off the
// screen at the size of the frame's window area (the fonts' glyphs, the painting, the legends'
// controls and the panes' shared picture made ready) and the market's breadth counted. The start
// itself is no slower. It reads the database and writes nothing: when the market totals are
// stale (their recomputation would write them), no chart is drawn.
#pragma once

namespace meron {

class Database;
class MainFrame;

void WarmStart(MainFrame& frame, Database& database);

}  // namespace meron
