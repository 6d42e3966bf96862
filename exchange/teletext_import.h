// Turning a parsed teletext capture into a session for the session store: the quotations of
// the instruments listed on the capture's date, matched by name through the aliases and then by
// display name; the session numbers the date allows, with the proposal the importer offers; and
// the store that follows the user's review. Nothing here shows anything; every refusal is a
// TeletextResult, and nothing is written before storeImportedSession.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/sessions.h"
#include "exchange/teletext_parser.h"

namespace meron {

class Database;

struct ImportCounters {
  int listed = 0;   // instruments listed on the session date
  int read = 0;     // lines matched to an instrument
  int ignored = 0;  // lines whose name matched nothing (lines skipped through an alias are not)
  // Instruments listed on the date that got a quotation from the capture: what the session takes
  // from it. (A line matched to an instrument not listed that day is read, yet not stored.)
  int taken = 0;
};

struct ImportedSession {
  SessionEntry entry;  // number = the proposal; lowest / highest the allowed range
  ImportCounters counters;
  bool sessionExists = false;  // a session with the date exists and is replaced
  // The number after the last session before the date: offered beside a proposal above it.
  SessionNo following = 0;
  // Per parsed quotation, in order: the instrument it went to, or none.
  std::vector<std::optional<InstrumentNo>> matches;
};

// The alias resolution of the import: false for a name marked to be skipped; otherwise the
// display name of the aliased instrument, or the name itself.
bool ResolveImportName(const Database& db, const std::string& name, std::string* displayName);

// Read, NoListedInstrument (3) or NoSessionNumber (4).
TeletextResult BuildImportedSession(const Database& db, const TeletextFile& parsed,
                                    ImportedSession* out);

// Whether the session may be stored: a session of the date is replaced only by a capture that
// gave at least one of its listed instruments a quotation. Anything less would only blank the
// quotations, orders and indices it replaces.
bool ImportMayBeStored(const ImportedSession& session);

// Stores the session with the instruments visible in its list (those listed on its date):
// replacing the session of that date when one exists, else as a new session numbered
// entry.number. False when the store refused or failed, or the session may not be stored
// (ImportMayBeStored; status 2042); each reported why.
bool StoreImportedSession(Database& db, ImportedSession& session);

}  // namespace meron
