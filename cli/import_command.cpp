// `meron import DIR FILE [--session N] [--date YYYY-MM-DD] [--replace]`: one teletext capture
// stored as a session without the dialogs, with the program's parsing, matching and checks.
// The session takes the number a user gets by confirming every question: the number after the
// last session before the date. A session of that date is replaced only with --replace, the
// answer nobody is here to give to the dialog's warning.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "cli/value_text.h"
#include "db/database.h"
#include "exchange/teletext_import.h"
#include "util/calendar.h"
#include "util/input_file.h"
#include "util/messages.h"
#include "util/quote_note.h"

namespace meron::cli {

namespace {

// Gives the words that follow the line number in a refusal message. A result without a case of its
// own falls to the default text, so a new kind of refusal needs a case here to be told apart.
const char* refusalReason(QuoteLineResult result) {
  switch (result) {
    case QuoteLineResult::EmptyLine: return "empty line";
    case QuoteLineResult::BadName: return "no name field";
    case QuoteLineResult::BadPrice: return "no price followed by a blank";
    case QuoteLineResult::BadNote: return "bad quotation note";
    case QuoteLineResult::NoPriceChange: return "the line ends after the note";
    case QuoteLineResult::BadPriceChange: return "bad price change";
    case QuoteLineResult::LineCut: return "longer than 249 characters";
    case QuoteLineResult::PriceNotAboveZero: return "the price is not above 0";
    case QuoteLineResult::NumberTooLarge: return "a number too large for its column";
    default: return "not a quotation line";
  }
}

// Serves the failures of both readTeletextText and BuildImportedSession, which share one result
// type. NoMemory is worded as too many quotation lines for one session, not as a shortage of
// memory.
const char* conversionReason(TeletextResult result) {
  switch (result) {
    case TeletextResult::NoQuotes: return "the capture holds no quotation line";
    case TeletextResult::NoMemory:
      return "the capture holds more quotation lines than a session can";
    case TeletextResult::NoListedInstrument: return "no company was listed on the session date";
    case TeletextResult::NoSessionNumber: return "no session can be added under the session date";
    case TeletextResult::ReadError: return "the capture cannot be read";
    default: return "no section header (a line with AKCJE and a date) was found";
  }
}

// The final %c catches leftovers: 1995-03-06 converts three fields and goes on to the calendar
// check, while 1995-03-06x converts four and is refused. The day is written only after isValidDate
// accepts it, so a refused text leaves the caller's value as it was.
bool parseIsoDate(const std::string& text, DayNo* day) {
  int year = 0, month = 0, dayOfMonth = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &dayOfMonth, &rest) != 3)
    return false;
  if (!isValidDate(dayOfMonth, month, year)) return false;
  *day = dayNo(dayOfMonth, month, year);
  return true;
}

std::string amount(Real value) { return realText(value, 10, "-"); }

}  // namespace

