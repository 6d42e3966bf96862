/*
 * Fills a database with an invented stock exchange and writes a sample teletext page beside it.
 * buildDemoDatabase checks the limits, runs a DemoBuilder inside Database::install and then adds
 * the financials. The builder adds the companies and plans their events, then goes session by
 * session: events first, then price moves, the stored session, and last the ends of rights and the
 * leaves. Prices live in the Stock entries and carry over between sessions. One Random feeds the
 * builder's choices, so a draw added, removed or moved changes what is generated after it.
 */
#include "db/demo_database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "db/database.h"
#include "db/demo_financials.h"
#include "db/event_rules.h"
#include "db/file_layer.h"
#include "db/sessions.h"
#include "util/calendar.h"
#include "util/cp1250.h"

namespace meron {

namespace {

// splitmix64: a small generator whose sequence is the same on every platform (the standard
// distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The state grows by an odd constant modulo 2^64, so it runs through all 2^64 values before it
  // repeats; the shifts and multiplications then mix it.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 53 bits fill a double's significand exactly, so the result runs from 0 up to but not
  // including 1.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Both ends are included: between(5, 7) takes next() % 3, which is 0 to 2, and adds 5. hi must
  // not be below lo; hi = lo - 1 would divide by 0.
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool chance(double p) { return uniform() < p; }
  // A standard normal deviate from the sum of twelve uniforms: close enough, and exactly
  // reproducible.
  double normal() {
    // Each uniform has the mean 1/2 and the variance 1/12, so twelve have the mean 6 and the
    // variance 1, and subtracting 6 is all that is needed.
    double sum = 0;
    for (int i = 0; i < 12; ++i) sum += uniform();
    return sum - 6.0;
  }

 private:
  std::uint64_t state_;
};

const char* const kBankNames[] = {
    "Bank Nadwiślański", "Bank Pomorski",   "Bank Kujawski",
    "Bank Podhalański",  "Bank Mazowiecki", "Bank Warmiński",
};
const char* const kOtherNames[] = {
    "Browary Tatrzańskie",  "Cementownia Opolska", "Drukarnia Orzeł",    "Elektrownia Narew",
    "Fabryka Kabli Odra",   "Farmacja Pilica",     "Huta Skawina",       "Hydrobudowa Bug",
    "Chemia Bzura",         "Cukrownia Kaszuby",   "Kopalnia Nysa",      "Komputery Tarnów",
    "Meble Bieszczady",     "Mostostal Sudety",    "Odzież Prosna",      "Okna Mazury",
    "Papiernia Wisła",      "Przędzalnia Łódka",   "Rafineria Noteć",    "Stocznia Bałtyk",
    "Szkło Karkonosze",     "Telefonia Sanok",     "Transport Wieprz",   "Ubezpieczenia Lech",
    "Zakłady Mięsne Warta", "Żegluga Gdańska",     "Wytwórnia Śrub Ina", "Gazownia Drwęca",
    "Kauczuk Dębica",       "Porcelana Ćmielów",   "Optyka Jelenia",     "Radio Zefir",
    "Handel Krakus",        "Spożywka Roztocze",
};
constexpr int kBankCount = sizeof kBankNames / sizeof kBankNames[0];
constexpr int kOtherCount = sizeof kOtherNames / sizeof kOtherNames[0];

// Polish public holidays on fixed dates, when the exchange is closed.
bool isHoliday(const CalendarDate& d) {
  // Each pair is day, month: {15, 8} is 15 August.
  static const int kDays[][2] = {{1, 1},  {1, 5},   {3, 5},   {15, 8},
                                 {1, 11}, {11, 11}, {25, 12}, {26, 12}};
  for (const auto& h : kDays)
    if (d.day == h[0] && d.month == h[1]) return true;
  return false;
}

// The result is shorter than `count` when the calendar ends first, so callers go by its size and
// not by the number they asked for.
std::vector<DayNo> sessionDates(int count) {
  std::vector<DayNo> dates;
  for (DayNo day = dayNo(2, 1, 1995); static_cast<int>(dates.size()) < count && day < kLastDay;
       ++day) {
    if (day % 7 >= 5 || isHoliday(splitDay(day))) continue;  // day 0 is a Monday
    dates.push_back(day);
  }
  return dates;
}

// Prices move in ticks of 1 grosz below 10 zł, 5 groszy below 100 zł and 50 groszy above; the
// value is made from whole grosze so that it is the extended real nearest the decimal price.
Real roundPrice(double p) {
  // 12.34 has a tick of 5: 1234 / 5 = 246.8 rounds to 247, and 247 * 5 = 1235 grosze make 12.35.
  long long tick = p >= 100 ? 50 : p >= 10 ? 5 : 1;
  // A price that would round to 0 is lifted to one tick.
  long long grosze = std::max(tick, std::llround(p * 100 / static_cast<double>(tick)) * tick);
  return static_cast<Real>(grosze) / 100.0L;
}

enum class Plan { Issue, Split, Dividend, Circulation, Rights, Leave };

struct PlannedEvent {
  int session;  // index into the session dates
  Plan kind;
};

struct Stock {
  InstrumentNo number = 0;
  // An index into dates_, counted from 0; build stores index s as session s + 1.
  int entrySession = 0;
  double price = 0;
  double trend = 0;  // daily drift of the current regime
  int regimeLeft = 0;
  double volatility = 0;  // daily
  double beta = 1;
  double size = 1;      // turnover scale
  int rightsLeft = -1;  // sessions of rights quotation still to come; -1 none
  double rightsPrice = 0;
  double rightsIssuePrice = 0;
  bool left = false;
  std::vector<PlannedEvent> plan;
};

class DemoBuilder {
 public:
  DemoBuilder(Database& db, const DemoOptions& options)
      : db_(db), options_(options), random_(options.seed) {}

