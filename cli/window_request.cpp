/*
 * Turns a command's arguments into a checked window record. The kind is looked up first, since its
 * table row decides all later checks; the settings, the given fields and the kind's defaults are
 * then merged and held to the kind's ranges. Only after that is the database opened, and the
 * instruments and the position are checked against it or filled in. Any step may end the parse, so
 * after a nonzero status the request can be partly filled.
 */
#include "cli/window_request.h"

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/kinds/analysis_kinds.h"
#include "cli/user_settings.h"
#include "cli/value_text.h"
#include "db/database.h"
#include "util/calendar.h"

namespace meron::cli {

namespace {

bool parseInt16(const std::string& text, std::int16_t* out) {
  long value = 0;
  if (!parseInteger(text, INT16_MIN, INT16_MAX, &value)) return false;
  *out = static_cast<std::int16_t>(value);
  return true;
}

struct Field {
  const char* name;
  std::int16_t WindowParams::*member;
};

// Read in both directions: fieldNamed() turns a command's word into a member, nameOf() turns a
// member back into the word for a message. A field absent here cannot be set from the command line
// and prints as "?".
constexpr Field kFields[] = {
    {"kind", &WindowParams::kind},
    {"instrument", &WindowParams::instrument},
    {"instrument2", &WindowParams::instrument2},
    {"instrument3", &WindowParams::instrument3},
    {"position", &WindowParams::position},
    {"density", &WindowParams::density},
    {"param1", &WindowParams::param1},
    {"param2", &WindowParams::param2},
    {"param3", &WindowParams::param3},
    {"param4", &WindowParams::param4},
    {"extra", &WindowParams::extra},
};

// The pointer leads into `p` itself, so it is valid only as long as that record, and two results
// can be compared to tell fields apart.
std::int16_t* fieldNamed(WindowParams& p, const std::string& name) {
  for (const Field& f : kFields)
    if (name == f.name) return &(p.*f.member);
  return nullptr;
}

const char* nameOf(std::int16_t WindowParams::*member) {
  for (const Field& f : kFields)
    if (f.member == member) return f.name;
  return "?";
}

// A value the kind's dialogs would never give is refused like a wrong argument.
int refuse(const std::string& message) {
  fail(message);
  return 2;
}

// 0 when every field a legend of the kind sets holds a value its dialog accepts.
int checkRanges(const KindRow& kind, const WindowParams& params) {
  // The first range that fails is reported and ends the check, so a record with several bad fields
  // names one of them.
  for (const FieldRange& range : kind.ranges) {
    if (range.accepts(params)) continue;
    std::string field = nameOf(range.field);
    // Some ranges cover a value spread over two fields; both names are then given, since neither
    // field alone holds the value printed.
    if (range.highWord != nullptr) field += " i " + std::string(nameOf(range.highWord));
    std::string mode;
    if (range.modeField != nullptr)
      mode = " przy " + std::string(nameOf(range.modeField)) + "=" + std::to_string(range.mode);
    return refuse("pole " + field + ": wartość " + std::to_string(range.valueIn(params)) +
                  " spoza dozwolonego zakresu od " + std::to_string(range.low) + " do " +
                  std::to_string(range.high) + mode);
  }
  return 0;
}

}  // namespace

int parseWindowRequest(const Args& args, const char* usage, WindowRequest* request) {
  if (args.size() < 2) return fail(std::string("użycie: ") + usage);
  WindowParams& params = request->params;
  params = WindowParams();
  if (!parseInt16(args[1], &params.kind)) return fail("to nie jest rodzaj okienka: " + args[1]);
  const KindRow* kind = AnalysisKinds().find(params.kind);
  if (kind == nullptr || kind->makeData == nullptr)
    return fail("okienko rodzaju " + args[1] + " nie ma jeszcze swoich danych");
  request->settings = readUserSettings();
  params.density = request->settings->density;

  // The given fields are set before the kind's defaults, which may start from them (the
  // comparison's companies start as the first), and again after, so that they win.
  std::vector<std::pair<std::int16_t*, std::int16_t>> given;
  bool instrumentSet = false;
  bool positionSet = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto eq = a.find('=');
    // The text is split at the first equals sign. "density=" gets past this step with an empty
    // value, which parseInt16() then refuses.
    std::int16_t* field = eq == std::string::npos ? nullptr : fieldNamed(params, a.substr(0, eq));
    if (field == nullptr) return fail("to nie jest para pole=wartość rekordu okienka: " + a);
    // The kind's row is already chosen by now, so changing the kind here would leave the checks
    // working from another kind's row.
    if (field == &params.kind) return fail("rodzaj okienka podaje się jako drugi argument");
    std::int16_t value = 0;
    if (!parseInt16(a.substr(eq + 1), &value)) return fail("to nie jest liczba 16-bitowa: " + a);
    given.emplace_back(field, value);
    instrumentSet = instrumentSet || field == &params.instrument;
    positionSet = positionSet || field == &params.position;
  }
  // Pairs are applied in the order given, so of "param1=3 param1=5" the 5 stays.
  for (const auto& [field, value] : given) *field = value;
  setKindDefaults(params);
  for (const auto& [field, value] : given) *field = value;
  if (int status = checkRanges(*kind, params)) return status;

