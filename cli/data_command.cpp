// `meron data DIR KIND [field=value ...]`: the data object of a window kind, built from a
// WindowParams record as the window would build it, computed and laid out over a plot wide
// enough for every session up to the window's one, and printed as CSV from the table it
// describes (for the session charts one row per session up to the window's session, with a
// column per value the window draws or lists). Unset fields take the defaults the kind's opener
// would give with the settings' defaults: density 12, the session the active date (today)
// falls on, i.e. the last one. The instrument has no default (the opener would ask for it).
#include <algorithm>
#include <cstdio>
#include <string>

#include "analysis/kinds/analysis_kinds.h"
#include "cli/commands.h"
#include "cli/table_csv.h"
#include "cli/window_request.h"
#include "db/database.h"

namespace meron::cli {

int runData(const Args& args) {
  WindowRequest request;
  const char* usage = "meron data KATALOG RODZAJ [pole=wartość ...]";
  if (int status = parseWindowRequest(args, usage, &request)) return status;
  const WindowParams& params = request.params;
  Database& database = *request.database;
  const std::unique_ptr<AnalysisData> data = createAnalysisData(params, database);
  if (!data)
    return fail("nie udało się zbudować danych okienka (za mało pamięci albo błąd odczytu)");
  data->compute();
  const int sessionsShown = std::max<int>(params.position, 1);
  data->layout(PlotSize{std::max<int>(params.density, 1) * sessionsShown, 400});
  const DataTable table = data->table();
  if (table.columns.empty()) return fail("okienko rodzaju " + args[1] + " nie ma układu CSV");
  const SessionIndex& sessions = database.sessions();
  const std::string csv =
      csvOf(table, [&sessions](int session) { return sessions.dateOrNone(session); });
  std::fputs(csv.c_str(), stdout);
  return 0;
}

}  // namespace meron::cli