  bool build(std::string* why) {
    dates_ = sessionDates(options_.sessions);
    if (!addCompanies()) return fail(why, "nie można dodać spółek");
    // Taken once, after the last company is added. The quotes and entered flags of each session
    // are placed by its positions, so all three must be in the same order.
    list_ = db_.instrumentList(false);
    double wig = 12000, wig20 = 1000;
    double marketTrend = 0;
    int marketRegime = 0;
    for (int s = 0; s < static_cast<int>(dates_.size()); ++s) {
      // The test comes before the decrement, so a drawn 40 serves 41 sessions, this one included.
      if (marketRegime-- <= 0) {
        marketTrend = random_.normal() * 0.0015;
        marketRegime = random_.between(40, 160);
      }
      double market = marketTrend + random_.normal() * 0.012;
      // Comes before the prices move, because a split changes stock.price and a rights issue dated
      // today is already quoted today.
      if (!applyEvents(s)) return fail(why, "nie można zapisać zdarzenia");
      double weighted = 0, weights = 0, top = 0, topWeights = 0;
      std::vector<QuoteRecord> quotes(static_cast<std::size_t>(list_.count()));
      std::vector<std::int16_t> entered(quotes.size(), 0);
      for (std::size_t k = 0; k < stocks_.size(); ++k) {
        Stock& stock = stocks_[k];
        if (s < stock.entrySession || stock.left) continue;
        double change = s == stock.entrySession ? 0 : move(stock, market);
        double weight = stock.price * stock.size;
        weighted += change * weight;
        weights += weight;
        // wig20 follows the first 20 companies added. Those not yet entered or already gone are
        // not replaced by others.
        if (k < 20) {
          top += change * weight;
          topWeights += weight;
        }
        int at = list_.indexOf(stock.number);
        // About 3 in 100 quotations are left out, though the price has moved all the same. The
        // entry session is always quoted; chance stands first, so the draw is taken then too.
        if (!random_.chance(0.03) || s == stock.entrySession) {
          quotes[at] = quote(stock.price, change, stock.size);
          entered[at] = 1;
        }
        if (stock.rightsLeft > 0) {
          // Half the gap between share price and issue price, with some noise: 50 and 30 give
          // about 10. The floor of 0.01 serves when the share falls below the issue price.
          stock.rightsPrice = std::max(
              0.01, (stock.price - stock.rightsIssuePrice) / 2 * (1 + random_.normal() * 0.08));
          int rightsAt = list_.indexOf(static_cast<InstrumentNo>(stock.number + 1));
          quotes[rightsAt] = quote(stock.rightsPrice, 0, stock.size * 0.3);
          entered[rightsAt] = 1;
        }
      }
      // The average change by weight: 300 up 2% and 100 down 2% give (6 - 2) / 400 = 1%. The test
      // avoids dividing by 0 while no company is listed.
      if (weights > 0) wig *= 1 + weighted / weights;
      if (topWeights > 0) wig20 *= 1 + top / topWeights;
      SessionRecord record;
      record.date = dates_[s];
      // The stored value is rounded to one decimal, while wig keeps its digits, so rounding errors
      // do not add up over the sessions.
      record.wig = std::round(wig * 10) / 10;
      record.wig20 = std::round(wig20 * 10) / 10;
      record.orders = random_.between(15000, 90000);
      if (!db_.addSession(s + 1, record, list_, quotes, entered))
        return fail(why, "nie można zapisać sesji");
      // Comes after the session is stored, so that a company leaving today, or rights ending
      // today, can still have today's quotation.
      if (!finishSession(s)) return fail(why, "nie można zapisać zdarzenia");
    }
    if (!db_.ensureMarketTotals()) return fail(why, "nie można przeliczyć obrotów giełdy");
    if (!addTeletextAliases()) return fail(why, "nie można zapisać aliasów");
    // Needs the aliases just stored, and its random draws come after those of all sessions.
    sampleCapture_ = sampleCapture(wig, wig20);
    return true;
  }