  // The request owns the database, which therefore stays open for the caller after this function
  // returns.
  request->database = std::make_unique<Database>(args[0], DataFolder::Access::ReadOnly);
  Database& database = *request->database;
  if (database.open() != Database::kOpened)
    return fail("nie można otworzyć bazy danych w " + args[0] + ": " + database.problem());
  const SessionIndex& sessions = database.sessions();
  if (database.companyCount() == 0) return fail("w bazie danych nie ma spółek");
  if (sessions.sessionCount() == 0) return fail("w bazie danych nie ma sesji");

  if (kind->instrumentFields == 0) {
    // For a kind that takes no instrument, one given explicitly is kept without being looked up in
    // the database.
    if (!instrumentSet) params.instrument = kNoInstrument;
  } else {
    if (!instrumentSet) return fail("trzeba podać instrument= (polecenie okienka pyta o niego)");
    const InstrumentNo instruments[] = {params.instrument, params.instrument2, params.instrument3};
    // Only as many fields as the kind uses are checked; the bound of 3 is the length of the array
    // above.
    for (int i = 0; i < kind->instrumentFields && i < 3; ++i) {
      const InstrumentNo no = instruments[i];
      // The two indices are no companies, so they are judged by the kind's rule alone and never
      // looked up with company().
      const bool index = no == kWig || no == kWig20;
      if (index && !kind->indexAllowed)
        return fail("indeks nie może być instrumentem okienka rodzaju " + args[1]);
      if (!index && (no < kFirstCompany || database.company(no) == nullptr))
        return fail("nie ma instrumentu nr " + std::to_string(no));
    }
  }
  if (!positionSet) {
    // The session of the active date (today): the last session on or before it.
    params.position = sessions.lastSessionOnOrBefore(today());
    // Zero means that no session is on or before today; the first session is taken instead, which
    // exists because an empty database was refused above.
    if (params.position == 0) params.position = sessions.firstSession();
    // A kind over periods shows the period of that session's day, as its command would.
    if (const int months = kind->periodUnit != nullptr ? kind->periodUnit(params) : 0; months > 0)
      params.position =
          static_cast<std::int16_t>(monthNo(sessions.dateOrNone(params.position)) / months);
  }
  // The session legend offers the sessions the database holds, and no other number.
  if (kind->positionIsSession && !sessions.exists(params.position))
    return refuse("pole position: w bazie danych nie ma sesji nr " +
                  std::to_string(params.position) + " (sesje od " +
                  std::to_string(sessions.firstSession()) + " do " +
                  std::to_string(sessions.lastSession()) + ")");
  return 0;
}

}  // namespace meron::cli
