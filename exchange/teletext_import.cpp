/*
 * Turns parsed teletext lines into a session entry and writes it to the database in a separate,
 * later call. BuildImportedSession makes one instrument list, and the entry's quotes and flags run
 * parallel to it, a slot for each item, hidden ones too. Lines are matched through two callbacks:
 * one resolves the name by ResolveImportName, the other looks the result up in that list.
 * StoreImportedSession then gives the flags a new meaning before it saves.
 */
#include "exchange/teletext_import.h"

#include "db/database.h"
#include "util/messages.h"

namespace meron {

bool ResolveImportName(const Database& db, const std::string& name, std::string* displayName) {
  const Alias* alias = db.aliases().find(name);
  if (alias == nullptr) {
    *displayName = name;
    return true;
  }
  // Instrument 0 in an alias is the skip mark; displayName is then left as it was.
  if (alias->instrument == 0) return false;
  *displayName = db.instrumentName(alias->instrument);
  return true;
}

TeletextResult BuildImportedSession(const Database& db, const TeletextFile& parsed,
                                    ImportedSession* out) {
  *out = ImportedSession();
  SessionBounds bounds = db.sessions().boundsForDate(parsed.date);
  if (bounds.empty()) return TeletextResult::NoSessionNumber;
  SessionEntry& entry = out->entry;
  entry.instruments = db.instrumentList(true);
  db.filter(entry.instruments, ListPredicate::ListedAtDay, parsed.date);
  for (const InstrumentListItem& item : entry.instruments.items)
    if (item.visible) ++out->counters.listed;
  if (out->counters.listed == 0) return TeletextResult::NoListedInstrument;

  entry.record.date = parsed.date;
  entry.record.wig = parsed.wig;
  entry.record.wig20 = parsed.wig20;
  entry.record.turnover = kMissingValue;
  entry.record.orders = kUnknownCount;
  entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
  entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
  entry.originalDate = parsed.date;
  entry.lowest = bounds.lowest;
  entry.highest = bounds.highest;
  // The middle of the allowed range, rounded down: 10 to 15 gives 12.
  entry.number = static_cast<SessionNo>((bounds.lowest + bounds.highest) / 2);
  out->sessionExists = bounds.exists;
  // The number after the last session dated before the date. (One less than the first session
  // on or after the date is that only while no number is skipped; with a gap it would name an
  // existing session.)
  SessionNo before = parsed.date == 0
                         ? 0
                         : db.sessions().lastSessionOnOrBefore(static_cast<DayNo>(parsed.date - 1));
  out->following = static_cast<SessionNo>(before + 1);

  const InstrumentList& list = entry.instruments;
  TeletextMatches matches = matchTeletextQuotes(
      parsed.quotes,
      [&db](const std::string& name, std::string& displayName) {
        return ResolveImportName(db, name, &displayName);
      },
      [&list](const std::string& name) -> std::optional<InstrumentNo> {
        // Hidden items are searched too, so a line for an instrument not listed that day counts as
        // read, not as ignored.
        auto found = findByName(
            list.items.begin(), list.items.end(), name,
            [](const InstrumentListItem& item) -> const std::string& { return item.name; });
        if (found == list.items.end()) return std::nullopt;
        return found->number;
      });
  for (size_t i = 0; i < parsed.quotes.size(); ++i) {
    if (!matches.instruments[i]) continue;
    // The number came from this same list, so it has a position there. A second line for one
    // instrument overwrites the first: both count as read, but their shared flag counts once in
    // taken.
    int at = list.indexOf(*matches.instruments[i]);
    QuoteRecord& quote = entry.quotes[static_cast<size_t>(at)];
    quote.price = parsed.quotes[i].price;
    quote.turnover = parsed.quotes[i].turnover;
    quote.note = parsed.quotes[i].note;
    entry.flags[static_cast<size_t>(at)] = 1;
  }
  for (size_t i = 0; i < entry.flags.size(); ++i)
    if (entry.flags[i] != 0 && list.items[i].visible) ++out->counters.taken;
  out->counters.read = matches.matched;
  out->counters.ignored = matches.ignored;
  out->matches = std::move(matches.instruments);
  return TeletextResult::Read;
}

bool ImportMayBeStored(const ImportedSession& session) {
  return !session.sessionExists || session.counters.taken > 0;
}

bool StoreImportedSession(Database& db, ImportedSession& session) {
  if (!ImportMayBeStored(session)) {
    ShowStatus(2042, true);
    return false;
  }
  SessionEntry& entry = session.entry;
  // Until here a flag meant that a line gave the instrument a quotation; now it selects what is
  // saved. A listed instrument without a line is included with its QuoteRecord as it stands, and a
  // quotation matched to a hidden one is left out.
  for (size_t i = 0; i < entry.flags.size(); ++i)
    entry.flags[i] = entry.instruments.items[i].visible ? 1 : 0;
  if (session.sessionExists)
    return db.editSession(entry.number, entry.record, entry.instruments, entry.quotes, entry.flags);
  return db.addSession(entry.number, entry.record, entry.instruments, entry.quotes, entry.flags);
}

}  // namespace meron