  // The name a teletext page gives a company: its name in capitals, cut to the page's 11
  // characters. Stored as an alias, so the demonstration's captures match.
  static std::string teletextName(const std::string& name, int characters = 11) {
    // Cut in Windows-1250, where a character is one byte; in UTF-8 the cut could split a Polish
    // letter. "Bank Nadwiślański" becomes "BANK NADWIŚ".
    std::string page = utf8ToCp1250(name).substr(0, static_cast<std::size_t>(characters));
    for (char& c : page) c = upperCp1250(c);
    while (!page.empty() && page.back() == ' ') page.pop_back();
    return cp1250ToUtf8(page);
  }

  // Names that share their first 11 characters are told apart by a number at the end.
  bool addTeletextAliases() {
    for (const Stock& stock : stocks_) {
      const std::string name = db_.company(stock.number)->name();
      std::string alias = teletextName(name);
      // Cutting to 9 characters leaves room for a space and a digit: with "BANK KUJAWS" taken,
      // "Bank Kujawski 2" becomes "BANK KUJA 2".
      for (int n = 2; db_.aliases().aliasExists(alias); ++n)
        alias = teletextName(name, 9) + " " + std::to_string(n);
      if (!db_.aliases().addAlias(stock.number, alias)) return false;
      teletextNames_[stock.number] = alias;
    }
    return db_.aliases().saveAliases();
  }