// Works in the order options, database, capture, parsing, matching, session number, report of
// refused lines, store. StoreImportedSession is reached only after all the checks have passed,
// which is why the refusals before it can say that nothing was stored.
int runImport(const Args& args) {
  if (args.size() < 2)
    return fail("usage: meron import DIR FILE [--session N] [--date YYYY-MM-DD] [--replace]");
  const std::string& dir = args[0];
  const std::string& file = args[1];
  // 0 means that no --session was given; parseInteger accepts only 1 and up, so a typed number
  // cannot be mistaken for it. kNoDate does the same for --date.
  int sessionNumber = 0;
  DayNo date = kNoDate;
  bool replace = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--replace") {
      replace = true;
      continue;
    }
    if (args[i] != "--session" && args[i] != "--date") return fail("unknown option " + args[i]);
    if (i + 1 >= args.size()) return fail("missing value after " + args[i]);
    // The increment moves on to the value, so from here the option itself is args[i - 1].
    const std::string& value = args[++i];
    if (args[i - 1] == "--session") {
      long number = 0;
      if (!parseInteger(value, 1, kMaxSession, &number))
        return fail("bad session number " + value + " (1 to " + std::to_string(kMaxSession) +
                    ")");
      sessionNumber = static_cast<int>(number);
    } else if (!parseIsoDate(value, &date)) {
      return fail("bad date " + value + " (YYYY-MM-DD, 1990 to 2079)");
    }
  }
  installSinks(dir);
  // Only texts that come with a beep are printed; the others are dropped. The format has no blank
  // after the colon because the status line's texts begin with one.
  SetStatusSink([](const std::string& text, bool beep) {
    if (beep) std::fprintf(stderr, "meron: refused:%s\n", text.c_str());
  });
  Database database(dir);
  if (!openDatabase(database, dir)) return 1;

  std::string capture;
  switch (readInputFile(file, kTeletextMaxCaptureBytes, &capture)) {
    case InputFileStatus::Read: break;
    case InputFileStatus::Missing:
    case InputFileStatus::CannotOpen: return fail("cannot open " + file);
    case InputFileStatus::NotRegular: return fail(file + " is not a regular file; nothing stored");
    case InputFileStatus::TooLarge:
      // The shift by 20 turns bytes into whole megabytes: 8388608 >> 20 would show as 8.
      return fail(file + " is larger than " + std::to_string(kTeletextMaxCaptureBytes >> 20) +
                  " MB, far more than a capture of one session; nothing stored");
    case InputFileStatus::ReadError: return fail("cannot read " + file + "; nothing stored");
  }
  TeletextFile parsed;
  TeletextResult result = readTeletextText(capture, parsed);
  if (parsed.readAsUtf8) std::printf("the capture is read as UTF-8\n");
  // The refused lines are printed before the result is tested, so a capture that fails as a whole
  // still shows which of its lines were turned down.
  for (const TeletextRefusal& refusal : parsed.refusals)
    std::printf("line %d refused: %s\n", refusal.lineNumber, refusalReason(refusal.reason));
  // The list can hold fewer refusals than were counted: with 130 counted and 100 listed, the last
  // line speaks of 30 more.
  if (parsed.refusedCount > parsed.refusals.size())
    std::printf("%zu more lines refused\n", parsed.refusedCount - parsed.refusals.size());
  if (result != TeletextResult::Read)
    return fail(std::string("conversion error ") + std::to_string(static_cast<int>(result)) + ": " +
                conversionReason(result) + "; nothing stored");
  // The date from the command line must be in place before BuildImportedSession, because the
  // existing session and the listed instruments are those of parsed.date.
  if (date != kNoDate) parsed.date = date;

  ImportedSession session;
  result = BuildImportedSession(database, parsed, &session);
  if (result != TeletextResult::Read)
    return fail(std::string("conversion error ") + std::to_string(static_cast<int>(result)) + ": " +
                conversionReason(result) + "; nothing stored");
  // This is a reference into session, so a number assigned to entry below is the one
  // StoreImportedSession receives.
  SessionEntry& entry = session.entry;
  if (session.sessionExists && !replace)
    return fail("session " + std::to_string(entry.number) + " of " + shortDate(parsed.date) +
                " exists; --replace replaces its quotations, WIG and WIG20 with the capture's; "
                "nothing stored");
  if (sessionNumber != 0) {
    // Both ends are allowed: with lowest 12 and highest 15, the numbers 12 and 15 pass and 16 is
    // refused.
    if (sessionNumber < entry.lowest || sessionNumber > entry.highest)
      return fail("session " + std::to_string(sessionNumber) + " is not allowed on " +
                  shortDate(parsed.date) + " (" + std::to_string(entry.lowest) + " to " +
                  std::to_string(entry.highest) + "); nothing stored");
    entry.number = static_cast<SessionNo>(sessionNumber);
  } else if (!session.sessionExists && entry.number > session.following) {
    // The proposed number is only ever lowered here: with following at 14, a proposed 20 becomes
    // 14 and a proposed 12 stays. An existing session does not come this way and keeps its number,
    // so the replacement lands on it.
    entry.number = session.following;
  }

  // session.matches runs parallel to parsed.quotes, so one index ties a line of the capture to its
  // instrument. The loop only reports lines that were not taken and leaves the session as it is.
  for (size_t i = 0; i < parsed.quotes.size(); ++i) {
    const TeletextQuote& quote = parsed.quotes[i];
    const std::optional<InstrumentNo>& match = session.matches[i];
    if (!match) {
      std::string shown;
      // Only the return value matters here: false marks a name that is an alias to be skipped,
      // which gets its own wording.
      bool skipped = !ResolveImportName(database, quote.name, &shown);
      std::printf("line %d refused: %s %s\n", quote.lineNumber, quote.name.c_str(),
                  skipped ? "is an alias to be skipped" : "matches no instrument");
      continue;
    }
    // A matched instrument can still be hidden in the session's list, which means it is not listed
    // on that date.
    int at = entry.instruments.indexOf(*match);
    if (!entry.instruments.items[static_cast<size_t>(at)].visible)
      std::printf("line %d refused: %s is not listed on %s\n", quote.lineNumber,
                  entry.instruments.items[static_cast<size_t>(at)].name.c_str(),
                  shortDate(parsed.date).c_str());
  }
  // Nobody confirms anything here: a capture of which no quotation could be taken is a wrong
  // file or a wrong database, and would only blank the quotations of the session it replaces.
  if (session.counters.taken == 0)
    return fail("no quotation of the capture belongs to an instrument listed on " +
                shortDate(parsed.date) + "; nothing stored");
  if (!StoreImportedSession(database, session)) return fail("the session could not be stored");

  std::printf("%s session %d of %s: WIG %s, WIG20 %s\n",
              session.sessionExists ? "replaced" : "stored", int{entry.number},
              shortDate(parsed.date).c_str(), amount(entry.record.wig).c_str(),
              amount(entry.record.wig20).c_str());
  // entry.quotes is indexed like the full instrument list, hidden items included, so these are
  // passed over without shifting the index.
  for (size_t i = 0; i < entry.instruments.items.size(); ++i) {
    const InstrumentListItem& item = entry.instruments.items[i];
    if (!item.visible) continue;
    const QuoteRecord& quote = entry.quotes[i];
    std::printf("  %s: price %s, turnover %s%s%s\n", item.name.c_str(), amount(quote.price).c_str(),
                amount(quote.turnover).c_str(), quote.note != 0 ? ", note " : "",
                quote.note != 0 ? noteText(quote.note).c_str() : "");
  }
  std::printf("listed %d, read %d, ignored %d\n", session.counters.listed, session.counters.read,
              session.counters.ignored);
  return 0;
}

}  // namespace meron::cli