  // A teletext page of the session after the last one, to try the import on (Windows-1250).
  const std::string& capture() const { return sampleCapture_; }
  std::string sampleCapture(double wig, double wig20) {
    DayNo day = dates_.empty() ? dayNo(2, 1, 1995) : static_cast<DayNo>(dates_.back() + 1);
    while (day < kLastDay && splitDayIsWeekend(day)) ++day;
    CalendarDate date = splitDay(day);
    auto comma = [](double value, const char* format) {
      char text[32];
      std::snprintf(text, sizeof text, format, value);
      std::string out = text;
      std::replace(out.begin(), out.end(), '.', ',');
      return out;
    };
    char line[128];
    std::string page = " P541  TELETEKST    GIEŁDA\n GIEŁDA PAPIERÓW WARTOŚCIOWYCH\n";
    std::snprintf(line, sizeof line, " AKCJE - NOTOWANIA     %02d-%02d-%02d\n", date.day,
                  date.month, date.year % 100);
    page += line;
    page += " WIG    " + comma(wig * 1.004, "%.1f") + "\n WIG20   " + comma(wig20 * 1.003, "%.1f") +
            "\n";
    page += " SPÓŁKA        KURS UWAGI   ZM.  OBRÓT\n";
    for (const Stock& stock : stocks_) {
      if (stock.left) continue;
      const Company* company = db_.company(stock.number);
      double price =
          std::max(0.01, std::round(stock.price * (1 + random_.normal() * 0.01) * 100) / 100);
      const std::string& name = teletextNames_[company->number()];
      // The padding is an empty field of its own, because printf counts bytes: a name with Polish
      // letters has more bytes than characters, and a plain %-11s would pad it too little.
      std::snprintf(line, sizeof line, " %s%*s %6s        %s %ld\n", name.c_str(),
                    static_cast<int>(11 - utf8Length(name)), "", comma(price, "%.2f").c_str(),
                    comma(price - stock.price, "%+.2f").c_str(),
                    static_cast<long>(random_.between(100, 9000)));
      page += line;
    }
    return utf8ToCp1250(page);
  }

  static bool splitDayIsWeekend(DayNo day) { return day % 7 >= 5; }

  static std::size_t utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
  }

 private:
  static bool fail(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
  }

  std::string nameOf(int k) const {
    // Every fifth company from the first is a bank; names repeat with a number when the
    // companies outnumber them.
    bool bank = k % 5 == 0;
    int pool = bank ? kBankCount : kOtherCount;
    // Numbers the companies that are not banks without gaps: k = 1 to 4 give 0 to 3, and k = 6
    // gives 6 - 1 - 1 = 4.
    int index = bank ? k / 5 : k - k / 5 - 1;
    std::string name = bank ? kBankNames[index % pool] : kOtherNames[index % pool];
    // Company 30 has bank index 6 in a pool of 6: name 0 again, cut to 16 characters, and 6 / 6 +
    // 1 = 2 make "Bank Nadwiślańsk 2".
    if (index >= pool) name = firstCharacters(name, 16) + " " + std::to_string(index / pool + 1);
    return name;
  }

  // The first n characters of a UTF-8 text, never cutting a Polish letter in half.
  static std::string firstCharacters(const std::string& text, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
      // Stops at the first byte of character n + 1, so the continuation bytes of character n are
      // still taken. A shorter text comes back whole.
      if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && characters++ == n) break;
    }
    return text.substr(0, end);
  }

  bool addCompanies() {
    int sessionCount = static_cast<int>(dates_.size());
    for (int k = 0; k < options_.companies; ++k) {
      Stock stock;
      stock.number = static_cast<InstrumentNo>(db_.nextCompanyNumber());
      // Half the companies are there from the first session, the others enter over time.
      stock.entrySession =
          k < options_.companies / 2 ? 0 : random_.between(1, std::max(1, sessionCount * 3 / 4));
      stock.price = 5 + random_.uniform() * 80;
      stock.volatility = 0.012 + random_.uniform() * 0.02;
      stock.beta = 0.6 + random_.uniform() * 0.9;
      stock.size = 0.2 + random_.uniform() * 3;
      bool bank = k % 5 == 0;
      // k = 6, 13 and 20 go to floor 2, k = 10 and 21 to floor 3. Where both conditions hold, as
      // for 76, floor 2 wins.
      int floor = k % 7 == 6 ? 2 : k % 11 == 10 ? 3 : 1;
      std::int32_t shares = 1000000 * random_.between(2, 60);
      Real circulation =
          random_.chance(0.7) ? static_cast<Real>(random_.between(30, 95)) : kMissingValue;
      Real nominal = static_cast<Real>(random_.between(1, 10));
      Real issue = roundPrice(stock.price * (0.6 + random_.uniform() * 0.5));
      DayNo entry = stock.entrySession == 0
                        ? static_cast<DayNo>(dates_[0] - random_.between(10, 400))
                        : dates_[stock.entrySession];
      if (!db_.addCompany(nameOf(k), shares, circulation, issue, nominal, entry, bank, floor))
        return false;
      planEvents(stock, k, sessionCount);
      stocks_.push_back(stock);
    }
    return true;
  }

  // Plans are wishes: applyEvents and finishSession test each against the event rules on its day
  // and drop it if refused.
  void planEvents(Stock& stock, int k, int sessionCount) {
    int from = stock.entrySession + 5;
    // A stock with too few sessions ahead gets no plan. Past this line from is at most
    // sessionCount - 31, so at() has at least 7 sessions to choose from.
    if (from >= sessionCount - 30) return;
    auto at = [&] { return random_.between(from, sessionCount - 25); };
    for (int i = random_.between(0, 2); i > 0; --i) stock.plan.push_back({at(), Plan::Issue});
    for (int i = random_.between(0, 1); i > 0; --i) stock.plan.push_back({at(), Plan::Circulation});
    // Dividends every year, each company on its own day of the early summer, for the banks and
    // a third of the others.
    if (k % 5 == 0 || k % 3 == 1) {
      int month = random_.between(5, 7);
      int day = random_.between(1, 24);
      for (int s = std::max(from, 1); s < sessionCount; ++s) {
        CalendarDate d = splitDay(dates_[s]);
        CalendarDate before = splitDay(dates_[s - 1]);
        // Holds for the first session on or after the chosen day. With 10 June chosen and sessions
        // on 9, 12 and 13 June it picks the 12th; for the 13th the session before is no longer
        // early enough.
        if (d.month == month && d.day >= day && (before.month != month || before.day < day))
          stock.plan.push_back({s, Plan::Dividend});
      }
    }
    if (k % 13 == 2) stock.plan.push_back({at(), Plan::Split});
    if (k % 4 == 1) stock.plan.push_back({at(), Plan::Rights});
    // Company 21 meets both conditions and gets two issues; the second is dropped if it falls
    // while the first is quoted.
    if (k % 9 == 3) stock.plan.push_back({at(), Plan::Rights});
    // Company 7 leaves, or in a smaller market the one at 7 % companies: of 5 that is company 2.
    // Further ones are 44, 81 and so on.
    if (k == 7 % std::max(1, options_.companies) || (k > 0 && k % 37 == 7))
      stock.plan.push_back({sessionCount * 7 / 10, Plan::Leave});
    std::sort(stock.plan.begin(), stock.plan.end(),
              [](const PlannedEvent& a, const PlannedEvent& b) { return a.session < b.session; });
  }

  // One session's price change of a stock: the market's move through its beta, the regime's
  // trend, its own noise, now and then a gap, within the exchange's 10% limit.
  double move(Stock& stock, double market) {
    if (stock.regimeLeft-- <= 0) {
      stock.trend = random_.normal() * 0.002;
      stock.regimeLeft = random_.between(30, 200);
    }
    double change = stock.beta * market + stock.trend + random_.normal() * stock.volatility;
    if (random_.chance(0.01))
      change += (random_.chance(0.5) ? 1 : -1) * (0.05 + random_.uniform() * 0.05);
    // The limit comes last, so that a gap cannot break it. The change returned is the one before
    // the price is rounded to its tick, so stored prices may differ from it slightly.
    change = std::clamp(change, -0.10, 0.10);
    stock.price = static_cast<double>(roundPrice(stock.price * (1 + change)));
    return change;
  }

  QuoteRecord quote(double price, double change, double size) {
    QuoteRecord q;
    q.price = roundPrice(price);
    // exp keeps the volume above 0 whatever the deviate; a move of 10% multiplies it by 1 + 8 *
    // 0.1 = 1.8.
    double volume = size * 20000 * std::exp(random_.normal() * 0.6) * (1 + 8 * std::fabs(change));
    q.turnover = random_.chance(0.02) ? kMissingValue : std::round(volume * price);
    // At the limits the orders of one side were reduced, or the price was only offered or bid.
    if (change >= 0.095) {
      q.note = random_.chance(0.7) ? noteCodeRK(random_.between(1, 99))
                                   : (random_.chance(0.5) ? kNoteNK : kNoteOK);
    } else if (change <= -0.095) {
      q.note = random_.chance(0.7) ? noteCodeRS(random_.between(1, 99))
                                   : (random_.chance(0.5) ? kNoteNS : kNoteOS);
    } else if (random_.chance(0.005)) {
      q.note = random_.chance(0.5) ? kNoteOS : kNoteOK;
    }
    return q;
  }

  bool allowed(const Company& company, EventKind kind, DayNo date) const {
    return checkEventDate(company.events(), kind, date) == 0;
  }

  // The events planned for session s, dated on its day, before its quotations are stored.
  bool applyEvents(int s) {
    for (Stock& stock : stocks_) {
      if (stock.left) continue;
      for (const PlannedEvent& planned : stock.plan) {
        if (planned.session != s) continue;
        Company& company = *db_.company(stock.number);
        DayNo date = dates_[s];
        CompanyEvent event;
        event.date = date;
        // A break leads to the shared date check and addEvent below; a continue goes on to the
        // next planned event without them.
        switch (planned.kind) {
          case Plan::Issue:
            event.kind = EventKind::Issue;
            event.shares = 100000 * random_.between(5, 80);
            event.circulationPercent =
                random_.chance(0.5) ? static_cast<Real>(random_.between(40, 95)) : kMissingValue;
            event.issuePrice = roundPrice(stock.price * 0.8);
            break;
          case Plan::Split:
            event.kind = EventKind::Split;
            event.splitRatio = 5;
            break;
          case Plan::Dividend:
            event.kind = EventKind::Dividend;
            event.dividend = roundPrice(stock.price * (0.01 + random_.uniform() * 0.04));
            break;
          case Plan::Circulation:
            event.kind = EventKind::Circulation;
            event.circulationPercent = static_cast<Real>(random_.between(25, 90));
            break;
          case Plan::Rights:
            // One issue at a time. rightsLeft alone is not enough: it is -1 again after the last
            // quotation even if finishSession could not date the end of the rights.
            if (stock.rightsLeft >= 0 || company.hasQuotedRights()) continue;
            if (checkNewRightsDate(company.events(), date) != 0) continue;
            stock.rightsIssuePrice = static_cast<double>(roundPrice(stock.price * 0.6));
            if (!db_.addRights(stock.number, date, 2, 1, roundPrice(stock.rightsIssuePrice)))
              return false;
            // Counts today too, since finishSession takes one off after this session.
            stock.rightsLeft = random_.between(8, 15);
            continue;
          case Plan::Leave: continue;  // after the session, in finishSession
        }
        if (!allowed(company, event.kind, date)) continue;
        if (!db_.addEvent(stock.number, event)) return false;
        // The price must follow the split: at a ratio of 5, 60 goes on as 12.
        if (event.kind == EventKind::Split)
          stock.price = static_cast<double>(roundPrice(stock.price / event.splitRatio));
      }
      // A share price grown past 400 is split 1:10.
      if (stock.price > 400 && s > stock.entrySession) {
        Company& company = *db_.company(stock.number);
        CompanyEvent split;
        split.kind = EventKind::Split;
        split.date = dates_[s];
        split.splitRatio = 10;
        // If the day is refused the price stays, and the next session tries again while it is
        // above 400.
        if (allowed(company, EventKind::Split, split.date)) {
          if (!db_.addEvent(stock.number, split)) return false;
          stock.price = static_cast<double>(roundPrice(stock.price / 10));
        }
      }
    }
    return true;
  }

  bool finishSession(int s) {
    for (Stock& stock : stocks_) {
      if (stock.left || s < stock.entrySession) continue;
      // A count of 8 set in session 100 reaches 0 after session 107, and the rights end on that
      // day.
      if (stock.rightsLeft > 0 && --stock.rightsLeft == 0) {
        stock.rightsLeft = -1;
        if (checkRightsLeaveDate(db_.company(stock.number)->events(), dates_[s]) == 0 &&
            !db_.rightsLeave(stock.number, dates_[s]))
          return false;
      }
      for (const PlannedEvent& planned : stock.plan) {
        if (planned.session != s || planned.kind != Plan::Leave) continue;
        // A leave that falls while rights are quoted is dropped, not put off, since its session
        // does not come again.
        if (stock.rightsLeft > 0) continue;
        if (checkLeaveDate(db_.company(stock.number)->events(), dates_[s]) != 0) continue;
        if (!db_.leaveFloor(stock.number, dates_[s])) return false;
        stock.left = true;
      }
    }
    return true;
  }

  Database& db_;
  DemoOptions options_;
  Random random_;
  std::vector<DayNo> dates_;
  std::vector<Stock> stocks_;
  InstrumentList list_;
  std::map<InstrumentNo, std::string> teletextNames_;
  std::string sampleCapture_;
};

}  // namespace

// Company numbers go in steps of 2, the odd ones between belonging to rights: 100 to 106 would
// hold 6 / 2 + 1 = 4 companies.
int demoMaxCompanies() { return (Database::kLastCompanyNumber - kFirstCompany) / 2 + 1; }

int demoMaxSessions() {
  // Asks for kMaxSession dates and counts how many the calendar gives. Kept in a static, so the
  // walk over the days is done once.
  static const int most = static_cast<int>(sessionDates(kMaxSession).size());
  return most;
}

bool buildDemoDatabase(const std::string& dataDirectory, const DemoOptions& options,
                       std::string* why) {
  auto refuse = [why](const std::string& what, int most) {
    if (why) *why = what + " poza zakresem od 1 do " + std::to_string(most);
    return false;
  };
  // Both limits are tested before the install, so refused options write nothing.
  if (options.companies < 1 || options.companies > demoMaxCompanies())
    return refuse("liczba spółek " + std::to_string(options.companies), demoMaxCompanies());
  if (options.sessions < 1 || options.sessions > demoMaxSessions())
    return refuse("liczba sesji " + std::to_string(options.sessions), demoMaxSessions());
  std::string capture;
  FileLayer& files = options.files != nullptr ? *options.files : FileLayer::system();
  // The builder ends with this callback, so the page is copied out to `capture` first.
  Status built = Database::install(dataDirectory, files, [&](Database& db) {
    DemoBuilder builder(db, options);
    std::string failure;
    if (!builder.build(&failure)) return failedStatus("", failure);
    capture = builder.capture();
    return addDemoFinancials(db, options.seed);
  });
  if (!built.ok()) {
    if (why) *why = built.detail();
    return false;
  }
  std::FILE* out = std::fopen((dataDirectory + "/teletekst-przyklad.txt").c_str(), "wb");
  bool ok = out != nullptr && std::fwrite(capture.data(), 1, capture.size(), out) == capture.size();
  // The file is closed even after a short write, and fclose counts towards the result because
  // buffered bytes may fail to be written just then.
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  if (!ok && why) *why = "nie można zapisać przykładowej strony teletekstu";
  return ok;
}

}  // namespace meron
